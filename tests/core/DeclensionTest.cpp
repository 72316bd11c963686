// SPDX-License-Identifier: GPL-3.0-or-later
#include "nameforms/Declension.h"
#include "nameforms/NameForms.h"

#include "core/TestText.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <iostream>
#include <string>
#include <vector>

namespace
{

// One name of the reference table, in Windows-1251 as the model holds it.
struct TableRow {
    std::string section; // the heading of the table's part the row stands in
    Gender gender = Gender::None;
    std::string nominative;
    // Genitive, dative, accusative, instrumental, prepositional. Oblique() returns the same order,
    // and whole arrays are compared with ==, so a change of order has to be made in both places
    // and in the table's columns.
    std::array<std::string, 5> oblique;
};

// Maps the table's gender mark to the enum by exact match. An empty or unknown mark gives
// Gender::None, so such a row is still read and is declined as a name without a chosen gender.
Gender GenderOf(const QString& mark)
{
    if (mark == QStringLiteral("м"))
        return Gender::Masculine;
    if (mark == QStringLiteral("ж"))
        return Gender::Feminine;
    if (mark == QStringLiteral("с"))
        return Gender::Neuter;
    if (mark == QStringLiteral("мн"))
        return Gender::Plural;
    return Gender::None;
}

// Reads the tab-separated table into rows, carrying the latest heading along as it goes down the
// lines. A file that cannot be opened gives an empty vector rather than an error; the caller's
// check on the number of rows turns that into a failed test.
std::vector<TableRow> ReadTable()
{
    // The macro has to expand to a plain string literal, since QStringLiteral builds its data at
    // compile time.
    QFile file(QStringLiteral(KELVARO_DECLENSION_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<TableRow> rows;
    std::string section;
    // The file is opened without text translation and split at '\n' alone, so the table needs bare
    // line feeds: a carriage return would stay in the last cell and spoil the comparison of the
    // prepositional.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // This has to come before the skip below, because a heading also starts with '#' and would
        // be dropped as a comment. The prefix "# ## " is five characters long, so mid(5) leaves
        // just the title.
        if (line.startsWith(QStringLiteral("# ## ")))
            section = line.mid(5).toStdString();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Seven cells make a row: the gender mark, the nominative and the five oblique forms.
        // Empty cells are kept by split(), so a blank form still counts towards the seven.
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() != 7)
            continue; // counted below: every row must be read
        TableRow row;
        row.section = section;
        row.gender = GenderOf(cells[0]);
        row.nominative = Cp1251FromUtf8(cells[1].toStdString());
        // The forms start at the third cell: i = 0 reads cells[2], the genitive, and i = 4 reads
        // cells[6], the prepositional.
        for (int i = 0; i < 5; ++i)
            row.oblique[i] = Cp1251FromUtf8(cells[i + 2].toStdString());
        rows.push_back(std::move(row));
    }
    return rows;
}

// Leaves out the nominative, which is the input, so that a result can be compared with an expected
// array in one step.
std::array<std::string, 5> Oblique(const CaseForms& forms)
{
    return {forms.genitive, forms.dative, forms.accusative, forms.instrumental,
            forms.prepositional};
}

// Goes through FillCaseFormsByRules() and not DeclineByRules(), so a name the rules cannot handle
// comes back with the forms of the last-letter rule instead of empty ones. The forms start out
// blank on each call, which keeps one name's result from reaching the next.
std::array<std::string, 5> ByRules(const std::string& nominative, Gender gender)
{
    CaseForms forms;
    forms.nominative = nominative;
    FillCaseFormsByRules(forms, gender);
    return Oblique(forms);
}

// The baseline for comparison. FillCaseForms() is given no gender, so a name gets the same forms
// here whatever its page has chosen.
std::array<std::string, 5> ByLastLetter(const std::string& nominative)
{
    CaseForms forms;
    forms.nominative = nominative;
    FillCaseForms(forms);
    return Oblique(forms);
}

// A name, the gender its page has chosen, and the five forms the rules must give it.
struct Case {
    Gender gender;
    const char* nominative;
    std::array<const char*, 5> oblique;
};

// Taking the array by reference lets the compiler deduce N, so a test can add rows without keeping
// a count. EXPECT_EQ does not stop the loop: one run reports every failing case, with the name and
// the number of its gender to tell them apart.
template <std::size_t N> void ExpectDeclined(const Case (&cases)[N])
{
    for (const Case& c : cases) {
        std::array<std::string, 5> expected;
        for (std::size_t i = 0; i < 5; ++i)
            expected[i] = W(c.oblique[i]);
        EXPECT_EQ(ByRules(W(c.nominative), c.gender), expected)
            << c.nominative << ", gender " << static_cast<int>(c.gender);
    }
}

// Turns the forms back into UTF-8 for the console and the failure message; the raw Windows-1251
// bytes would be unreadable there.
std::string Joined(const std::array<std::string, 5>& forms)
{
    std::string text;
    for (const std::string& form : forms)
        text += (text.empty() ? "" : ", ") + Utf8FromCp1251(form);
    return text;
}

} // namespace

// The mode against an independent table of names (see tests/data/declension/README); the share of
// today's rule on the same table is printed beside it for comparison, for the whole table and for
// each of its parts (the held-out names are one).
TEST(DeclensionTable, AtLeast97PercentOfNamesRightInAllFiveForms)
{
    const std::vector<TableRow> rows = ReadTable();
    // An ASSERT and not an EXPECT: with no rows the test has to end here, or the share below would
    // be zero divided by zero.
    ASSERT_GE(rows.size(), 300u) << "the table " << KELVARO_DECLENSION_TABLE << " was not read";

    struct Tally {
        std::size_t names = 0, byRules = 0, byLastLetter = 0;
    };
    Tally whole;
    // A vector keeps the parts in the order of the file. A new entry is opened when the heading
    // differs from that of the last entry, so the rows of a part have to stand together; a heading
    // that came back later would get a second entry.
    std::vector<std::pair<std::string, Tally>> sections;
    std::string wrong;
    for (const TableRow& row : rows) {
        if (sections.empty() || sections.back().first != row.section)
            sections.emplace_back(row.section, Tally{});
        // A name counts as right when all five forms match byte for byte. Four right forms out of
        // five score nothing.
        const auto declined = ByRules(row.nominative, row.gender);
        const bool rightByRules = declined == row.oblique;
        const bool rightByLastLetter = ByLastLetter(row.nominative) == row.oblique;
        if (!rightByRules)
            wrong += "  " + Utf8FromCp1251(row.nominative) + ": " + Joined(declined) +
                     "\n    expected " + Joined(row.oblique) + "\n";
        // The address of the last section is taken after emplace_back() above, which may move the
        // vector's elements. Taken earlier, it could point to freed memory.
        for (Tally* tally : {&whole, &sections.back().second}) {
            ++tally->names;
            tally->byRules += rightByRules ? 1 : 0;
            tally->byLastLetter += rightByLastLetter ? 1 : 0;
        }
    }
    // The casts keep the division from being done in integers. With 300 names, 291 right give
    // exactly 97.0 and pass, while 290 give about 96.7 and fail. No divisor is zero: the table has
    // at least 300 rows, and a section is created together with its first name.
    const auto percent = [](std::size_t right, std::size_t of) {
        return 100.0 * static_cast<double>(right) / static_cast<double>(of);
    };
    const auto print = [&percent](const Tally& t) {
        std::cout << t.byRules << " of " << t.names << " names (" << percent(t.byRules, t.names)
                  << " %); by the last letter: " << t.byLastLetter << " ("
                  << percent(t.byLastLetter, t.names) << " %)\n";
    };
    std::cout << "declension by rules: ";
    print(whole);
    for (const auto& [heading, tally] : sections) {
        std::cout << "  " << heading << ": ";
        print(tally);
    }
    // The limit applies to the whole table. The shares of the single sections and of the
    // last-letter rule are printed but cannot fail the test.
    const double share = percent(whole.byRules, whole.names);
    // Printed even when the share is high enough, so that the names still declined wrongly stay
    // visible in a passing run.
    if (!wrong.empty())
        std::cout << "names declined wrongly by rules:\n" << wrong;
    EXPECT_GE(share, 97.0) << wrong;
}

// What the table cannot show: how a name's spelling is kept, and the names left to today's rule.
TEST(DeclensionByRules, KeepsCapitalsYoAndWordsItCannotDecline)
{
    // An ending takes the case of the word it joins, so "СЕВЕРО-ЗАПАДНАЯ башня" becomes
    // "СЕВЕРО-ЗАПАДНОЙ башни". Spacing is part of the comparison: the space after "дверь " and the
    // double space in "старая  башня" have to survive in all five forms. "котел", typed without ё,
    // still loses its vowel in "котла".
    const Case cases[] = {
        {Gender::None, "Тёмный Лес", {"Тёмного Леса", "Тёмному Лесу", "Тёмный Лес", "Тёмным Лесом", "Тёмном Лесе"}},
        {Gender::None, "СТАРАЯ БАШНЯ", {"СТАРОЙ БАШНИ", "СТАРОЙ БАШНЕ", "СТАРУЮ БАШНЮ", "СТАРОЙ БАШНЕЙ", "СТАРОЙ БАШНЕ"}},
        {Gender::None, "котел", {"котла", "котлу", "котел", "котлом", "котле"}},
        {Gender::None, "комната 12", {"комнаты 12", "комнате 12", "комнату 12", "комнатой 12", "комнате 12"}},
        {Gender::None, "зал Valhalla", {"зала Valhalla", "залу Valhalla", "зал Valhalla", "залом Valhalla", "зале Valhalla"}},
        {Gender::None, "СЕВЕРО-ЗАПАДНАЯ башня", {"СЕВЕРО-ЗАПАДНОЙ башни", "СЕВЕРО-ЗАПАДНОЙ башне", "СЕВЕРО-ЗАПАДНУЮ башню", "СЕВЕРО-ЗАПАДНОЙ башней", "СЕВЕРО-ЗАПАДНОЙ башне"}},
        {Gender::None, "северо-запад башни", {"северо-запад башен", "северо-запад башням", "северо-запад башни", "северо-запад башнями", "северо-запад башнях"}},
        {Gender::Feminine, "дверь ", {"двери ", "двери ", "дверь ", "дверью ", "двери "}},
        {Gender::None, "старая  башня", {"старой  башни", "старой  башне", "старую  башню", "старой  башней", "старой  башне"}},
    };
    ExpectDeclined(cases);
}

// Checks the two levels separately. DeclineByRules() has to report that it cannot decline the
// name, and FillCaseFormsByRules() then has to give exactly what the last-letter rule gives.
// Compare "башня-2" here with "комната 12" above: a number after a space is a tail, but one joined
// by a hyphen makes the whole word unknown.
TEST(DeclensionByRules, NamesWithoutAKnownNounFallToTodaysRule)
{
    for (const char* name : {"рагуу", "Tower", "башня-2", "у реки", "ы", "зюзю"}) {
        CaseForms forms;
        forms.nominative = W(name);
        EXPECT_FALSE(DeclineByRules(forms, Gender::None)) << name;
        EXPECT_EQ(ByRules(W(name), Gender::None), ByLastLetter(W(name))) << name;
    }
    // The genitive is filled beforehand, because on blank forms an untouched field and a cleared
    // one would look the same.
    CaseForms empty;
    empty.genitive = W("прежняя");
    FillCaseFormsByRules(empty, Gender::None);
    EXPECT_EQ(empty.genitive, W("прежняя")) << "an empty name changes nothing";
}

// A door's gender settles only what neither the noun's own gender nor an adjective shows.
TEST(DeclensionByRules, DoorGenderDecidesOnlyWhatTheNameLeavesOpen)
{
    // "рель" is the open case: the masculine button gives "реля", the feminine one "рели", and no
    // choice gives "рели" as well. In "старая рель" the adjective has settled the matter, so the
    // masculine button changes nothing. "створа" can be read as singular or plural, and there the
    // plural button turns the genitive "створы" into "створ".
    const Case cases[] = {
        {Gender::Masculine, "камень", {"камня", "камню", "камень", "камнем", "камне"}},
        {Gender::None, "камень", {"камня", "камню", "камень", "камнем", "камне"}},
        {Gender::Feminine, "рель", {"рели", "рели", "рель", "релью", "рели"}},
        {Gender::Masculine, "рель", {"реля", "релю", "рель", "релем", "реле"}},
        {Gender::None, "рель", {"рели", "рели", "рель", "релью", "рели"}},
        {Gender::Plural, "деревянные створа", {"деревянных створ", "деревянным створам", "деревянные створа", "деревянными створами", "деревянных створах"}},
        {Gender::Feminine, "створа", {"створы", "створе", "створу", "створой", "створе"}},
        {Gender::Plural, "створа", {"створ", "створам", "створа", "створами", "створах"}},
        {Gender::Feminine, "люк", {"люка", "люку", "люк", "люком", "люке"}},
        {Gender::Masculine, "старая рель", {"старой рели", "старой рели", "старую рель", "старой релью", "старой рели"}},
        {Gender::Feminine, "серый камень", {"серого камня", "серому камню", "серый камень", "серым камнем", "сером камне"}},
        {Gender::Plural, "ворота", {"ворот", "воротам", "ворота", "воротами", "воротах"}},
        {Gender::None, "ворота", {"ворот", "воротам", "ворота", "воротами", "воротах"}},
    };
    ExpectDeclined(cases);
}

// The noun's own gender from the word lists and the endings that allow one gender only outweighs
// the door's buttons, whichever is chosen.
TEST(DeclensionByRules, NounsOwnGenderOutweighsTheDoorsButtons)
{
    // The plural button leaves "калитка" in the singular, unlike "створа" in the test above.
    // "путь" follows neither pattern of the other soft-sign nouns: it has "пути" in the genitive,
    // dative and prepositional, but "путём" in the instrumental.
    const Case cases[] = {
        {Gender::Masculine, "дверь", {"двери", "двери", "дверь", "дверью", "двери"}},
        {Gender::Plural, "дверь", {"двери", "двери", "дверь", "дверью", "двери"}},
        {Gender::Masculine, "дверь в подвал", {"двери в подвал", "двери в подвал", "дверь в подвал", "дверью в подвал", "двери в подвал"}},
        {Gender::Feminine, "камень", {"камня", "камню", "камень", "камнем", "камне"}},
        {Gender::Feminine, "тоннель", {"тоннеля", "тоннелю", "тоннель", "тоннелем", "тоннеле"}},
        {Gender::Feminine, "фонарь", {"фонаря", "фонарю", "фонарь", "фонарём", "фонаре"}},
        {Gender::Masculine, "обитель", {"обители", "обители", "обитель", "обителью", "обители"}},
        {Gender::Feminine, "смотритель", {"смотрителя", "смотрителю", "смотритель", "смотрителем", "смотрителе"}},
        {Gender::Masculine, "брешь", {"бреши", "бреши", "брешь", "брешью", "бреши"}},
        {Gender::Masculine, "пропасть", {"пропасти", "пропасти", "пропасть", "пропастью", "пропасти"}},
        {Gender::Masculine, "гость", {"гостя", "гостю", "гость", "гостем", "госте"}},
        {Gender::Masculine, "путь", {"пути", "пути", "путь", "путём", "пути"}},
        {Gender::Plural, "калитка", {"калитки", "калитке", "калитку", "калиткой", "калитке"}},
        {Gender::Masculine, "ворота", {"ворот", "воротам", "ворота", "воротами", "воротах"}},
        {Gender::Feminine, "ВОРОТА", {"ВОРОТ", "ВОРОТАМ", "ВОРОТА", "ВОРОТАМИ", "ВОРОТАХ"}},
    };
    ExpectDeclined(cases);
}

// Hyphenated adjectives decline their last part; the first parts stay as typed.
TEST(DeclensionByRules, HyphenatedAdjectivesDeclineTheirLastPart)
{
    // Capitals inside the compound are kept part by part, as in "Юго-Восточного", and the words
    // after the noun stay as typed: "ярко-красного шатра у реки".
    const Case cases[] = {
        {Gender::None, "северо-западная башня", {"северо-западной башни", "северо-западной башне", "северо-западную башню", "северо-западной башней", "северо-западной башне"}},
        {Gender::Masculine, "Юго-Восточный бастион", {"Юго-Восточного бастиона", "Юго-Восточному бастиону", "Юго-Восточный бастион", "Юго-Восточным бастионом", "Юго-Восточном бастионе"}},
        {Gender::Plural, "светло-серые ворота", {"светло-серых ворот", "светло-серым воротам", "светло-серые ворота", "светло-серыми воротами", "светло-серых воротах"}},
        {Gender::None, "сине-зелёное озеро", {"сине-зелёного озера", "сине-зелёному озеру", "сине-зелёное озеро", "сине-зелёным озером", "сине-зелёном озере"}},
        {Gender::None, "ярко-красный шатёр у реки", {"ярко-красного шатра у реки", "ярко-красному шатру у реки", "ярко-красный шатёр у реки", "ярко-красным шатром у реки", "ярко-красном шатре у реки"}},
    };
    ExpectDeclined(cases);
    // A hyphenated word that is no adjective is still left to today's rule.
    for (const char* name : {"плащ-палатка", "башня-2", "северо-запад"}) {
        CaseForms forms;
        forms.nominative = W(name);
        // "северо-запад" is refused although "северо-западная" is declined above: the hyphen is
        // accepted for the adjective, not for a noun.
        EXPECT_FALSE(DeclineByRules(forms, Gender::None)) << name;
    }
}

// Possessive adjectives in -ин, -ын, -ов, -ев agree with a noun that shows their gender; nouns of
// that shape ("остров", "долина", "руины") are no possessives.
TEST(DeclensionByRules, PossessivesAgreeWithTheirNoun)
{
    // The masculine and neuter possessives mix two patterns: noun-like endings in the genitive and
    // dative ("Ведьмина", "Ведьмину") and an adjective's in the instrumental ("Ведьминым"). That
    // makes the instrumental the telling form for "остров Буян": "островом" shows it was taken for
    // a noun, where a possessive would have given "островым". Another adjective may stand between
    // the possessive and its noun, as in "Кощеев старый замок".
    const Case cases[] = {
        {Gender::None, "Ведьмин Лог", {"Ведьмина Лога", "Ведьмину Логу", "Ведьмин Лог", "Ведьминым Логом", "Ведьмином Логе"}},
        {Gender::None, "ведьмин лог", {"ведьмина лога", "ведьмину логу", "ведьмин лог", "ведьминым логом", "ведьмином логе"}},
        {Gender::Masculine, "Ведьмин камень", {"Ведьмина камня", "Ведьмину камню", "Ведьмин камень", "Ведьминым камнем", "Ведьмином камне"}},
        {Gender::None, "Кощеево царство", {"Кощеева царства", "Кощееву царству", "Кощеево царство", "Кощеевым царством", "Кощеевом царстве"}},
        {Gender::None, "Иванов двор", {"Иванова двора", "Иванову двору", "Иванов двор", "Ивановым двором", "Ивановом дворе"}},
        {Gender::None, "Лисицын лес", {"Лисицына леса", "Лисицыну лесу", "Лисицын лес", "Лисицыным лесом", "Лисицыном лесе"}},
        {Gender::None, "Марьина роща", {"Марьиной рощи", "Марьиной роще", "Марьину рощу", "Марьиной рощей", "Марьиной роще"}},
        {Gender::None, "Ивановы палаты", {"Ивановых палат", "Ивановым палатам", "Ивановы палаты", "Ивановыми палатами", "Ивановых палатах"}},
        {Gender::None, "Кощеев старый замок", {"Кощеева старого замка", "Кощееву старому замку", "Кощеев старый замок", "Кощеевым старым замком", "Кощеевом старом замке"}},
        {Gender::None, "остров Буян", {"острова Буян", "острову Буян", "остров Буян", "островом Буян", "острове Буян"}},
        {Gender::None, "долина ручья", {"долины ручья", "долине ручья", "долину ручья", "долиной ручья", "долине ручья"}},
        {Gender::None, "руины крепости", {"руин крепости", "руинам крепости", "руины крепости", "руинами крепости", "руинах крепости"}},
        {Gender::None, "вершина холма", {"вершины холма", "вершине холма", "вершину холма", "вершиной холма", "вершине холма"}},
    };
    ExpectDeclined(cases);
}

// An adjective after its noun agrees with it when it agrees in the nominative; anything else after
// the noun stays a tail.
TEST(DeclensionByRules, AnAdjectiveAfterItsNounAgreesWithIt)
{
    // Agreement is judged on gender and number: "озеро Светлое" declines both words, while in
    // "озеро Светлая" the second stays as typed. The ending -ой alone proves nothing. "Густой"
    // after "лес" is declined, but "домой" after "путь" and "Снежной" before "королевы" have to
    // stay unchanged.
    const Case cases[] = {
        {Gender::None, "озеро Светлое", {"озера Светлого", "озеру Светлому", "озеро Светлое", "озером Светлым", "озере Светлом"}},
        {Gender::None, "урочище Чёрное", {"урочища Чёрного", "урочищу Чёрному", "урочище Чёрное", "урочищем Чёрным", "урочище Чёрном"}},
        {Gender::None, "поляна Лесная у реки", {"поляны Лесной у реки", "поляне Лесной у реки", "поляну Лесную у реки", "поляной Лесной у реки", "поляне Лесной у реки"}},
        {Gender::Plural, "ворота Северные", {"ворот Северных", "воротам Северным", "ворота Северные", "воротами Северными", "воротах Северных"}},
        {Gender::Masculine, "лес Густой", {"леса Густого", "лесу Густому", "лес Густой", "лесом Густым", "лесе Густом"}},
        {Gender::None, "замок Снежной королевы", {"замка Снежной королевы", "замку Снежной королевы", "замок Снежной королевы", "замком Снежной королевы", "замке Снежной королевы"}},
        {Gender::None, "зал собраний", {"зала собраний", "залу собраний", "зал собраний", "залом собраний", "зале собраний"}},
        {Gender::Masculine, "путь домой", {"пути домой", "пути домой", "путь домой", "путём домой", "пути домой"}},
        {Gender::None, "озеро Светлая", {"озера Светлая", "озеру Светлая", "озеро Светлая", "озером Светлая", "озере Светлая"}},
        {Gender::None, "дверь Синяя", {"двери Синей", "двери Синей", "дверь Синюю", "дверью Синей", "двери Синей"}},
    };
    ExpectDeclined(cases);
}

// -ий adjectives of the лисий type keep the soft sign; after "ц" an unstressed ending is "-ем".
TEST(DeclensionByRules, SoftSignAdjectivesAndUnstressedEndingsAfterTse)
{
    // "невольничий" and "дремучий" end alike but part ways in the genitive: "невольничьего"
    // against "дремучего". The nouns in -ец all drop their vowel, and the stress then decides the
    // instrumental: "дворцом" has it on the ending, "колодцем" on the stem.
    const Case cases[] = {
        {Gender::None, "невольничий рынок", {"невольничьего рынка", "невольничьему рынку", "невольничий рынок", "невольничьим рынком", "невольничьем рынке"}},
        {Gender::None, "лисья нора", {"лисьей норы", "лисьей норе", "лисью нору", "лисьей норой", "лисьей норе"}},
        {Gender::None, "волчьи тропы", {"волчьих троп", "волчьим тропам", "волчьи тропы", "волчьими тропами", "волчьих тропах"}},
        {Gender::None, "охотничье угодье", {"охотничьего угодья", "охотничьему угодью", "охотничье угодье", "охотничьим угодьем", "охотничьем угодье"}},
        {Gender::None, "дремучий лес", {"дремучего леса", "дремучему лесу", "дремучий лес", "дремучим лесом", "дремучем лесе"}},
        {Gender::None, "зверинец", {"зверинца", "зверинцу", "зверинец", "зверинцем", "зверинце"}},
        {Gender::None, "колодец", {"колодца", "колодцу", "колодец", "колодцем", "колодце"}},
        {Gender::None, "дворец", {"дворца", "дворцу", "дворец", "дворцом", "дворце"}},
        {Gender::None, "ранец", {"ранца", "ранцу", "ранец", "ранцем", "ранце"}},
    };
    ExpectDeclined(cases);
}

// What the name shows of its gender, for the warning about a door's buttons.
TEST(DeclensionByRules, GenderShownByTheName)
{
    struct Shown {
        const char* name;
        Gender gender;
        const char* word;
    };
    // The word reported is the one that gives the gender away, spelled as in the name. In "старая
    // рель" that is the adjective, since "рель" alone shows nothing; in "северо-западная башня" it
    // is the noun. Gender::None for "рель" does not mean it cannot be declined: without a chosen
    // gender the rules still give it feminine forms.
    const Shown cases[] = {
        {"дверь", Gender::Feminine, "дверь"},
        {"Дверь в подвал", Gender::Feminine, "Дверь"},
        {"ворота", Gender::Plural, "ворота"},
        {"люк", Gender::Masculine, "люк"},
        {"окно", Gender::Neuter, "окно"},
        {"калитка", Gender::Feminine, "калитка"},
        {"старая рель", Gender::Feminine, "старая"},
        {"северо-западная башня", Gender::Feminine, "башня"},
        {"двери", Gender::Plural, "двери"},
        {"кладовая", Gender::Feminine, "кладовая"},
        {"рель", Gender::None, ""},
        {"створа", Gender::None, ""},
        {"Tower", Gender::None, ""},
        {"кафе", Gender::None, ""},
        {"", Gender::None, ""},
    };
    for (const Shown& c : cases) {
        // Declared inside the loop, so it is empty before each call and a word found for one name
        // cannot pass for the result of the next.
        std::string word;
        EXPECT_EQ(GenderShownByName(W(c.name), &word), c.gender) << c.name;
        EXPECT_EQ(word, W(c.word)) << c.name;
    }
}
