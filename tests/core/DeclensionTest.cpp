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
    std::array<std::string, 5> oblique;
};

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

std::vector<TableRow> ReadTable()
{
    QFile file(QStringLiteral(KELVARO_DECLENSION_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<TableRow> rows;
    std::string section;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("# ## ")))
            section = line.mid(5).toStdString();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() != 7)
            continue; // counted below: every row must be read
        TableRow row;
        row.section = section;
        row.gender = GenderOf(cells[0]);
        row.nominative = Cp1251FromUtf8(cells[1].toStdString());
        for (int i = 0; i < 5; ++i)
            row.oblique[i] = Cp1251FromUtf8(cells[i + 2].toStdString());
        rows.push_back(std::move(row));
    }
    return rows;
}

std::array<std::string, 5> Oblique(const CaseForms& forms)
{
    return {forms.genitive, forms.dative, forms.accusative, forms.instrumental,
            forms.prepositional};
}

std::array<std::string, 5> ByRules(const std::string& nominative, Gender gender)
{
    CaseForms forms;
    forms.nominative = nominative;
    FillCaseFormsByRules(forms, gender);
    return Oblique(forms);
}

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
    ASSERT_GE(rows.size(), 300u) << "the table " << KELVARO_DECLENSION_TABLE << " was not read";

    struct Tally {
        std::size_t names = 0, byRules = 0, byLastLetter = 0;
    };
    Tally whole;
    std::vector<std::pair<std::string, Tally>> sections;
    std::string wrong;
    for (const TableRow& row : rows) {
        if (sections.empty() || sections.back().first != row.section)
            sections.emplace_back(row.section, Tally{});
        const auto declined = ByRules(row.nominative, row.gender);
        const bool rightByRules = declined == row.oblique;
        const bool rightByLastLetter = ByLastLetter(row.nominative) == row.oblique;
        if (!rightByRules)
            wrong += "  " + Utf8FromCp1251(row.nominative) + ": " + Joined(declined) +
                     "\n    expected " + Joined(row.oblique) + "\n";
        for (Tally* tally : {&whole, &sections.back().second}) {
            ++tally->names;
            tally->byRules += rightByRules ? 1 : 0;
            tally->byLastLetter += rightByLastLetter ? 1 : 0;
        }
    }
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
    const double share = percent(whole.byRules, whole.names);
    if (!wrong.empty())
        std::cout << "names declined wrongly by rules:\n" << wrong;
    EXPECT_GE(share, 97.0) << wrong;
}

// What the table cannot show: how a name's spelling is kept, and the names left to today's rule.
TEST(DeclensionByRules, KeepsCapitalsYoAndWordsItCannotDecline)
{
    const Case cases[] = {
        {Gender::None, "Тёмный Лес", {"Тёмного Леса", "Тёмному Лесу", "Тёмный Лес", "Тёмным Лесом", "Тёмном Лесе"}},
        {Gender::None, "СТАРАЯ БАШНЯ", {"СТАРОЙ БАШНИ", "СТАРОЙ БАШНЕ", "СТАРУЮ БАШНЮ", "СТАРОЙ БАШНЕЙ", "СТАРОЙ БАШНЕ"}},
        {Gender::None, "котел", {"котла", "котлу", "котел", "котлом", "котле"}},
        {Gender::None, "комната 12", {"комнаты 12", "комнате 12", "комнату 12", "комнатой 12", "комнате 12"}},
        {Gender::None, "зал Valhalla", {"зала Valhalla", "залу Valhalla", "зал Valhalla", "залом Valhalla", "зале Valhalla"}},
        {Gender::None, "северо-западная башня", {"северо-западная башни", "северо-западная башне", "северо-западная башню", "северо-западная башней", "северо-западная башне"}},
        {Gender::Feminine, "дверь ", {"двери ", "двери ", "дверь ", "дверью ", "двери "}},
        {Gender::None, "старая  башня", {"старой  башни", "старой  башне", "старую  башню", "старой  башней", "старой  башне"}},
    };
    ExpectDeclined(cases);
}

TEST(DeclensionByRules, NamesWithoutAKnownNounFallToTodaysRule)
{
    for (const char* name : {"рагуу", "Tower", "башня-2", "у реки", "ы", "зюзю"}) {
        CaseForms forms;
        forms.nominative = W(name);
        EXPECT_FALSE(DeclineByRules(forms, Gender::None)) << name;
        EXPECT_EQ(ByRules(W(name), Gender::None), ByLastLetter(W(name))) << name;
    }
    CaseForms empty;
    empty.genitive = W("прежняя");
    FillCaseFormsByRules(empty, Gender::None);
    EXPECT_EQ(empty.genitive, W("прежняя")) << "an empty name changes nothing";
}

// A door's gender settles what the noun's ending leaves open, and nothing else.
TEST(DeclensionByRules, DoorGenderDecidesOnlyWhatTheEndingLeavesOpen)
{
    const Case cases[] = {
        {Gender::Masculine, "камень", {"камня", "камню", "камень", "камнем", "камне"}},
        {Gender::Feminine, "камень", {"камени", "камени", "камень", "каменью", "камени"}},
        {Gender::None, "камень", {"камня", "камню", "камень", "камнем", "камне"}},
        {Gender::Masculine, "занавесь", {"занавеся", "занавесю", "занавесь", "занавесем", "занавесе"}},
        {Gender::None, "занавесь", {"занавеси", "занавеси", "занавесь", "занавесью", "занавеси"}},
        {Gender::Plural, "деревянные створа", {"деревянных створ", "деревянным створам", "деревянные створа", "деревянными створами", "деревянных створах"}},
        {Gender::Feminine, "створа", {"створы", "створе", "створу", "створой", "створе"}},
        {Gender::Feminine, "люк", {"люка", "люку", "люк", "люком", "люке"}},
        {Gender::Masculine, "дверь", {"дверя", "дверю", "дверь", "дверем", "двере"}},
        {Gender::Masculine, "старая дверь", {"старой двери", "старой двери", "старую дверь", "старой дверью", "старой двери"}},
        {Gender::Feminine, "серый камень", {"серого камня", "серому камню", "серый камень", "серым камнем", "сером камне"}},
        {Gender::Plural, "ворота", {"ворот", "воротам", "ворота", "воротами", "воротах"}},
        {Gender::None, "ворота", {"ворот", "воротам", "ворота", "воротами", "воротах"}},
    };
    ExpectDeclined(cases);
}
