// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/Dialogs.h"
#include "ui/ListTyping.h"
#include "wizard/WizardModel.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Ui
{
class TForm1;
}
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The wizard's one window. It holds a WizardModel, mirrors every change of it into the controls,
// and passes the user's edits back through the model's entry points, so the model's reactions run
// for the user exactly as for code.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // `dialogs` answers the save dialog and shows errors; the real ones by default.
    explicit TForm1(std::unique_ptr<Dialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    const WizardModel& model() const { return model_; }
    WizardModel& model() { return model_; }

    // Opens a project file: the fields are filled from it and the location page is shown; a file
    // that cannot be opened changes nothing and is named in the error box.
    void OpenProject(const QString& path);

    // Handlers, named after the control and event that fire them.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Edit2Change();
    void Edit8Change();
    void Edit23Change();
    void ComboBox3Change();
    void ComboBox11Change();
    void ComboBox4Change();
    void ComboBox12Change();
    void ComboBox6Change(); // both room lists of the door in
    void CheckBox2Click();
    void CheckBox5Click();
    void Memo2Enter();
    void Memo2Exit();
    void Memo3Enter();
    void Memo3Exit();
    void RadioButton9Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        QWidget* widget;
        Page page;
        Field field;
    };

    void FormCreate();
    void bindControls();
    void fillLists();
    void bind(QWidget* widget, Page page, Field field);
    const Binding* bindingOf(const QObject* widget) const;

    // A changed field's reaction: its control's named handler.
    bool react(Page page, Field field); // false: no named handler, the model reacts itself

    // Model -> controls.
    void mirror(Page page, Field field);
    void mirrorAll();
    void mirrorLineEdit(QLineEdit* edit, const std::string& text);
    void mirrorList(QComboBox* box, Page page, Field field);

    // Controls -> model.
    void passLineEdit(QLineEdit* edit);
    void passPlainText(QPlainTextEdit* memo);
    void passFlag(QAbstractButton* box);
    void passGender(QRadioButton* button);
    void passPick(QComboBox* box);
    void passTyping(QComboBox* box, const QString& text);
    bool typeAhead(QComboBox* box, const QString& typed);

    void showPage(int index);
    QWidget* firstInTabOrder(QWidget* page) const;
    void forgetFocusLeftBehind(QWidget* left);
    QPushButton* defaultButton() const;
    void loadTemplate(Page door, int index);
    void loadTemplateFile(Page door, const QString& path);
    void saveWith(const std::function<std::optional<QString>(const QString&)>& save);
    void showError(const QString& message);

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<Dialogs> dialogs_;
    WizardModel model_;
    QString programFolder_;
    std::vector<Binding> bindings_;
    std::map<std::pair<Page, Field>, QWidget*> controlOf_;
    QHash<const QObject*, std::size_t> bindingIndex_;
    QHash<const QObject*, TypeAheadPrefix> typeAhead_;
    std::map<Page, int> shownKindList_;
    bool lastKeyDeleted_ = false;
};
