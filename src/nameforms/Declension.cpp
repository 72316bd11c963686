// SPDX-License-Identifier: GPL-3.0-or-later
#include "nameforms/Declension.h"

#include "model/Cp1251.h"
#include "nameforms/DeclensionWords.h"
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

// --- Word lists (DeclensionWords.cpp) --------------------------------------------------------

using WordSet = std::unordered_set<std::string>;

// The blank-separated words of a list, folded.
std::vector<std::string> WordsOf(std::string_view list)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t end = std::min(list.find_first_of(" \n", start), list.size());
        if (end > start)
            words.push_back(FoldYo(list.substr(start, end - start)));
        start = end + 1;
    }
    return words;
}

WordSet SetOf(std::string_view list)
{
    const std::vector<std::string> words = WordsOf(list);
    return WordSet(words.begin(), words.end());
}

const WordSet& Indeclinable()
{
    static const WordSet words = SetOf(DeclensionWords::IndeclinableNouns());
    return words;
}

// Keys are folded ("ё" as "е"); the forms keep their "ё".
const std::unordered_map<std::string, std::array<std::string, kCases>>& IrregularNouns()
{
    static const auto table = [] {
        std::unordered_map<std::string, std::array<std::string, kCases>> built;
        const std::string_view lines = DeclensionWords::IrregularNouns();
        std::size_t start = 0;
        while (start < lines.size()) {
            const std::size_t end = std::min(lines.find('\n', start), lines.size());
            std::vector<std::string> words;
            const std::string_view line = lines.substr(start, end - start);
            std::size_t from = 0;
            while (from < line.size()) {
                const std::size_t to = std::min(line.find(' ', from), line.size());
                words.emplace_back(line.substr(from, to - from));
                from = to + 1;
            }
            if (words.size() == kCases + 1) {
                std::array<std::string, kCases> forms;
                std::copy(words.begin() + 1, words.end(), forms.begin());
                built.emplace(FoldYo(words.front()), std::move(forms));
            }
            start = end + 1;
        }
        return built;
    }();
    return table;
}

const std::unordered_map<std::string, Gender>& ListedGenders()
{
    static const auto table = [] {
        std::unordered_map<std::string, Gender> built;
        for (const DeclensionWords::NounGroup& group : DeclensionWords::NounGenders()) {
            for (std::string& word : WordsOf(group.words))
                built.emplace(std::move(word), group.gender);
        }
        return built;
    }();
    return table;
}

const WordSet& StressedSoftMasculine()
{
    static const WordSet words = SetOf(DeclensionWords::StressedSoftMasculine());
    return words;
}

const std::unordered_map<std::string, std::string>& PluralGenitives()
{
    static const auto table = [] {
        std::unordered_map<std::string, std::string> built;
        const std::vector<std::string> words = WordsOf(DeclensionWords::PluralGenitives());
        for (std::size_t i = 0; i + 1 < words.size(); i += 2)
            built.emplace(words[i], words[i + 1]);
        return built;
    }();
    return table;
}

const WordSet& SteadyVowel()
{
    static const WordSet words = SetOf(DeclensionWords::SteadyVowel());
    return words;
}

const WordSet& NounAdjectives()
{
    static const WordSet words = SetOf(DeclensionWords::NounAdjectives());
    return words;
}

const WordSet& StressedHissingStems()
{
    static const WordSet words = SetOf(DeclensionWords::StressedHissingStems());
    return words;
}

const WordSet& NotAdjectivesAfterNoun()
{
    static const WordSet words = SetOf(DeclensionWords::NotAdjectivesAfterNoun());
    return words;
}

bool EndsWithOneOf(Text word, const std::vector<std::string>& endings)
{
    for (const std::string& ending : endings) {
        if (EndsWith(word, ending))
            return true;
    }
    return false;
}

// --- A noun's gender --------------------------------------------------------------------------

// The gender the word lists give a noun, or the one its irregular forms show; None elsewhere.
Gender ListedGender(const std::string& folded)
{
    const auto listed = ListedGenders().find(folded);
    if (listed != ListedGenders().end())
        return listed->second;
    if (StressedSoftMasculine().count(folded))
        return Gender::Masculine;
    const auto irregular = IrregularNouns().find(folded);
    if (irregular == IrregularNouns().end())
        return Gender::None;
    const Text word(folded);
    const Text last = LetterFromEnd(word, 0);
    if (last == "ь")
        return EndsWith(irregular->second[3], "ью") ? Gender::Feminine : Gender::Masculine;
    return OneOf(last, "ая") ? Gender::Feminine : Gender::Masculine;
}

// The noun's own gender where the rules know it whatever a door's buttons say: the word lists,
// then the endings of -ь nouns that allow one gender only. None where the ending leaves it open.
Gender OwnGender(Text word)
{
    const std::string folded = FoldYo(word);
    if (Indeclinable().count(folded))
        return Gender::None;
    if (const Gender listed = ListedGender(folded); listed != Gender::None)
        return listed;
    if (LetterFromEnd(word, 0) != "ь")
        return Gender::None;
    static const std::vector<std::string> feminine =
        WordsOf(DeclensionWords::FeminineSoftEndings());
    static const std::vector<std::string> masculine =
        WordsOf(DeclensionWords::MasculineSoftEndings());
    if (Hissing(LetterFromEnd(word, 1)) || EndsWithOneOf(word, feminine))
        return Gender::Feminine;
    if (EndsWithOneOf(word, masculine))
        return Gender::Masculine;
    return Gender::None;
}

// What the noun's ending alone says where it allows one gender only: a consonant or "-й" is
// masculine, "-о", "-е" and "-мя" neuter, "-ы" and "-и" plural. -а, -я and -ь leave it open.
Gender GenderByEnding(Text word)
{
    if (Letters(word) < 2 || Indeclinable().count(FoldYo(word)))
        return Gender::None;
    const Text last = LetterFromEnd(word, 0);
    if (EndsWith(word, "мя") || OneOf(last, "оеё"))
        return Gender::Neuter;
    if (OneOf(last, "ыи"))
        return Gender::Plural;
    if (last == "й" || OneOf(last, "бвгджзклмнпрстфхцчшщ"))
        return Gender::Masculine;
    return Gender::None;
}

// The gender the rules know for a noun: its own, else what its ending says.
Gender KnownGender(Text word)
{
    const Gender own = OwnGender(word);
    return own != Gender::None ? own : GenderByEnding(word);
}

// --- Adjectives -------------------------------------------------------------------------------

enum class Agreement { Masculine, Feminine, Neuter, Plural };

enum class AdjectiveKind {
    Plain,      // "старый", "синяя"
    SoftSign,   // the лисий type: "волчий", "волчьего"
    Possessive, // in -ин, -ын, -ов, -ев: "Ведьмин", "Ведьмина"
};

struct Adjective {
    Agreement agreement;
    std::size_t cut; // letters of the ending
    AdjectiveKind kind;
};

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

bool IsSoftSignStem(Text word, std::size_t endingLetters)
{
    static const WordSet stems = SetOf(DeclensionWords::SoftSignAdjectiveStems());
    static const std::vector<std::string> endings =
        WordsOf(DeclensionWords::SoftSignAdjectiveStemEndings());
    const std::string stem = FoldYo(word.substr(0, word.size() - 2 * endingLetters));
    return stems.count(stem) > 0 || EndsWithOneOf(stem, endings);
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
    if (EndsWith(word, "ья") && IsSoftSignStem(word, 2))
        return Adjective{Agreement::Feminine, 2, AdjectiveKind::SoftSign};
    if (EndsWith(word, "ье") && IsSoftSignStem(word, 2))
        return Adjective{Agreement::Neuter, 2, AdjectiveKind::SoftSign};
    if (EndsWith(word, "ьи") && IsSoftSignStem(word, 2))
        return Adjective{Agreement::Plural, 2, AdjectiveKind::SoftSign};
    if (EndsWith(word, "ий") && IsSoftSignStem(word, 2))
        return Adjective{Agreement::Masculine, 2, AdjectiveKind::SoftSign};
    if (EndsWith(word, "ый") || EndsWith(word, "ой"))
        return Adjective{Agreement::Masculine, 2, AdjectiveKind::Plain};
    if (EndsWith(word, "ий")) {
        const Text before = LetterFromEnd(word, 2);
        if (Velar(before) || Hissing(before) || before == "н")
            return Adjective{Agreement::Masculine, 2, AdjectiveKind::Plain};
        return std::nullopt; // "санаторий"
    }
    if (EndsWith(word, "ая") || EndsWith(word, "яя"))
        return Adjective{Agreement::Feminine, 2, AdjectiveKind::Plain};
    if (EndsWith(word, "ое") || EndsWith(word, "ее"))
        return Adjective{Agreement::Neuter, 2, AdjectiveKind::Plain};
    if (EndsWith(word, "ые"))
        return Adjective{Agreement::Plural, 2, AdjectiveKind::Plain};
    if (EndsWith(word, "ие") && !LooksLikeNounInIe(word))
        return Adjective{Agreement::Plural, 2, AdjectiveKind::Plain};
    return std::nullopt;
}

// Whether the word has the form of a possessive adjective in -ин, -ын, -ов, -ев ("Ведьмин",
// "Кощеево", "Марьина"), and is no noun the lists know ("остров", "долина"). Only its noun tells
// for sure; see PossessiveAgrees.
std::optional<Adjective> PossessiveOf(Text word)
{
    if (Letters(word) < 4)
        return std::nullopt;
    const std::string folded = FoldYo(word);
    if (ListedGender(folded) != Gender::None || Indeclinable().count(folded) ||
        NounAdjectives().count(folded))
        return std::nullopt;
    static const char* const kSuffixes[] = {"ин", "ын", "ов", "ев"};
    const auto hasSuffix = [&folded](std::size_t endingLetters) {
        const Text stem = Text(folded).substr(0, folded.size() - 2 * endingLetters);
        return std::any_of(std::begin(kSuffixes), std::end(kSuffixes),
                           [stem](const char* s) { return EndsWith(stem, s); });
    };
    if (hasSuffix(0))
        return Adjective{Agreement::Masculine, 0, AdjectiveKind::Possessive};
    const Text last = LetterFromEnd(folded, 0);
    if (!hasSuffix(1))
        return std::nullopt;
    if (last == "а")
        return Adjective{Agreement::Feminine, 1, AdjectiveKind::Possessive};
    if (last == "о")
        return Adjective{Agreement::Neuter, 1, AdjectiveKind::Possessive};
    if (last == "ы")
        return Adjective{Agreement::Plural, 1, AdjectiveKind::Possessive};
    return std::nullopt;
}

WordForms DeclineAdjective(Text word, const Adjective& adjective)
{
    const Text last = LetterFromEnd(word, adjective.cut);
    const bool velar = Velar(last);
    const bool hissing = Hissing(last);
    const std::size_t cut = adjective.cut;
    if (adjective.kind == AdjectiveKind::Possessive) {
        switch (adjective.agreement) {
        case Agreement::Masculine:
            return Endings(cut, "а", "у", nullptr, "ым", "ом");
        case Agreement::Feminine:
            return Endings(cut, "ой", "ой", "у", "ой", "ой");
        case Agreement::Neuter:
            return Endings(cut, "а", "у", nullptr, "ым", "ом");
        case Agreement::Plural:
            return Endings(cut, "ых", "ым", nullptr, "ыми", "ых");
        }
    }
    const bool softSign = adjective.kind == AdjectiveKind::SoftSign;
    switch (adjective.agreement) {
    case Agreement::Masculine:
        if (softSign)
            return Endings(cut, "ьего", "ьему", nullptr, "ьим", "ьем");
        if (EndsWith(word, "ий") && !velar)
            return Endings(cut, "его", "ему", nullptr, "им", "ем");
        return Endings(cut, "ого", "ому", nullptr, velar || hissing ? "им" : "ым", "ом");
    case Agreement::Feminine:
        if (softSign)
            return Endings(cut, "ьей", "ьей", "ью", "ьей", "ьей");
        if (EndsWith(word, "яя"))
            return Endings(cut, "ей", "ей", "юю", "ей", "ей");
        if (hissing && !StressedHissingStems().count(FoldYo(word.substr(0, word.size() - 4))))
            return Endings(cut, "ей", "ей", "ую", "ей", "ей");
        return Endings(cut, "ой", "ой", "ую", "ой", "ой");
    case Agreement::Neuter:
        if (softSign)
            return Endings(cut, "ьего", "ьему", nullptr, "ьим", "ьем");
        if (EndsWith(word, "ее"))
            return Endings(cut, "его", "ему", nullptr, "им", "ем");
        return Endings(cut, "ого", "ому", nullptr, velar || hissing ? "им" : "ым", "ом");
    case Agreement::Plural:
        if (softSign)
            return Endings(cut, "ьих", "ьим", nullptr, "ьими", "ьих");
        if (EndsWith(word, "ие"))
            return Endings(cut, "их", "им", nullptr, "ими", "их");
        return Endings(cut, "ых", "ым", nullptr, "ыми", "ых");
    }
    return Unchanged();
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

// A possessive's noun must show the possessive's gender itself ("Марьина роща", "Иванов двор"):
// the ending alone would take "долина ручья" or "руины крепости" for one. An adjective between
// them counts when more follows it.
bool PossessiveAgrees(Agreement agreement, Text next, bool nextIsLast)
{
    if (const auto adjective = AdjectiveOf(next))
        return !nextIsLast && adjective->agreement == agreement;
    return KnownGender(next) == GenderOf(agreement);
}

// --- Nouns ------------------------------------------------------------------------------------

WordForms DeclinePlural(Text word)
{
    const Text last = LetterFromEnd(word, 0);
    const Text before = LetterFromEnd(word, 1);
    const bool soft = last == "я" || (last == "и" && !Velar(before) && !Hissing(before));
    WordForms forms = soft ? Endings(1, "ей", "ям", nullptr, "ями", "ях")
                           : Endings(1, "", "ам", nullptr, "ами", "ах");
    const auto known = PluralGenitives().find(FoldYo(word));
    if (known != PluralGenitives().end()) {
        forms[0] = Form{Letters(word), known->second};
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

// After "ц" an unstressed ending is "-ем" ("зверинцем"), a stressed one "-ом" ("дворцом").
bool UnstressedAfterTse(const std::string& folded)
{
    static const WordSet words = SetOf(DeclensionWords::UnstressedAfterTse());
    static const std::vector<std::string> endings =
        WordsOf(DeclensionWords::UnstressedAfterTseEndings());
    return words.count(folded) > 0 || EndsWithOneOf(folded, endings);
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
    // After a hissing letter or "ц" the stressed "-ом" of the common names, but for the
    // unstressed endings after "ц" the lists know; "пляж" and "колодец" are irregular nouns.
    const bool unstressed = LetterFromEnd(word, 0) == "ц" && UnstressedAfterTse(folded);
    WordForms forms = Endings(cut, "а", "у", nullptr, unstressed ? "ем" : "ом", "е");
    for (std::size_t i = 0; i < kCases; ++i) {
        if (i != 2)
            forms[i].ending = stemEnd + forms[i].ending;
    }
    return forms;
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

// `gender` is the door's choice or an adjective's; the noun's own gender outweighs it.
std::optional<WordForms> DeclineNoun(Text word, Gender gender)
{
    const std::string folded = FoldYo(word);
    if (Letters(word) < 2)
        return std::nullopt;
    if (Indeclinable().count(folded))
        return Unchanged();
    if (const Gender own = OwnGender(word); own != Gender::None)
        gender = own;
    const Text last = LetterFromEnd(word, 0);
    const Text before = LetterFromEnd(word, 1);

    const auto irregular = IrregularNouns().find(folded);
    if (irregular != IrregularNouns().end())
        return FromFullForms(word, irregular->second);

    if (OneOf(last, "ыи") || (gender == Gender::Plural && OneOf(last, "ая")))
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
        // Neither the lists nor the door say: a noun in -ь is feminine more often than not.
        if (gender != Gender::Masculine)
            return Endings(1, "и", "и", nullptr, "ью", "и");
        const bool stressed =
            StressedSoftMasculine().count(folded) || EndsWith(word, "арь") || EndsWith(word, "ырь");
        return Endings(1, "я", "ю", nullptr, stressed ? "ём" : "ем", "е");
    }
    if (last == "й")
        return Endings(1, "я", "ю", nullptr, "ем", "е");
    if (Vowel(last) || last == "ъ" || !OneOf(last, "бвгджзклмнпрстфхцчшщ"))
        return std::nullopt;
    return DeclineHardMasculine(word, folded);
}

// --- Words of a name --------------------------------------------------------------------------

bool IsCyrillicLetters(std::string_view typed)
{
    return !typed.empty() && std::all_of(typed.begin(), typed.end(), [](char c) {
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

// The form applied to the word's end, so the first parts of a hyphenated word stay as typed.
std::string Apply(std::string_view typed, const Form& form)
{
    std::string ending = Cp1251FromUtf8(form.ending);
    const std::size_t hyphen = typed.rfind('-');
    if (IsAllCapitals(hyphen == std::string_view::npos ? typed : typed.substr(hyphen + 1))) {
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

// A word the rules may change: Cyrillic letters only, or a hyphenated adjective
// ("северо-западная"), whose last part is then the word the rules see. Other hyphenated words,
// Latin letters and digits stay as typed.
std::string RulesWord(std::string_view typed)
{
    if (IsCyrillicLetters(typed))
        return LowerUtf8(typed);
    const std::size_t hyphen = typed.rfind('-');
    if (hyphen == std::string_view::npos || hyphen == 0)
        return {};
    const std::string_view lastPart = typed.substr(hyphen + 1);
    for (std::size_t from = 0; from < hyphen;) {
        const std::size_t to = std::min(typed.find('-', from), hyphen);
        if (!IsCyrillicLetters(typed.substr(from, to - from)))
            return {};
        from = to + 1;
    }
    if (!IsCyrillicLetters(lastPart))
        return {};
    std::string lower = LowerUtf8(lastPart);
    return AdjectiveOf(lower) ? lower : std::string();
}

std::vector<Word> SplitWords(const std::string& name)
{
    std::vector<Word> words;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        Word word{name.substr(start, end - start), {}};
        word.lower = RulesWord(word.typed);
        words.push_back(std::move(word));
        start = end + 1;
    }
    return words;
}

// The index of the next word after `i`, past doubled blanks; words.size() when none.
std::size_t NextWord(const std::vector<Word>& words, std::size_t i)
{
    std::size_t next = i + 1;
    while (next < words.size() && words[next].typed.empty())
        ++next;
    return next;
}

// A name read by the rules: which words decline and how, and what shows its gender.
struct ReadName {
    std::vector<Word> words;
    std::vector<std::optional<WordForms>> declined; // per word; none for a word left as typed
    Gender shown = Gender::None;                    // the gender the name shows
    std::size_t shownBy = 0;                        // the word that shows it
};

// A modifier before the noun: an adjective, or a possessive whose noun confirms it.
std::optional<Adjective> ModifierBefore(const std::vector<Word>& words, std::size_t i)
{
    const std::size_t next = NextWord(words, i);
    if (next >= words.size() || words[next].lower.empty())
        return std::nullopt;
    const Text nextWord = words[next].lower;
    if (const auto adjective = AdjectiveOf(words[i].lower))
        return Agrees(adjective->agreement, nextWord) ? adjective : std::nullopt;
    if (const auto possessive = PossessiveOf(words[i].lower)) {
        const bool nextIsLast = NextWord(words, next) >= words.size();
        if (PossessiveAgrees(possessive->agreement, nextWord, nextIsLast))
            return possessive;
    }
    return std::nullopt;
}

// An adjective after the noun that agrees with it in the nominative ("озеро Светлое"). A word
// in -ой must end the name: "замок Снежной королевы" goes on with a tail.
std::optional<Adjective> ModifierAfter(const std::vector<Word>& words, std::size_t i,
                                       Gender nounGender)
{
    const Text word = words[i].lower;
    const std::string folded = FoldYo(word);
    if (word.empty() || NounAdjectives().count(folded) || NotAdjectivesAfterNoun().count(folded))
        return std::nullopt;
    const auto adjective = AdjectiveOf(word);
    if (!adjective || adjective->kind != AdjectiveKind::Plain)
        return std::nullopt;
    if (EndsWith(word, "ой") && NextWord(words, i) < words.size())
        return std::nullopt;
    if (EndsWith(word, "ий") &&
        LooksLikeNounInIe(std::string(word.substr(0, word.size() - 4)) + "ие"))
        return std::nullopt; // "зал собраний"
    if (GenderOf(adjective->agreement) != nounGender)
        return std::nullopt;
    return adjective;
}

std::optional<ReadName> Read(const std::string& nominative, Gender gender)
{
    ReadName name;
    name.words = SplitWords(nominative);
    const std::vector<Word>& words = name.words;
    name.declined.resize(words.size());

    // The adjectives before the noun and the noun; adjectives show the noun's gender and number,
    // which then outweigh the door's buttons.
    std::size_t noun = words.size();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& lower = words[i].lower;
        if (lower.empty())
            continue; // left as typed
        if (NounAdjectives().count(FoldYo(lower))) {
            noun = i;
            break;
        }
        const auto modifier = ModifierBefore(words, i);
        if (!modifier) {
            noun = i;
            break;
        }
        name.declined[i] = DeclineAdjective(lower, *modifier);
        gender = GenderOf(modifier->agreement);
        name.shown = gender;
        name.shownBy = i;
    }
    if (noun == words.size())
        return std::nullopt;

    const std::string& head = words[noun].lower;
    const auto asAdjective = AdjectiveOf(head);
    Gender nounGender = gender; // the gender its forms took
    bool nounShows = true;      // whether the noun alone shows it
    if (asAdjective && !EndsWith(head, "ой")) {
        name.declined[noun] = DeclineAdjective(head, *asAdjective);
        nounGender = GenderOf(asAdjective->agreement);
    } else if (const auto nounForms = DeclineNoun(head, gender)) {
        name.declined[noun] = *nounForms;
        const Text last = LetterFromEnd(head, 0);
        nounGender = KnownGender(head);
        if (nounGender == Gender::None) {
            nounShows = false;
            if (OneOf(last, "ая"))
                nounGender = gender == Gender::Plural ? Gender::Plural : Gender::Feminine;
            else if (last == "ь")
                nounGender = gender == Gender::Masculine ? Gender::Masculine : Gender::Feminine;
            else
                nounGender = gender;
        }
    } else {
        return std::nullopt;
    }
    if (nounShows) {
        name.shown = nounGender;
        name.shownBy = noun;
    }

    // Adjectives after the noun that agree with it; whatever follows them is a tail.
    for (std::size_t i = NextWord(words, noun); i < words.size(); i = NextWord(words, i)) {
        const auto adjective = ModifierAfter(words, i, nounGender);
        if (!adjective)
            break;
        name.declined[i] = DeclineAdjective(words[i].lower, *adjective);
    }
    return name;
}

} // namespace

bool DeclineByRules(CaseForms& forms, Gender gender)
{
    const std::optional<ReadName> name = Read(forms.nominative, gender);
    if (!name)
        return false;
    std::array<std::string*, kCases> targets = {&forms.genitive, &forms.dative, &forms.accusative,
                                                &forms.instrumental, &forms.prepositional};
    for (std::size_t c = 0; c < kCases; ++c) {
        std::string form;
        for (std::size_t i = 0; i < name->words.size(); ++i) {
            if (i > 0)
                form += ' ';
            const Word& word = name->words[i];
            form += name->declined[i] ? Apply(word.typed, (*name->declined[i])[c]) : word.typed;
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

Gender GenderShownByName(const std::string& nominative, std::string* word)
{
    const std::optional<ReadName> name = Read(nominative, Gender::None);
    if (!name || name->shown == Gender::None)
        return Gender::None;
    if (word)
        *word = name->words[name->shownBy].typed;
    return name->shown;
}
