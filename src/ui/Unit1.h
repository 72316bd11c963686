// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/FileError.h"
#include "ui/Dialogs.h"
#include "wizard/WizardModel.h"

#include <QWidget>
#include <memory>

namespace Ui
{
class TForm1;
}
class FieldBinding;
class FileDrops;
class FindingsList;
class IniFile;
class KeyboardAndFocus;
class ProjectSession;
class RecentProjects;
class ResultActions;
class ResultMarks;
class ResultPageLayout;
class WindowCommands;
class WindowPrompts;

// The wizard's one window: its named handlers and its file actions. The fields are bound to the
// controls by FieldBinding, the keys and the focus kept by KeyboardAndFocus; the model runs the
// fields' reactions itself, and the handlers of lists and boxes below call them for code that
// needs them.
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // `dialogs` answers the file dialogs and questions and shows errors; the real ones by default.
    // `programFolder` is the folder of the running program unless given (tests give a copy).
    explicit TForm1(std::unique_ptr<Dialogs> dialogs = nullptr, QWidget* parent = nullptr,
                    const QString& programFolder = QString());
    ~TForm1() override;

    const WizardModel& model() const { return model_; }
    WizardModel& model() { return model_; }

    // The project's life: open, new, saves, the unsaved-edits question, the recovery copy.
    ProjectSession& session() { return *session_; }

    // Opens a project file: the fields are filled from it and the location page is shown; a file
    // that cannot be opened changes nothing and is named in the error box. Edits not yet saved in
    // a project are offered for saving first; cancelling that keeps everything as it is.
    void OpenProject(const QString& path);
    // Every field back to its start-up value, as opening does before it reads a file, after the
    // same offer; the location page is shown.
    void NewProject();
    // Offers the input a stopped run left behind, at start-up.
    void OfferRecovery();
    // The next location of the zone, its door in leading from the location on the pages (see
    // StartNextLocation), after the same offer as a new project; the location page is shown.
    void NextLocation();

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
    void Button11Click();
    void Button12Click();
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
    void CheckBox8Click();    // the declension mode, remembered across runs
    void CheckBox9Click();    // the same door on both sides, remembered for the next start
    void RadioButton1Click(); // the door in's gender
    void RadioButton5Click(); // the door out's gender
    void Memo2Enter();
    void Memo2Exit();
    void Memo3Enter();
    void Memo3Exit();
    void RadioButton9Click();

protected:
    // Closing asks about unsaved edits; a cancelled or failed save keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void restoreDeclensionMode();
    void connectHandlers();

    void showPage(int index);
    void loadTemplate(Page door, int index);
    void loadTemplateFile(Page door, const IniFile& ini);
    void connectSession();
    // The title names the project file and marks unsaved edits.
    void showTitle();
    void showError(const FileError& error);

    std::unique_ptr<Ui::TForm1> ui;
    std::unique_ptr<Dialogs> dialogs_;
    WizardModel model_;
    QString programFolder_;
    std::unique_ptr<WindowPrompts> prompts_;
    std::unique_ptr<ProjectSession> session_;
    std::unique_ptr<RecentProjects> recent_;
    // Everything through which the controls and the model reach the members above. Declared
    // after them, these go first, and every connection, filter and hook into the members goes
    // with them; the controls themselves outlive this class (they go with the QWidget base) and
    // then find nothing of it to call.
    std::unique_ptr<FieldBinding> binding_;
    std::unique_ptr<KeyboardAndFocus> keys_;
    std::unique_ptr<FileDrops> drops_;
    std::unique_ptr<ResultMarks> marks_;
    std::unique_ptr<ResultActions> resultActions_;
    std::unique_ptr<ResultPageLayout> resultLayout_;
    std::unique_ptr<FindingsList> findings_;
    std::unique_ptr<WindowCommands> commands_;
    QObject handlers_; // the context of the handlers' connections, the model's included
};
