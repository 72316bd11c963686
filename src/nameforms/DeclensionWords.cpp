// SPDX-License-Identifier: GPL-3.0-or-later
#include "nameforms/DeclensionWords.h"

// Each list says above it what it is for. Add a word by typing it into its list in lower case;
// nothing else needs to change.

namespace DeclensionWords
{

// Borrowed nouns that never change: every case form is the name itself.
std::string_view IndeclinableNouns()
{
    return "кафе депо фойе ателье шоссе плато кино метро бюро казино пальто купе кабаре шале "
           "бистро радио ранчо рандеву кашне пюре такси жюри меню рагу интервью турне варьете "
           "трюмо бунгало лобби хобби портмоне бра эскимо кимоно танго";
}

// Nouns whose forms no rule gives (fleeting vowels, stressed endings, irregular stems), one a line:
// the nominative, then the genitive, dative, accusative, instrumental and prepositional. Their
// gender follows from the forms, so no door's button changes them.
std::string_view IrregularNouns()
{
    return "камень камня камню камень камнем камне\n"
           "пень пня пню пень пнём пне\n"
           "день дня дню день днём дне\n"
           "корень корня корню корень корнем корне\n"
           "ремень ремня ремню ремень ремнём ремне\n"
           "кремень кремня кремню кремень кремнём кремне\n"
           "плетень плетня плетню плетень плетнём плетне\n"
           "ставень ставня ставню ставень ставнем ставне\n"
           "ливень ливня ливню ливень ливнем ливне\n"
           "стержень стержня стержню стержень стержнем стержне\n"
           "перстень перстня перстню перстень перстнем перстне\n"
           "огонь огня огню огонь огнём огне\n"
           "путь пути пути путь путём пути\n"
           "угол угла углу угол углом угле\n"
           "уголь угля углю уголь углём угле\n"
           "узел узла узлу узел узлом узле\n"
           "котёл котла котлу котёл котлом котле\n"
           "пепел пепла пеплу пепел пеплом пепле\n"
           "ветер ветра ветру ветер ветром ветре\n"
           "шатёр шатра шатру шатёр шатром шатре\n"
           "ковёр ковра ковру ковёр ковром ковре\n"
           "костёр костра костру костёр костром костре\n"
           "ров рва рву ров рвом рве\n"
           "мох мха мху мох мхом мхе\n"
           "лёд льда льду лёд льдом льде\n"
           "лоб лба лбу лоб лбом лбе\n"
           "сон сна сну сон сном сне\n"
           "ручей ручья ручью ручей ручьём ручье\n"
           "улей улья улью улей ульем улье\n"
           "муравей муравья муравью муравей муравьём муравье\n"
           "колодец колодца колодцу колодец колодцем колодце\n"
           "месяц месяца месяцу месяц месяцем месяце\n"
           "плац плаца плацу плац плацем плаце\n"
           "пляж пляжа пляжу пляж пляжем пляже\n"
           "мать матери матери мать матерью матери\n"
           "церковь церкви церкви церковь церковью церкви\n"
           "дочь дочери дочери дочь дочерью дочери\n"
           "любовь любви любви любовь любовью любви\n"
           "ложь лжи лжи ложь ложью лжи\n"
           "рожь ржи ржи рожь рожью ржи\n"
           "земля земли земле землю землёй земле\n"
           "семья семьи семье семью семьёй семье\n"
           "скамья скамьи скамье скамью скамьёй скамье\n"
           "ладья ладьи ладье ладью ладьёй ладье\n"
           "петля петли петле петлю петлёй петле\n"
           "заря зари заре зарю зарёй заре\n"
           "западня западни западне западню западнёй западне\n"
           "колея колеи колее колею колеёй колее\n"
           "струя струи струе струю струёй струе\n"
           "свеча свечи свече свечу свечой свече\n"
           "каланча каланчи каланче каланчу каланчой каланче\n"
           "межа межи меже межу межой меже\n"
           "душа души душе душу душой душе";
}

// The gender of nouns whose ending leaves it open (-ь above all, -а and -я, which may be plural),
// and of the words builders use most, one group a line. A noun's own gender outweighs a door's
// "Род" buttons, and a door whose button says otherwise is warned about. A noun that looks like a
// possessive adjective ("остров", "долина") is no adjective once it stands here.
const std::vector<NounGroup>& NounGenders()
{
    static const std::vector<NounGroup> groups = {
        // Doors, hatches and what closes a passage.
        {Gender::Feminine, "дверь дверца калитка заслонка решётка створка штора занавеска завеса "
                           "занавесь перегородка задвижка крышка плита ставня щеколда портьера"},
        {Gender::Masculine, "люк лаз проём засов занавес полог затвор шлюз портал вход выход"},
        // Gates.
        {Gender::Plural, "ворота врата"},
        {Gender::Feminine, "арка застава"},
        // Passages, ways, crossings.
        {Gender::Masculine, "проход коридор тоннель туннель переход ход спуск подъём тупик трап "
                            "порог подкоп лабиринт мост брод тракт перевал"},
        {Gender::Feminine, "щель брешь ступень тропа тропинка тропка дорога лестница галерея "
                           "анфилада нора шахта штольня аллея улица переправа гать площадь "
                           "пристань гавань верфь"},
        // Rooms and the buildings around them.
        {Gender::Feminine, "комната зала кухня спальня кладовка келья палата горница светлица "
                           "темница камера библиотека часовня молельня купальня мансарда каморка "
                           "опочивальня кузня кузница башня изба хижина усадьба мельница таверна "
                           "корчма харчевня гостиница крепость цитадель обитель клеть печь "
                           "купель"},
        {Gender::Masculine, "зал чулан погреб подвал чердак кабинет склад холл вестибюль тамбур "
                            "альков притвор амбар сарай хлев овин загон двор замок дворец храм "
                            "дом терем чертог трактир острог форт склеп лагерь отель госпиталь "
                            "камин городище"},
        {Gender::Plural, "палаты покои хоромы сени руины развалины катакомбы трущобы задворки"},
        // Landscape.
        {Gender::Feminine, "степь топь падь гладь даль ширь высь синь глубь зыбь рябь глушь "
                           "пустошь мель отмель заводь осыпь насыпь пропасть тень сень твердь "
                           "грань гарь хмарь марь глухомань прорубь полынь чаща пещера гора "
                           "скала круча трясина лощина балка река речка роща поляна опушка "
                           "долина равнина вершина низина пучина стремнина ложбина теснина "
                           "плотина пустыня бездна берлога полынья тайга пашня нива дубрава "
                           "метель"},
        {Gender::Masculine, "лес бор луг лог дол яр овраг холм утёс берег остров залив пруд "
                            "родник источник водопад склон курган плёс омут вал кров покров "
                            "вихрь тополь"},
        {Gender::Neuter, "логово дерево зарево марево"},
        {Gender::Plural, "недра"},
        // Beings and things that name places or stand in them.
        {Gender::Masculine, "зверь гость медведь олень тюлень лебедь голубь якорь шпиль тюль "
                            "пароль рояль портфель кабель ансамбль шампунь бордель магазин "
                            "кувшин улов"},
        {Gender::Feminine, "постель пастель тварь голова основа подкова сова"},
        {Gender::Plural, "дрова уста чернила"},
    };
    return groups;
}

// Endings of nouns in -ь that are feminine whatever a door's button says, unless the noun stands
// in a list above ("гость", "путь"): after a hissing letter, and the endings below.
std::string_view FeminineSoftEndings()
{
    return "жь шь чь щь ть вь пь бь мь фь знь";
}

// Endings of nouns in -ь that are masculine unless the noun stands in a list above ("обитель").
std::string_view MasculineSoftEndings()
{
    return "тель арь ырь";
}

// Masculine nouns in -ь with the stressed instrumental "-ём" ("корабль", "фонарь").
std::string_view StressedSoftMasculine()
{
    return "корабль кремль хрусталь дождь гвоздь рубль руль конь король вождь царь фонарь "
           "алтарь янтарь монастырь пустырь словарь календарь букварь ковыль журавль";
}

// Genitive plurals no rule gives, in pairs: the nominative plural, then its genitive.
std::string_view PluralGenitives()
{
    return "башни башен  кухни кухонь  конюшни конюшен  земли земель  спальни спален  "
           "пашни пашен  сосны сосен  холмы холмов  леса лесов  луга лугов  сады садов  "
           "залы залов  мосты мостов  дома домов  острова островов  берега берегов  "
           "погреба погребов  подвалы подвалов  склады складов  дворы дворов  поля полей  "
           "моря морей  деревья деревьев  камни камней  пески песков  сундуки сундуков";
}

// Nouns in -ок and -ец whose vowel stays in the other forms ("восток", "востока").
std::string_view SteadyVowel()
{
    return "восток поток исток приток отток водосток урок порок пророк чеснок челнок игрок "
           "знаток курок кузнец жрец истец чтец льстец мудрец храбрец";
}

// Nouns in -ц whose ending is unstressed, so the instrumental is "-цем" ("зверинцем"), beside
// those with the endings of the next list; the others take the stressed "-цом" ("дворцом").
std::string_view UnstressedAfterTse()
{
    return "палец братец перец немец торговец младенец уроженец заяц";
}
std::string_view UnstressedAfterTseEndings()
{
    return "инец анец янец";
}

// Adjectives that serve as nouns: the rooms of a house above all.
std::string_view NounAdjectives()
{
    return "гостиная столовая кладовая прихожая мастерская оружейная прачечная набережная "
           "мостовая булочная закусочная пивная чайная котельная приёмная ванная уборная "
           "учительская детская передняя караульная парадная кондитерская";
}

// Stems of adjectives of the лисий type, which keep a soft sign in their other forms ("волчья",
// "медвежьего", "драконье"), beside the stems with the endings of the next list.
std::string_view SoftSignAdjectiveStems()
{
    return "волч лис медвеж птич дракон коз рыб быч овеч собач кошач заяч олен ворон лебяж бож "
           "баран кабан рыбач казач телят человеч пастуш враж";
}
std::string_view SoftSignAdjectiveStemEndings()
{
    return "ич";
}

// Adjectives after a hissing letter whose ending is stressed ("большая" as "большой").
std::string_view StressedHissingStems()
{
    return "больш чуж";
}

// Words in -ой after a noun that are no adjectives agreeing with it ("путь домой").
std::string_view NotAdjectivesAfterNoun()
{
    return "домой порой зимой весной стороной";
}

} // namespace DeclensionWords
