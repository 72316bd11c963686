// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/DoorTemplates.h"

#include "files/DoorKeys.h"
#include "files/IniFile.h"
#include "files/IntegerValue.h"
#include "model/Catalogues.h"
#include "model/Cp1251.h"
#include "wizard/WizardModel.h"

#include <QDir>
#include <QFileInfo>

namespace
{

constexpr std::string_view kSection = "Door";

struct NameKey {
    const char* key;
    Field field;
};
constexpr NameKey kNameKeys[] = {
    {"name0", Field::Nominative}, {"name1", Field::Genitive},     {"name2", Field::Dative},
    {"name3", Field::Accusative}, {"name4", Field::Instrumental}, {"name5", Field::Prepositional},
};

struct ListKey {
    const char* key;
    Field field;
};

// One load: each key is read with the field's current value as its default, so a missing key
// leaves the field as it is, and applied at once, before the next key is read.
class TemplateLoad
{
public:
    TemplateLoad(WizardModel& model, Page door, const QString& path)
        : model_(model), door_(door), ini_(path)
    {
    }

    void text(const char* key, Field field)
    {
        model_.setText(door_, field, ini_.readString(kSection, key, model_.text(door_, field)));
    }

    // A list key: false, with the message set, when the value is no integer.
    bool list(const char* key, Field field)
    {
        const std::string value =
            ini_.readString(kSection, key, std::to_string(model_.listIndex(door_, field)));
        const std::optional<int> index = ParseIntegerValue(value);
        if (!index) {
            error = QStringLiteral("'%1' is not a valid integer value").arg(FromCp1251(value));
            return false;
        }
        model_.setListIndex(door_, field, *index);
        return true;
    }

    // A flag is set exactly when its value is "1"; a missing key reads as "0".
    void flag(const char* key, Field field)
    {
        model_.setFlag(door_, field, ini_.readString(kSection, key, "0") == "1");
    }

    void gender()
    {
        model_.setGender(door_, Gender::None);
        const std::string value = ini_.readString(kSection, "sex", "0");
        const char* names[] = {"0", "1", "2", "3"};
        for (int g = 0; g < 4; ++g) {
            if (value == names[g])
                model_.setGender(door_, static_cast<Gender>(g));
        }
    }

    std::optional<QString> error;

private:
    WizardModel& model_;
    Page door_;
    IniFile ini_;
};

} // namespace

QString TemplateFolder(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("Standart_Templates"));
}

std::optional<QString> LoadDoorTemplate(WizardModel& model, Page door, int index,
                                        const QString& programFolder)
{
    const char* fileName = TemplateFileName(index);
    if (!*fileName)
        return std::nullopt;
    const QString path =
        QDir(TemplateFolder(programFolder)).filePath(QString::fromLatin1(fileName));
    if (!QFileInfo(path).isFile())
        return std::nullopt; // a missing preset is no error

    TemplateLoad load(model, door, path);
    // The nominative comes first: its reaction derives the forms and the short description,
    // which the file's own keys then replace where it has them.
    for (const NameKey& name : kNameKeys)
        load.text(name.key, name.field);
    load.gender();
    load.text("desc", Field::ShortDescription);
    if (!load.list("mat1", Field::Material))
        return load.error;
    model.RefillMaterialKinds(door); // setting a list from code runs no reaction
    if (!load.list("mat2", Field::MaterialKind))
        return load.error;
    load.text("weight", Field::Weight);
    load.text("volume", Field::Volume);
    load.flag("open", Field::CanOpen);
    load.flag("password", Field::HasLock); // the password's text itself is never loaded
    load.flag("napr", Field::Directional);
    for (const ListKey& list : {ListKey{"side", Field::Side}, ListKey{"status", Field::PassStatus},
                                ListKey{"deistv", Field::Actions}}) {
        if (!load.list(list.key, list.field))
            return load.error;
    }
    load.text("tpl1", Field::EntryTemplate);
    load.text("tpl2", Field::ExitTemplate);
    load.text("tpl3", Field::FlyInTemplate);
    load.text("tpl4", Field::FlyOutTemplate);
    return std::nullopt;
}

std::optional<QString> SaveDoorTemplate(const WizardModel& model, Page door, const QString& path)
{
    IniFile ini(path);
    WriteDoorKeys(ini, kSection, model.door(door), false);
    return FlushOrFail(ini);
}
