// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ResultMarks.h"

#include "wizard/WizardModel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <cassert>

namespace
{

// Turns the state of the generated script into a mark and a description for the command box. The
// model's signals lead to update(), which the constructor also calls once for the state at the
// start. An outdated script goes before a partial one, so one text at most is shown, and an empty
// text hides the mark.
QString MarkText(const WizardModel& model)
{
    if (model.scriptOutOfDate())
        return QString::fromUtf8("Скрипт устарел: нажмите «Далее >» на странице 3");
    if (model.scriptPartial())
        return QString::fromUtf8(
            "Скрипт неполный: в нём только блоки до неполных сведений. Дополните их и нажмите "
            "«Далее >» на странице 3");
    return {};
}

} // namespace

ResultMarks::ResultMarks(const WizardModel& model, const Widgets& widgets)
    : model_(model), status_(widgets.status), mark_(widgets.mark), commandBox_(widgets.commandBox),
      announcer_(status_, commandBox_)
{
    assert(status_ && mark_ && commandBox_ && "the result page has its status, mark and box");
    connect(&model_, &WizardModel::fieldChanged, this, [this](Page page, Field field) {
        if (page == Page::Result && field == Field::StatusLine)
            update();
    });
    connect(&model_, &WizardModel::resultStateChanged, this, &ResultMarks::update);
    update();
}

void ResultMarks::update()
{
    const QString mark = MarkText(model_);
    mark_->setText(mark);
    mark_->setVisible(!mark.isEmpty());
    // Read from the label, not from the model: the field binding must have written the new status
    // there before this slot runs.
    const QString status = status_->text();
    commandBox_->setAccessibleDescription(mark.isEmpty() ? status
                                                         : status + QLatin1Char('\n') + mark);
    announcer_.statusShown(status);
}
