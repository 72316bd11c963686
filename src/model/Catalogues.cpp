// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Catalogues.h"

#include "model/Cp1251.h"

#include <cstddef>
#include <initializer_list>

namespace
{

// The tables are written as UTF-8 for reading; the program works on Windows-1251 only.
Catalogue FromUtf8(std::initializer_list<const char*> utf8Entries)
{
    Catalogue entries;
    entries.reserve(utf8Entries.size());
    for (const char* entry : utf8Entries)
        entries.push_back(Cp1251FromUtf8(entry));
    return entries;
}

} // namespace

const Catalogue& ZoneCatalogue()
{
    // Not alphabetical, and never to be re-sorted: saved files refer to a zone by its position.
    static const Catalogue entries = FromUtf8({
        "default - неизвестно",
        "Hel_Mounting - горы \"Хэлдэрмор\"",
        "arena - арена",
        "arvest - город Арвест",
        "arvest_north - северная окрестность Арвеста",
        "arvest_school - школа Арвеста",
        "arvest_west - западная окрестность Арвеста",
        "astral - астрал",
        "hurric_forest - густой лес (Хуррик)",
        "kap_forest - дремучий лес (КАП)",
        "kap_tower - черная башня (КАП)",
        "kitoboycave - пещера Китобоя",
        "maingarden - сад",
        "mainhouse - дом",
        "north_seaside - побережье Северного моря",
        "oldworld - старый мир",
        "river_north - на север по реке",
        "river_south - на юг по реке",
        "runecircle - рунный круг",
        "thenn_house - дом Тхэнна",
        "traunhouse - дом Трауна",
        "waterfall - водопад",
        "mforest - волшебный лес",
        "attan_house - дом Аттана",
    });
    return entries;
}

const Catalogue& LocationTypeCatalogue()
{
    // The number in front of each caption is the game's own code for the type.
    static const Catalogue entries = FromUtf8({
        "0 - помещение",
        "1 - город",
        "2 - поле",
        "3 - лес",
        "4 - холмы",
        "5 - горы",
        "6 - пустыня",
        "7 - подземелье",
        "8 - вода (поверхность)",
        "9 - подземная вода (поверхность)",
        "10 - под водой",
        "11 - дно",
        "12 - в воздухе",
        "13 - освещенное помещение",
        "14 - открытое помещение",
    });
    return entries;
}

const Catalogue& TemplateCatalogue()
{
    // Entry 0 means "no template"; the others match TemplateFileName.
    static const Catalogue entries = FromUtf8({
        "",
        "Дом",
        "Дверь",
        "Север",
        "Юг",
        "Запад",
        "Восток",
    });
    return entries;
}

const Catalogue& MaterialCatalogue()
{
    // Entry m (1..8) owns MaterialKindList(m); entry 0 has no kinds.
    static const Catalogue entries = FromUtf8({
        "неизвестный материал",
        "дерево",
        "минерал",
        "металл",
        "глина",
        "стекло",
        "бумага",
        "ткань",
        "разное",
    });
    return entries;
}

const Catalogue& MaterialKindList(int material)
{
    static const std::vector<Catalogue> lists = {
        FromUtf8({
            "бальза",
            "бамбук",
            "береза",
            "дуб",
            "ель",
            "клен",
            "лиственница",
            "можжевельник",
            "ольха",
            "орех",
            "осина",
            "пробковое дерево",
            "сосна",
            "ясень",
        }),
        FromUtf8({
            "неизвестный камень",
            "алмаз",
            "базальт",
            "гипс",
            "гранит",
            "известняк",
            "изумруд",
            "кремень",
            "малахит",
            "мел",
            "мрамор",
            "обсидиан",
            "опал",
            "рубин",
            "топаз",
        }),
        FromUtf8({
            "алюминий",
            "бронза",
            "железо",
            "золото",
            "медь",
            "мифрил",
            "платина",
            "серебро",
            "сталь",
            "чугун",
        }),
        FromUtf8({
            "красная глина",
            "белая глина",
            "обожженная глина",
            "закаленная глина",
            "фаянс",
            "керамика",
            "фарфор",
        }),
        FromUtf8({
            "стекло",
            "непрозрачное стекло",
            "цветное стекло",
            "зеркальное стекло",
            "хрусталь",
        }),
        FromUtf8({
            "бумага",
            "береста",
            "папирус",
            "пергамент",
        }),
        FromUtf8({
            "выделанная кожа",
            "лен",
            "шерсть",
            "хлопок",
            "шелк",
            "кружево",
        }),
        FromUtf8({
            "воск",
            "жемчуг",
            "кость",
            "янтарь",
        }),
    };
    static const Catalogue none;
    if (material < 1 || static_cast<std::size_t>(material) > lists.size())
        return none;
    return lists[static_cast<std::size_t>(material - 1)];
}

const Catalogue& SideCatalogue()
{
    // Alphabetical, as the list shows it; the opposite-side table is indexed by this order.
    static const Catalogue entries = FromUtf8({
        "",
        "вверх",
        "вниз",
        "восток",
        "запад",
        "север",
        "северо-восток",
        "северо-запад",
        "юг",
        "юго-восток",
        "юго-запад",
    });
    return entries;
}

const Catalogue& PassStatusCatalogue()
{
    static const Catalogue entries = FromUtf8({
        "гость",
        "житель",
        "привилегированный житель",
        "строитель",
        "бог",
    });
    return entries;
}

const Catalogue& ActionCatalogue()
{
    static const Catalogue entries = FromUtf8({
        "идти и лететь",
        "только идти",
        "только лететь",
        "ничего",
    });
    return entries;
}

const Catalogue& RoomCatalogue()
{
    // Key padded with blanks to column 15 (one blank after a longer key), then the caption.
    // Kept in the order the sorted list shows: letter case ignored, a blank before "_" and
    // digits, "_" before letters.
    static const Catalogue entries = FromUtf8({
        "arena_001      арена",
        "arena_002      арена",
        "arena_003      арена",
        "arena_004      трибуны арены",
        "astral_temple1 вход в храм",
        "astral_temple2 астральный храм",
        "attan_hall     покои Аттана",
        "attan_room     комната Аттана",
        "bath1          баня",
        "bath2          предбанник",
        "bath3          парилка",
        "book_1         книжная лавка",
        "bridge         мост",
        "c_forest       дремучий лес",
        "cabinet        кабинет",
        "cellar         погреб",
        "city_kladb_1   городское кладбище",
        "city_kladb_dor дорога на кладбище",
        "coast          берег",
        "corr1          коридор",
        "corr2          коридор",
        "corr3          коридор",
        "costwood       прибрежный лес",
        "deep           глубина",
        "dor_burelom    бурелом",
        "dor_canyon     каньон",
        "dor_corr       коридор",
        "dor_hall       зал",
        "dor_jungl1     джунгли",
        "dor_jungl2     джунгли",
        "dor_ledge1     уступ",
        "dor_ledge2     уступ",
        "dor_les1       лес",
        "dor_les2       лес",
        "dor_les3       лес",
        "dor_les4       лес",
        "dor_lowerbief  нижний бьеф",
        "dor_obr1       обрыв",
        "dor_obr2       обрыв",
        "dor_ovrag      овраг",
        "dor_waterfall  водопад",
        "east_st_1      восточная улица",
        "east_st_2      восточная улица",
        "eldar_room     комната Эльдара",
        "exit           неизвестное пространство",
        "ForestTempleCorridor коридор",
        "ForestTempleHall зал",
        "garden1        сад",
        "garden2-veg    огород",
        "garden3        сад",
        "garden4        сад",
        "garden5        сад",
        "garden6        беседка",
        "garden7        пруд",
        "glade2         поляна",
        "grot           грот",
        "hall2          зал",
        "Helmount1      горы",
        "Helmount2      горы",
        "Helmount3      горный перевал",
        "HelMountAir1   над горами",
        "holm           холм",
        "Hur_For1       густой лес",
        "Hur_For2       густой лес",
        "Hur_For3       густой лес",
        "Hur_For4       густой лес",
        "Hur_For5       густой лес",
        "HurForCen      сердце леса",
        "HurForOnly     лесная глушь",
        "HurForOnly1    лесная глушь",
        "HurForOnly2    лесная глушь",
        "HurForOnly3    лесная глушь",
        "HurIsle        остров",
        "hurpol         поляна",
        "hurric         опушка",
        "hurric_room    покои Хуррика",
        "hurrsecret     тайная тропа",
        "hurtree        дупло",
        "HurZl          мрачная чаща",
        "HurZlNext      за чащей",
        "kap_1          черная башня",
        "kap_2          второй этаж",
        "kap_3          третий этаж",
        "kap_sklad      склад",
        "kap_sleep      спальня",
        "kit_chaft1     шахта",
        "kit_chaft2     шахта",
        "kit_hole1      нора",
        "kit_hole2      нора",
        "kit_hole3      нора",
        "kit_hole4      нора",
        "kit_hole5      нора",
        "kitchen        кухня",
        "kitoboy_room   комната Китобоя",
        "kitoboycave    пещера Китобоя",
        "kl1            кладовая",
        "kl2            кладовая",
        "kl3            кладовая",
        "kl4            кладовая",
        "kl5            кладовая",
        "library        библиотека",
        "lumbermill_1   лесопилка",
        "lumbermill_2   склад досок",
        "Lunahome       прихожая",
        "Lunahomecom    гостиная",
        "LunaHomeWork   мастерская",
        "Lunamarsh      болото",
        "LunaRoom       комната Луны",
        "main           главный зал",
        "mentor         учебный класс",
        "mer_kor        коридор мэрии",
        "mesto1         место сбора",
        "nemir1         пустошь",
        "north_st_1     северная улица",
        "north_st_2     северная улица",
        "ozero          озеро",
        "pek_podv       подвал пекарни",
        "publichall     общий зал",
        "RazAstral      астрал",
        "RazAstralF1    астральное поле",
        "RazAstralF2    астральное поле",
        "RazAstralF3    астральное поле",
        "RazAstralF4    астральное поле",
        "RazAstralF5    астральное поле",
        "RazAstralPol   астральная поляна",
        "river1         берег реки",
        "river2-isle    остров на реке",
        "river3         берег реки",
        "river4         брод",
        "river5         устье реки",
        "road_1         дорога",
        "road_2         дорога",
        "road_3         развилка",
        "runecircle     рунный круг",
        "school_1       школа",
        "school_2       класс",
        "school_3       класс",
        "school_4       класс",
        "school_5       библиотека школы",
        "school_6       двор школы",
        "school_7       спортивный зал",
        "shal           шалаш",
        "south_st_1     южная улица",
        "south_st_2     южная улица",
        "Spider_Home    паучье логово",
        "stall          конюшня",
        "start          нексус",
        "telega         телега",
        "terrar_1       террариум",
        "terrar_2       террариум",
        "terrar_3       террариум",
        "terrar_4       террариум",
        "test           тестовая комната",
        "thenn_1        прихожая",
        "thenn_2        гостиная",
        "thenn_3        чердак",
        "thenn_room     комната Тхэнна",
        "tia_1          чайная",
        "tia_2          чайный сад",
        "town_bash      башня",
        "town_bash_d    подвал",
        "town_cen       площадь",
        "town_fon       фонтан",
        "town_mer       мэрия",
        "town_mus       музей",
        "town_patharena дорога на арену",
        "town_pek       пекарня",
        "town_sad_1     городской сад",
        "town_sleep     гостиница",
        "town_sleep2    номер гостиницы",
        "town_tavern    таверна",
        "town_tir       тир",
        "traun_area     двор",
        "traun_cabinet  кабинет",
        "traun_guest    гостевая",
        "traun_podval   подвал",
        "traun_room     покои Трауна",
        "truba          труба",
        "w_s_per_1      переулок",
        "west_st_1      западная улица",
        "west_st_2      западная улица",
    });
    return entries;
}

bool HasEntry(const Catalogue& catalogue, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < catalogue.size();
}

const std::string& EntryText(const Catalogue& catalogue, int index)
{
    static const std::string empty;
    return HasEntry(catalogue, index) ? catalogue[static_cast<std::size_t>(index)] : empty;
}

int FindEntryByPrefix(const Catalogue& catalogue, const std::string& prefix)
{
    // Every entry starts with the empty text, but an empty prefix must pick nothing.
    if (prefix.empty())
        return -1;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (StartsWithIgnoringCase(catalogue[i], prefix))
            return static_cast<int>(i);
    }
    return -1;
}

const char* TemplateFileName(int templateIndex)
{
    static const char* const names[] = {"",          "House.ini", "Door.ini", "North.ini",
                                        "South.ini", "West.ini",  "East.ini"};
    if (templateIndex < 1 || templateIndex > 6)
        return "";
    return names[templateIndex];
}
