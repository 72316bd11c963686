// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/FieldTable.h"
#include "ui/FormControls.h"
#include "wizard/WizardModel.h"

#include <QObject>
#include <array>
#include <map>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QStringListModel;
class QWidget;
class TComboBox;

// The fields of the wizard bound to the window's controls, both ways: every change the model
// announces is mirrored into its control, and every edit the user makes is passed to the model's
// entry points, so that the field's reaction runs for the user as it does for code. How a control
// shows its field follows from the field table; every value reaches a control through mirror().
//
// The binding's connections (to the model and to the controls) end with it; the window holds it
// so that it goes before the model and the controls.
class FieldBinding : public QObject
{
    Q_OBJECT

public:
    // Binds the form's controls; the lists' entries are owned by `window`, as the lists are.
    FieldBinding(WizardModel& model, const FormControls& form, QWidget* window);

    // The radio buttons of a one-of field, each with the value it stands for as its id.
    QButtonGroup* buttons(Page page, Field field) const;

    // The control that shows a field on a page (for a one-of field, its group); nullptr for none.
    QWidget* control(Page page, Field field) const;

    // Shows what the model holds in every control.
    void mirrorAll();

private:
    struct Control {
        QWidget* widget = nullptr;
        QButtonGroup* buttons = nullptr; // one-of fields
    };
    static std::size_t slot(Page page, Field field);

    void fillLists(QWidget* window);
    void showRoomList(); // the model's room list in the four room boxes
    void bind(const FormControls& form, const FormControls::Control& shown);
    void passEditsOf(Page page, Field field);

    // Model -> controls.
    void mirror(Page page, Field field);
    void mirrorLineEdit(QLineEdit* edit, const std::string& text);
    void mirrorLines(QPlainTextEdit* memo, Page page, Field field);
    void mirrorOneOf(QButtonGroup* group, int chosen);
    void mirrorList(QComboBox* box, Page page, Field field);

    // Controls -> model.
    void passLineEdit(QLineEdit* edit, Page page, Field field);
    void passLines(QPlainTextEdit* memo, Page page, Field field);
    void passPick(QComboBox* box, Page page, Field field);
    void passTyping(TComboBox* box, Page page, Field field, const QString& text);
    void showCompletion(QLineEdit* edit, const std::string& typed, int typedLength);
    void passPrefix(QComboBox* box, Page page, Field field, const QString& prefix);

    WizardModel& model_;
    std::array<Control, 4 * kFieldCount> controls_{};
    std::map<Page, int> shownKindList_;
    QStringListModel* roomEntries_ = nullptr; // shared by the four room boxes
};
