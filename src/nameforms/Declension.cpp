// SPDX-License-Identifier: GPL-3.0-or-later
#include "nameforms/Declension.h"

#include "model/Cp1251.h"
#include "nameforms/NameForms.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The rules read the lower-case word as UTF-8, where every Cyrillic letter takes two bytes, so the
// tables below are plain readable literals; the forms are written back onto the word as typed,
// which keeps its capitals and its "ё".

namespace
{

constexpr std::size_t kCases = 5; // genitive, dative, accusative, instrumental, prepositional

// One oblique form of a word: drop `cut` letters from its end, then add `ending` (UTF-8).
struct Form {
    std::size_t cut = 0;
    std::string ending;
};
using WordForms = std::array<Form, kCases>;

// The forms of a paradigm that replaces the last `cut` letters; an accusative of nullptr is the
// word itself.
WordForms Endings(std::size_t cut, const char* genitive, const char* dative, const char* accusative,
                  const char* instrumental, const char* prepositional)
{
    const Form same{0, {}};
    return {Form{cut, genitive}, Form{cut, dative}, accusative ? Form{cut, accusative} : same,
            Form{cut, instrumental}, Form{cut, prepositional}};
}

WordForms Unchanged()
{
    return {};
}

// --- Letters ----------------------------------------------------------------------------------

using Text = std::string_view; // a lower-case word in UTF-8, two bytes a letter

std::size_t Letters(Text word)
{
    return word.size() / 2;
}

// The letter `back` places from the end (0: the last); empty when the word is shorter.
Text LetterFromEnd(Text word, std::size_t back)
{
    if (Letters(word) <= back)
        return {};
    return word.substr(word.size() - 2 * (back + 1), 2);
}

bool EndsWith(Text word, Text ending)
{
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

bool OneOf(Text letter, Text letters)
{
    if (letter.size() != 2)
        return false;
    for (std::size_t i = 0; i + 1 < letters.size(); i += 2) {
        if (letters.substr(i, 2) == letter)
            return true;
    }
    return false;
}

bool Velar(Text letter)
{
    return OneOf(letter, "гкх");
}
bool Hissing(Text letter)
{
    return OneOf(letter, "жшчщ");
}
bool Vowel(Text letter)
{
    return OneOf(letter, "аеёиоуыэюя");
}

std::size_t Vowels(Text word)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i + 1 < word.size(); i += 2)
        count += Vowel(word.substr(i, 2)) ? 1 : 0;
    return count;
}

// "ё" and "е" are one letter to the tables: builders often type one for the other.
std::string FoldYo(Text word)
{
    std::string folded(word);
    for (std::size_t i = 0; i + 1 < folded.size(); i += 2) {
        if (folded.compare(i, 2, "ё") == 0)
            folded.replace(i, 2, "е");
    }
    return folded;
}

// --- Tables -----------------------------------------------------------------------------------

using WordSet = std::unordered_set<std::string_view>;

// Borrowed nouns that never change.
const WordSet& Indeclinable()
{
    static const WordSet words = {
        "кафе",   "депо",   "фойе",  "ателье", "шоссе",  "плато", "кино",    "метро", "бюро",
        "казино", "пальто", "купе",  "кабаре", "шале",   "бистро", "радио",  "ранчо", "рандеву",
        "кашне",  "пюре",   "такси", "жюри",   "меню",   "рагу",  "интервью", "турне", "варьете",
        "трюмо",  "бунгало", "лобби", "хобби", "портмоне", "бра",  "эскимо", "кимоно", "танго",
    };
    return words;
}

// Nouns whose forms no rule gives: fleeting vowels, stressed endings, irregular stems. Each line:
// the nominative, then its five oblique forms. Keys are folded ("ё" as "е").
const std::unordered_map<std::string, std::array<std::string, kCases>>& IrregularNouns()
{
    static const auto table = [] {
        static const char* const kLines[] = {
            "камень камня камню камень камнем камне",
            "пень пня пню пень пнём пне",
            "день дня дню день днём дне",
            "корень корня корню корень корнем корне",
            "ремень ремня ремню ремень ремнём ремне",
            "кремень кремня кремню кремень кремнём кремне",
            "плетень плетня плетню плетень плетнём плетне",
            "ставень ставня ставню ставень ставнем ставне",
            "ливень ливня ливню ливень ливнем ливне",
            "стержень стержня стержню стержень стержнем стержне",
            "перстень перстня перстню перстень перстнем перстне",
            "огонь огня огню огонь огнём огне",
            "путь пути пути путь путём пути",
            "угол угла углу угол углом угле",
            "уголь угля углю уголь углём угле",
            "узел узла узлу узел узлом узле",
            "котёл котла котлу котёл котлом котле",
            "пепел пепла пеплу пепел пеплом пепле",
            "ветер ветра ветру ветер ветром ветре",
            "шатёр шатра шатру шатёр шатром шатре",
            "ковёр ковра ковру ковёр ковром ковре",
            "костёр костра костру костёр костром костре",
            "ров рва рву ров рвом рве",
            "мох мха мху мох мхом мхе",
            "лёд льда льду лёд льдом льде",
            "лоб лба лбу лоб лбом лбе",
            "сон сна сну сон сном сне",
            "ручей ручья ручью ручей ручьём ручье",
            "улей улья улью улей ульем улье",
            "муравей муравья муравью муравей муравьём муравье",
            "колодец колодца колодцу колодец колодцем колодце",
            "месяц месяца месяцу месяц месяцем месяце",
            "плац плаца плацу плац плацем плаце",
            "пляж пляжа пляжу пляж пляжем пляже",
            "мать матери матери мать матерью матери",
            "церковь церкви церкви церковь церковью церкви",
            "дочь дочери дочери дочь дочерью дочери",
            "любовь любви любви любовь любовью любви",
            "ложь лжи лжи ложь ложью лжи",
            "рожь ржи ржи рожь рожью ржи",
            "земля земли земле землю землёй земле",
            "семья семьи семье семью семьёй семье",
            "скамья скамьи скамье скамью скамьёй скамье",
            "ладья ладьи ладье ладью ладьёй ладье",
            "петля петли петле петлю петлёй петле",
            "заря зари заре зарю зарёй заре",
            "западня западни западне западню западнёй западне",
            "колея колеи колее колею колеёй колее",
            "струя струи струе струю струёй струе",
            "свеча свечи свече свечу свечой свече",
            "каланча каланчи каланче каланчу каланчой каланче",
            "межа межи меже межу межой меже",
            "душа души душе душу душой душе",
        };
        std::unordered_map<std::string, std::array<std::string, kCases>> built;
        for (const char* line : kLines) {
            std::vector<std::string> words;
            const std::string_view text(line);
            std::size_t start = 0;
            while (start <= text.size()) {
                const std::size_t end = std::min(text.find(' ', start), text.size());
                words.emplace_back(text.substr(start, end - start));
                start = end + 1;
            }
            std::array<std::string, kCases> forms;
            std::copy(words.begin() + 1, words.end(), forms.begin());
            built.emplace(FoldYo(words.front()), std::move(forms));
        }
        return built;
    }();
    return table;
}

// Masculine nouns in -ь that decline regularly; the second set takes the stressed "-ём".
const WordSet& MasculineSoft()
{
    static const WordSet words = {
        "лагерь", "тоннель", "туннель", "вихрь",  "зверь",   "гость",  "медведь", "тополь",
        "якорь",  "отель",   "госпиталь", "олень", "тюлень", "шпиль",  "лебедь",  "голубь",
        "бордель", "пароль", "рояль",  "портфель", "кабель", "ансамбль", "шампунь",
    };
    return words;
}
const WordSet& MasculineSoftStressed()
{
    static const WordSet words = {
        "корабль", "кремль", "хрусталь", "дождь", "гвоздь", "рубль", "руль", "конь", "король",
        "вождь",   "царь",   "фонарь",   "алтарь", "янтарь", "монастырь", "пустырь", "словарь",
    };
    return words;
}
// Feminine nouns among the endings that are otherwise masculine.
const WordSet& FeminineSoft()
{
    static const WordSet words = {"метель", "постель", "обитель", "пастель", "гарь", "тварь",
                                  "хмарь"};
    return words;
}

// Nouns in -а that are plural only.
const WordSet& PluralOnly()
{
    static const WordSet words = {"ворота", "врата", "недра", "дрова", "уста", "чернила"};
    return words;
}

// Genitive plurals no rule gives.
const std::unordered_map<std::string_view, std::string_view>& PluralGenitives()
{
    static const std::unordered_map<std::string_view, std::string_view> words = {
        {"башни", "башен"},     {"кухни", "кухонь"},     {"конюшни", "конюшен"},
        {"земли", "земель"},    {"спальни", "спален"},   {"пашни", "пашен"},
        {"сосны", "сосен"},     {"холмы", "холмов"},     {"леса", "лесов"},
        {"луга", "лугов"},      {"сады", "садов"},       {"залы", "залов"},
        {"мосты", "мостов"},    {"дома", "домов"},       {"острова", "островов"},
        {"берега", "берегов"},  {"погреба", "погребов"}, {"подвалы", "подвалов"},
        {"склады", "складов"},  {"дворы", "дворов"},     {"поля", "полей"},
        {"моря", "морей"},      {"деревья", "деревьев"}, {"камни", "камней"},
        {"пески", "песков"},    {"сундуки", "сундуков"},
    };
    return words;
}

// Nouns in -ок and -ец whose vowel stays.
const WordSet& SteadyVowel()
{
    static const WordSet words = {
        "восток", "поток",  "исток",  "приток", "отток", "водосток", "урок",   "порок",
        "пророк", "чеснок", "челнок", "игрок",  "знаток", "курок",   "кузнец", "жрец",
        "истец",  "чтец",   "льстец", "мудрец", "храбрец",
    };
    return words;
}

// Adjectives that serve as nouns: the rooms of a house above all.
const WordSet& NounAdjectives()
{
    static const WordSet words = {
        "гостиная",   "столовая",  "кладовая",     "прихожая",  "мастерская", "оружейная",
        "прачечная",  "набережная", "мостовая",    "булочная",  "закусочная", "пивная",
        "чайная",     "котельная", "приёмная",     "приемная",  "ванная",     "уборная",
        "учительская", "детская",  "передняя",     "караульная", "парадная",  "кондитерская",
    };
    return words;
}

// Stems of possessive adjectives ("волчья", "медвежий", "драконье"), which keep a soft sign.
const WordSet& PossessiveStems()
{
    static const WordSet stems = {
        "волч", "лис",   "медвеж", "птич",  "дракон", "коз",   "рыб",   "быч",   "овеч",
        "собач", "кошач", "заяч",  "олен",  "ворон",  "лебяж", "бож",   "баран", "кабан",
    };
    return stems;
}

// Adjectives after a hissing letter whose ending is stressed ("большая" as "большой").
const WordSet& StressedHissingStems()
{
    static const WordSet stems = {"больш", "чуж"};
    return stems;
}

// --- Adjectives -------------------------------------------------------------------------------

enum class Agreement { Masculine, Feminine, Neuter, Plural };

struct Adjective {
    Agreement agreement;
    std::size_t cut;   // letters of the ending
    bool possessive;
};

bool IsPossessiveStem(Text word, std::size_t endingLetters)
{
    const Text stem = word.substr(0, word.size() - 2 * endingLetters);
    return PossessiveStems().count(FoldYo(stem)) > 0;
}

// Neuter nouns in -ие ("здание", "подножие") against plural adjectives ("древние", "свежие").
bool LooksLikeNounInIe(Text word)
{
    static const char* const kNounEndings[] = {"ание", "ение", "яние", "тие", "вие", "бие",
                                               "дие",  "рие",  "сие",  "зие", "лие", "мие",
                                               "пие",  "ужие", "ожие", "фие"};
    return std::any_of(std::begin(kNounEndings), std::end(kNounEndings),
                       [word](const char* e) { return EndsWith(word, e); });
}

// Whether the word, by its ending, is an adjective, and which one. "-ой" counts; the noun
// position then tells "покой" from "лесной".
std::optional<Adjective> AdjectiveOf(Text word)
{
    if (Letters(word) < 3)
        return std::nullopt;
    if (EndsWith(word, "ья") && IsPossessiveStem(word, 2))
        return Adjective{Agreement::Feminine, 2, true};
    if (EndsWith(word, "ье") && IsPossessiveStem(word, 2))
        return Adjective{Agreement::Neuter, 2, true};
    if (EndsWith(word, "ьи") && IsPossessiveStem(word, 2))
        return Adjective{Agreement::Plural, 2, true};
    if (EndsWith(word, "ий") && IsPossessiveStem(word, 2))
        return Adjective{Agreement::Masculine, 2, true};
    if (EndsWith(word, "ый") || EndsWith(word, "ой"))
        return Adjective{Agreement::Masculine, 2, false};
    if (EndsWith(word, "ий")) {
        const Text before = LetterFromEnd(word, 2);
        if (Velar(before) || Hissing(before) || before == "н")
            return Adjective{Agreement::Masculine, 2, false};
        return std::nullopt; // "санаторий"
    }
    if (EndsWith(word, "ая") || EndsWith(word, "яя"))
        return Adjective{Agreement::Feminine, 2, false};
    if (EndsWith(word, "ое") || EndsWith(word, "ее"))
        return Adjective{Agreement::Neuter, 2, false};
    if (EndsWith(word, "ые"))
        return Adjective{Agreement::Plural, 2, false};
    if (EndsWith(word, "ие") && !LooksLikeNounInIe(word))
        return Adjective{Agreement::Plural, 2, false};
    return std::nullopt;
}

WordForms DeclineAdjective(Text word, const Adjective& adjective)
{
    const Text last = LetterFromEnd(word, adjective.cut);
    const bool velar = Velar(last);
    const bool hissing = Hissing(last);
    const std::size_t cut = adjective.cut;
    switch (adjective.agreement) {
    case Agreement::Masculine:
        if (adjective.possessive)
            return Endings(cut, "ьего", "ьему", nullptr, "ьим", "ьем");
        if (EndsWith(word, "ий") && !velar)
            return Endings(cut, "его", "ему", nullptr, "им", "ем");
        return Endings(cut, "ого", "ому", nullptr, velar || hissing ? "им" : "ым", "ом");
    case Agreement::Feminine:
        if (adjective.possessive)
            return Endings(cut, "ьей", "ьей", "ью", "ьей", "ьей");
        if (EndsWith(word, "яя"))
            return Endings(cut, "ей", "ей", "юю", "ей", "ей");
        if (hissing && !StressedHissingStems().count(FoldYo(word.substr(0, word.size() - 4))))
            return Endings(cut, "ей", "ей", "ую", "ей", "ей");
        return Endings(cut, "ой", "ой", "ую", "ой", "ой");
    case Agreement::Neuter:
        if (adjective.possessive)
            return Endings(cut, "ьего", "ьему", nullptr, "ьим", "ьем");
        if (EndsWith(word, "ее"))
            return Endings(cut, "его", "ему", nullptr, "им", "ем");
        return Endings(cut, "ого", "ому", nullptr, velar || hissing ? "им" : "ым", "ом");
    case Agreement::Plural:
        if (adjective.possessive)
            return Endings(cut, "ьих", "ьим", nullptr, "ьими", "ьих");
        if (EndsWith(word, "ие"))
            return Endings(cut, "их", "им", nullptr, "ими", "их");
        return Endings(cut, "ых", "ым", nullptr, "ыми", "ых");
    }
    return Unchanged();
}

Gender GenderOf(Agreement agreement)
{
    switch (agreement) {
    case Agreement::Masculine:
        return Gender::Masculine;
    case Agreement::Feminine:
        return Gender::Feminine;
    case Agreement::Neuter:
        return Gender::Neuter;
    case Agreement::Plural:
        return Gender::Plural;
    }
    return Gender::None;
}

// Whether `next` can be the noun (or a further adjective) an adjective of `agreement` belongs to.
bool Agrees(Agreement agreement, Text next)
{
    if (const auto adjective = AdjectiveOf(next))
        return adjective->agreement == agreement;
    const Text last = LetterFromEnd(next, 0);
    switch (agreement) {
    case Agreement::Masculine:
        return !Vowel(last);
    case Agreement::Feminine:
        return OneOf(last, "аяь");
    case Agreement::Neuter:
        return OneOf(last, "ое") || EndsWith(next, "мя");
    case Agreement::Plural:
        return OneOf(last, "ыиая");
    }
    return false;
}

// --- Nouns ------------------------------------------------------------------------------------

WordForms DeclinePlural(Text word)
{
    const Text last = LetterFromEnd(word, 0);
    const Text before = LetterFromEnd(word, 1);
    const bool soft = last == "я" || (last == "и" && !Velar(before) && !Hissing(before));
    WordForms forms = soft ? Endings(1, "ей", "ям", nullptr, "ями", "ях")
                           : Endings(1, "", "ам", nullptr, "ами", "ах");
    const auto known = PluralGenitives().find(word);
    if (known != PluralGenitives().end()) {
        forms[0] = Form{Letters(word), std::string(known->second)};
        return forms;
    }
    if (last == "и") {
        if (Vowel(before)) {
            forms[0] = Form{1, "ев"}; // "покои"
        } else if (before == "к" && !Vowel(LetterFromEnd(word, 2))) {
            // "створки": the fleeting vowel of the stem comes back.
            const Text root = LetterFromEnd(word, 2);
            const bool softRoot = Hissing(root) || OneOf(root, "йь");
            forms[0] = Form{2, softRoot ? "ек" : "ок"};
        } else if (Velar(before)) {
            forms[0] = Form{1, "ов"};
        } else {
            forms[0] = Form{1, "ей"};
        }
    }
    return forms;
}

// A masculine noun ending in a consonant, with its fleeting vowel ("замок", "дворец").
WordForms DeclineHardMasculine(Text word, const std::string& folded)
{
    std::size_t cut = 0;
    std::string stemEnd;
    const bool steady = SteadyVowel().count(folded) > 0 || Vowels(word) < 2;
    if (EndsWith(word, "ёк") && Letters(word) > 2) {
        cut = 2;
        stemEnd = Vowel(LetterFromEnd(word, 2)) ? "йк" : "ьк";
    } else if (!steady && EndsWith(word, "ок")) {
        cut = 2;
        stemEnd = "к";
    } else if (!steady && EndsWith(word, "ец")) {
        cut = 2;
        stemEnd = Vowel(LetterFromEnd(word, 2)) ? "йц" : "ц";
    }
    // After a hissing letter or "ц" the stressed "-ом" of the common names; the unstressed "-ем"
    // ones ("пляж", "колодец") are irregular nouns.
    WordForms forms = Endings(cut, "а", "у", nullptr, "ом", "е");
    for (std::size_t i = 0; i < kCases; ++i) {
        if (i != 2)
            forms[i].ending = stemEnd + forms[i].ending;
    }
    return forms;
}

bool IsMasculineSoft(const std::string& folded)
{
    if (FeminineSoft().count(folded))
        return false;
    if (MasculineSoft().count(folded) || MasculineSoftStressed().count(folded))
        return true;
    const Text word(folded);
    return EndsWith(word, "арь") || EndsWith(word, "ырь") || EndsWith(word, "тель");
}

WordForms FromFullForms(Text word, const std::array<std::string, kCases>& full)
{
    WordForms forms;
    const std::string folded = FoldYo(word);
    for (std::size_t i = 0; i < kCases; ++i) {
        const std::string form = FoldYo(full[i]);
        std::size_t same = 0;
        while (same + 1 < folded.size() && same + 1 < form.size() &&
               folded.compare(same, 2, form, same, 2) == 0)
            same += 2;
        forms[i] = Form{Letters(word) - same / 2, full[i].substr(same)};
    }
    return forms;
}

std::optional<WordForms> DeclineNoun(Text word, Gender gender)
{
    const std::string folded = FoldYo(word);
    if (Letters(word) < 2)
        return std::nullopt;
    if (Indeclinable().count(folded))
        return Unchanged();
    const Text last = LetterFromEnd(word, 0);
    const Text before = LetterFromEnd(word, 1);
    const bool openEnding = last == "ь";

    // A door page's "Жен." outweighs the table's masculine nouns in -ь ("камень").
    const auto irregular = IrregularNouns().find(folded);
    if (irregular != IrregularNouns().end() &&
        !(openEnding && gender == Gender::Feminine && !EndsWith(irregular->second[3], "ью")))
        return FromFullForms(word, irregular->second);

    if (OneOf(last, "ыи") || PluralOnly().count(folded) ||
        (gender == Gender::Plural && OneOf(last, "ая")))
        return DeclinePlural(word);

    if (EndsWith(word, "мя") && Letters(word) <= 6)
        return Endings(1, "ени", "ени", nullptr, "енем", "ени");
    if (EndsWith(word, "ия"))
        return Endings(1, "и", "и", "ю", "ей", "и");
    if (EndsWith(word, "ие") || EndsWith(word, "ий"))
        return Endings(1, "я", "ю", nullptr, "ем", "и");
    if (last == "а") {
        return Endings(1, Velar(before) || Hissing(before) ? "и" : "ы", "е", "у",
                       Hissing(before) || before == "ц" ? "ей" : "ой", "е");
    }
    if (last == "я")
        return Endings(1, "и", "е", "ю", "ей", "е");
    if (last == "о")
        return Endings(1, "а", "у", nullptr, "ом", "е");
    if (last == "е") {
        if (Hissing(before) || before == "ц")
            return Endings(1, "а", "у", nullptr, "ем", "е");
        return Endings(1, "я", "ю", nullptr, "ем", "е");
    }
    if (last == "ь") {
        const bool masculine = gender == Gender::Masculine ||
                               (gender != Gender::Feminine && !Hissing(before) &&
                                IsMasculineSoft(folded));
        if (!masculine)
            return Endings(1, "и", "и", nullptr, "ью", "и");
        const bool stressed = MasculineSoftStressed().count(folded) || EndsWith(word, "арь") ||
                              EndsWith(word, "ырь");
        return Endings(1, "я", "ю", nullptr, stressed ? "ём" : "ем", "е");
    }
    if (last == "й")
        return Endings(1, "я", "ю", nullptr, "ем", "е");
    if (Vowel(last) || last == "ъ" || !OneOf(last, "бвгджзклмнпрстфхцчшщ"))
        return std::nullopt;
    return DeclineHardMasculine(word, folded);
}

// --- Words of a name --------------------------------------------------------------------------

// A word the rules may change: Cyrillic letters only, so no hyphen, Latin letter or digit.
bool IsCyrillicWord(std::string_view typed)
{
    if (typed.empty())
        return false;
    return std::all_of(typed.begin(), typed.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xC0 || byte == 0xA8 || byte == 0xB8;
    });
}

bool IsAllCapitals(std::string_view typed)
{
    return typed.size() > 1 && std::all_of(typed.begin(), typed.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return LowerCp1251(byte) != byte;
           });
}

std::string LowerUtf8(std::string_view typed)
{
    std::string lower(typed);
    for (char& c : lower)
        c = static_cast<char>(LowerCp1251(static_cast<unsigned char>(c)));
    return Utf8FromCp1251(lower);
}

std::string Apply(std::string_view typed, const Form& form)
{
    std::string ending = Cp1251FromUtf8(form.ending);
    if (IsAllCapitals(typed)) {
        for (char& c : ending) {
            const auto byte = static_cast<unsigned char>(c);
            c = static_cast<char>(byte == 0xB8 ? 0xA8 : UpcaseCyrillic(byte));
        }
    }
    std::string out(typed.substr(0, typed.size() - form.cut));
    out += ending;
    return out;
}

struct Word {
    std::string typed; // Windows-1251, as typed
    std::string lower; // UTF-8, lower case; empty for a word the rules leave alone
};

std::vector<Word> SplitWords(const std::string& name)
{
    std::vector<Word> words;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        Word word{name.substr(start, end - start), {}};
        if (IsCyrillicWord(word.typed))
            word.lower = LowerUtf8(word.typed);
        words.push_back(std::move(word));
        start = end + 1;
    }
    return words;
}

} // namespace

bool DeclineByRules(CaseForms& forms, Gender gender)
{
    const std::vector<Word> words = SplitWords(forms.nominative);
    // The head is the adjectives and their noun; whatever follows the noun is a tail.
    std::size_t noun = words.size();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& lower = words[i].lower;
        if (lower.empty())
            continue; // left as typed
        if (NounAdjectives().count(FoldYo(lower))) {
            noun = i;
            break;
        }
        const auto adjective = AdjectiveOf(lower);
        std::size_t next = i + 1; // the next word, past doubled blanks
        while (next < words.size() && words[next].typed.empty())
            ++next;
        const bool nextAgrees = adjective && next < words.size() &&
                                !words[next].lower.empty() &&
                                Agrees(adjective->agreement, words[next].lower);
        if (!nextAgrees) {
            noun = i;
            break;
        }
    }
    if (noun == words.size())
        return false;

    // Adjectives show the noun's gender and number, which then outweigh the door's buttons.
    std::vector<WordForms> declined(noun + 1);
    for (std::size_t i = 0; i < noun; ++i) {
        if (const auto adjective = AdjectiveOf(words[i].lower)) {
            declined[i] = DeclineAdjective(words[i].lower, *adjective);
            gender = GenderOf(adjective->agreement);
        }
    }
    const std::string& head = words[noun].lower;
    const auto asAdjective = AdjectiveOf(head);
    if (asAdjective && !EndsWith(head, "ой")) {
        declined[noun] = DeclineAdjective(head, *asAdjective);
    } else if (const auto nounForms = DeclineNoun(head, gender)) {
        declined[noun] = *nounForms;
    } else {
        return false;
    }

    std::array<std::string*, kCases> targets = {&forms.genitive, &forms.dative, &forms.accusative,
                                                &forms.instrumental, &forms.prepositional};
    for (std::size_t c = 0; c < kCases; ++c) {
        std::string form;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (i > 0)
                form += ' ';
            form += i <= noun && !words[i].lower.empty() ? Apply(words[i].typed, declined[i][c])
                                                         : words[i].typed;
        }
        *targets[c] = std::move(form);
    }
    return true;
}

void FillCaseFormsByRules(CaseForms& forms, Gender gender)
{
    if (forms.nominative.empty())
        return;
    if (!DeclineByRules(forms, gender))
        FillCaseForms(forms);
}
