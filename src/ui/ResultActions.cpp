// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ResultActions.h"

#include "files/ScriptFile.h"
#include "model/Cp1251.h"
#include "session/FileFolders.h"
#include "session/ProjectNames.h"
#include "ui/KeyboardAndFocus.h"
#include "ui/PlainText.h"
#include "wizard/WizardModel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

// Runs the result page's actions: generating the script again, copying it and saving it. copy()
// and saveScript() share one path: bringUpToDate() settles a stale script, then the command box is
// read, and ClipboardBytes() gives the Windows-1251 bytes with CR LF breaks. The order matters,
// since the question may end in a new Generate(). followScriptState() runs at construction and on
// each resultStateChanged, and picks which button Enter presses. The model, dialogs, folders and
// keys are held by reference and must outlive this object.
QString LineBreaksAsCrLf(QString text)
{
    // Every break becomes a lone "\n" first; otherwise the last step would make "\r\r\n" of a
    // "\r\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

int LineCount(const std::string& bytes)
{
    int lines = 0;
    // Counts line ends, so "a\r\nb" gives 1 here and 2 with the unfinished last line below.
    for (const char c : bytes)
        lines += c == '\n';
    if (!bytes.empty() && bytes.back() != '\n')
        ++lines; // a last line without its line end
    return lines;
}

std::string Status(const QString& text)
{
    return ToCp1251(text);
}

} // namespace

std::string ClipboardBytes(const QString& text)
{
    return ToCp1251(LineBreaksAsCrLf(text));
}

QString CopiedText(int lines)
{
    // 11 to 14 keep "строк" whatever their last digit: 21 is "строка" and 22 "строки", but 11 and
    // 112 are "строк".
    const int lastTwo = lines % 100;
    const int last = lines % 10;
    const char* word = "строк";
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            word = "строка";
        else if (last >= 2 && last <= 4)
            word = "строки";
    }
    return QString::fromUtf8("Скопировано: %1 %2").arg(lines).arg(QString::fromUtf8(word));
}

ResultActions::ResultActions(WizardModel& model, Dialogs& dialogs, FileFolders& folders,
                             KeyboardAndFocus& keys, const Controls& controls, ShowError showError)
    : QObject(controls.page), model_(model), dialogs_(dialogs), folders_(folders), keys_(keys),
      controls_(controls), showError_(std::move(showError))
{
    // F5 belongs to the page: the window's action passes it on while the page is shown.
    auto* f5 = new QAction(QString::fromUtf8("Обновить скрипт (на странице «Результат»)"), this);
    f5->setShortcut(Qt::Key_F5);
    f5->setShortcutContext(Qt::WindowShortcut);
    controls_.window->addAction(f5);
    connect(f5, &QAction::triggered, this, [this] {
        // isVisible() is false while another page is shown, so F5 does nothing there.
        if (controls_.refresh->isVisible())
            refresh();
    });
    connect(controls_.refresh, &QPushButton::clicked, this, &ResultActions::refresh);
    connect(controls_.saveScript, &QPushButton::clicked, this, &ResultActions::saveScript);
    connect(&model_, &WizardModel::resultStateChanged, this, &ResultActions::followScriptState);
    // The signal tells of later changes only; this sets the default button for the state at the
    // start.
    followScriptState();
}

void ResultActions::refresh()
{
    model_.Generate();
}

void ResultActions::copy()
{
    if (!bringUpToDate(Dialogs::ScriptUse::Copy))
        return;
    controls_.commandBox->selectAll();
    const QString text = PlainText(controls_.commandBox);
    if (text.isEmpty()) {
        model_.NoteEmptyCopy(); // the clipboard stays as it was, and the status line says why
        return;
    }
    // What leaves the program is Windows-1251 text, as the box's bytes would be.
    const std::string bytes = ClipboardBytes(text);
    // The bytes are turned back to text, so the clipboard shows what the code page made of each
    // character.
    QApplication::clipboard()->setText(FromCp1251(bytes));
    model_.NoteDone(Status(CopiedText(LineCount(bytes))));
}

void ResultActions::saveScript()
{
    if (!bringUpToDate(Dialogs::ScriptUse::Save))
        return;
    const QString text = PlainText(controls_.commandBox);
    if (text.isEmpty()) {
        model_.NoteDone(Status(QString::fromUtf8("Нечего сохранять: поле команд пусто!")));
        return;
    }
    const QString path = dialogs_.askSaveFile(
        controls_.window, {FileKind::Script, folders_.startFolder(FileKind::Script),
                           ProposedScriptName(model_.location().id)});
    if (path.isEmpty())
        return;
    // Stays Replace for a new file, where no question is asked.
    ScriptWrite how = ScriptWrite::Replace;
    if (QFileInfo::exists(path)) {
        switch (dialogs_.askExistingScript(controls_.window, path)) {
        case Dialogs::ExistingScript::Append:
            how = ScriptWrite::Append;
            break;
        case Dialogs::ExistingScript::Replace:
            break;
        case Dialogs::ExistingScript::Cancel:
            return;
        }
    }
    // A file ends its last line as the clipboard ends every other one.
    std::string bytes = ClipboardBytes(text);
    // A text ending in a line break already ends in CR LF here and gets no second one.
    if (bytes.back() != '\n')
        bytes += "\r\n";
    // After a failed write the folder is not remembered and no success is reported.
    if (const auto error = SaveScript(path, bytes, how)) {
        showError_(*error);
        return;
    }
    folders_.remember(FileKind::Script, path);
    const QString name = QFileInfo(path).fileName();
    model_.NoteDone(Status(how == ScriptWrite::Append
                               ? QString::fromUtf8("Скрипт дописан: %1").arg(name)
                               : QString::fromUtf8("Скрипт сохранён: %1").arg(name)));
}

bool ResultActions::bringUpToDate(Dialogs::ScriptUse use)
{
    if (!model_.scriptOutOfDate())
        return true;
    switch (dialogs_.askStaleScript(controls_.window, use)) {
    case Dialogs::StaleScript::UpdateFirst:
        // The answer is taken as settled: the script is not checked again after Generate().
        model_.Generate();
        return true;
    case Dialogs::StaleScript::AsIs:
        return true;
    case Dialogs::StaleScript::Cancel:
        break;
    }
    return false;
}

void ResultActions::followScriptState()
{
    // Enter brings an out-of-date script up to date; a current one it copies.
    keys_.setDefaultButton(controls_.page,
                           model_.scriptOutOfDate() ? controls_.refresh : controls_.copy);
}
