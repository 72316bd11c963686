// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormControls.h"

#include "model/FieldTable.h"
#include "model/Gender.h"
#include "model/ResultKind.h"
#include "ui_Unit1.h"

#include <array>
#include <cassert>

// Translates the form's numbered widgets into a list of page, field and control, and gives the
// radio buttons the values they stand for. Each row names a field's widgets without their pages;
// the loop then asks the field table on which pages the field stands and hands the widgets out in
// that order. Row and field table must therefore agree: a change to a field's pages needs a
// matching change to its row. The pointers are borrowed, and the widgets still belong to the form.
FormControls ControlsOf(const Ui::TForm1& f)
{
    // The controls of each field, one for each page the field stands on, in page order; which
    // pages those are, the field table says.
    struct Row {
        Field field;
        // Room for three pages at most; places a row leaves out are null, which the assert below
        // relies on.
        std::array<QWidget*, 3> widgets;
    };
    // The widget numbers do not always follow the rows: on the first page the accusative is Edit6,
    // the instrumental Edit7 and the prepositional Edit5.
    const Row rows[] = {
        {Field::Id, {f.Edit1}},
        {Field::Nominative, {f.Edit2, f.Edit8, f.Edit23}},
        {Field::Genitive, {f.Edit3, f.Edit9, f.Edit24}},
        {Field::Dative, {f.Edit4, f.Edit10, f.Edit25}},
        {Field::Accusative, {f.Edit6, f.Edit11, f.Edit26}},
        {Field::Instrumental, {f.Edit7, f.Edit12, f.Edit27}},
        {Field::Prepositional, {f.Edit5, f.Edit13, f.Edit28}},
        {Field::Zone, {f.ComboBox1}},
        {Field::LocationType, {f.ComboBox2}},
        {Field::AutoCases, {f.CheckBox7}},
        {Field::TemplateChoice, {f.ComboBox3, f.ComboBox11}},
        {Field::Gender, {f.GroupBox1, f.GroupBox3}},
        {Field::FullDescription, {f.Memo2, f.Memo3}},
        {Field::ShortDescription, {f.Edit14, f.Edit29}},
        {Field::Material, {f.ComboBox4, f.ComboBox12}},
        {Field::MaterialKind, {f.ComboBox5, f.ComboBox13}},
        {Field::Weight, {f.Edit15, f.Edit30}},
        {Field::Volume, {f.Edit16, f.Edit31}},
        {Field::CanOpen, {f.CheckBox1, f.CheckBox4}},
        {Field::HasLock, {f.CheckBox2, f.CheckBox5}},
        {Field::LockPassword, {f.Edit17, f.Edit32}},
        {Field::FromRoom, {f.ComboBox6, f.ComboBox14}},
        {Field::ToRoom, {f.ComboBox7, f.ComboBox15}},
        {Field::DoorCode, {f.Edit18, f.Edit33}},
        {Field::Directional, {f.CheckBox3, f.CheckBox6}},
        {Field::Side, {f.ComboBox8, f.ComboBox16}},
        {Field::PassStatus, {f.ComboBox9, f.ComboBox17}},
        {Field::Actions, {f.ComboBox10, f.ComboBox18}},
        {Field::EntryTemplate, {f.Edit19, f.Edit34}},
        {Field::ExitTemplate, {f.Edit20, f.Edit35}},
        {Field::FlyInTemplate, {f.Edit21, f.Edit36}},
        {Field::FlyOutTemplate, {f.Edit22, f.Edit37}},
        {Field::ResultKind, {f.GroupBox5}},
        {Field::CommandScript, {f.Memo1}},
        {Field::StatusLine, {f.Label53}},
    };
    // A field added to the table without a row here stops the build. Only the number is compared,
    // so a field listed twice in place of another would pass.
    static_assert(sizeof(rows) / sizeof(rows[0]) == kFieldCount, "every field has its controls");
    FormControls form;
    for (const Row& row : rows) {
        std::size_t next = 0;
        // The pages must be walked in the order the rows are written in. For a field on the two
        // door pages alone, Location leaves next at 0, DoorIn takes widget 0 and DoorOut widget 1.
        for (Page page : {Page::Location, Page::DoorIn, Page::DoorOut, Page::Result}) {
            if (StandsOn(FieldInfoOf(row.field), page)) {
                // Fails in a debug build when the table puts the field on more pages than its row
                // has widgets; the bound is tested first, so the index stays in range.
                assert(next < row.widgets.size() && row.widgets[next]);
                form.controls.push_back({page, row.field, row.widgets[next++]});
            }
        }
    }
    // Box, button and the value used as the button's id. Both gender boxes repeat the same four
    // values, so an id is unique within its box only. The boxes are the same widgets the Gender
    // and ResultKind rows name.
    form.buttons = {
        {f.GroupBox1, f.RadioButton1, static_cast<int>(Gender::Masculine)},
        {f.GroupBox1, f.RadioButton2, static_cast<int>(Gender::Feminine)},
        {f.GroupBox1, f.RadioButton3, static_cast<int>(Gender::Neuter)},
        {f.GroupBox1, f.RadioButton4, static_cast<int>(Gender::Plural)},
        {f.GroupBox3, f.RadioButton5, static_cast<int>(Gender::Masculine)},
        {f.GroupBox3, f.RadioButton6, static_cast<int>(Gender::Feminine)},
        {f.GroupBox3, f.RadioButton7, static_cast<int>(Gender::Neuter)},
        {f.GroupBox3, f.RadioButton8, static_cast<int>(Gender::Plural)},
        {f.GroupBox5, f.RadioButton9, static_cast<int>(ResultKind::LocationAndBothDoors)},
        {f.GroupBox5, f.RadioButton10, static_cast<int>(ResultKind::LocationOnly)},
        {f.GroupBox5, f.RadioButton11, static_cast<int>(ResultKind::BothDoorsOnly)},
        {f.GroupBox5, f.RadioButton12, static_cast<int>(ResultKind::DoorInOnly)},
        {f.GroupBox5, f.RadioButton13, static_cast<int>(ResultKind::DoorOutOnly)},
    };
    return form;
}
