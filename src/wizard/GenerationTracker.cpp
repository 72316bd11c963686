// SPDX-License-Identifier: GPL-3.0-or-later
#include "wizard/GenerationTracker.h"

#include "generator/CommandScript.h"
#include "model/Cp1251.h"
#include "wizard/NameGenderCheck.h"

#include <optional>

namespace
{

GeneratedScript Run(const WizardState& input)
{
    return GenerateCommandScript(input.location, input.doorIn, input.doorOut, input.resultKind);
}

// Puts a short text in place of a door's full description while it lives, the description back
// after. A description alike on both sides gives the same lines at the same place in both
// scripts, so whether the scripts differ is told as well with any other text there, as long as
// it is empty exactly when the description is: one line is generated instead of thousands.
class DescriptionStandIn
{
public:
    explicit DescriptionStandIn(std::string& description) : description_(description)
    {
        held_.swap(description_);
        if (!held_.empty())
            description_ = "-";
    }
    ~DescriptionStandIn() { description_.swap(held_); }
    DescriptionStandIn(const DescriptionStandIn&) = delete;
    DescriptionStandIn& operator=(const DescriptionStandIn&) = delete;

private:
    std::string& description_;
    std::string held_;
};

} // namespace

GenerationTracker::GenerationTracker(const WizardState& input) : input_(input) {}

void GenerationTracker::adopt(const GenerationTracker& other)
{
    commandScript_ = other.commandScript_;
    statusLine_ = other.statusLine_;
    generatedStatus_ = other.generatedStatus_;
    findings_ = other.findings_;
    scriptMade_ = other.scriptMade_;
    doneNoted_ = other.doneNoted_;
    generatedFrom_ = other.generatedFrom_;
    differing_ = other.differing_;
    touched_ = other.touched_;
    mark_ = other.mark_;
}

std::size_t GenerationTracker::bit(Page page, Field field)
{
    return static_cast<std::size_t>(page) * kFieldCount + static_cast<std::size_t>(field);
}

void GenerationTracker::Generate(const std::function<void(std::vector<Finding>&)>& moreChecks)
{
    GeneratedScript result = Run(input_);
    commandScript_ = JoinScriptLines(result.CommandScript);
    generatedStatus_ = result.StatusLine;
    statusLine_ = std::move(result.StatusLine);
    doneNoted_ = false;
    scriptMade_ = true;
    generatedFrom_ = input_;
    differing_.reset();
    touched_ = false;
    mark_ = Mark::Current;
    Q_EMIT outputChanged(Field::CommandScript);
    Q_EMIT outputChanged(Field::StatusLine);
    findings_ = CheckInput(input_.location, input_.doorIn, input_.doorOut, input_.resultKind);
    AddNameGenderWarnings(findings_, input_.doorIn, input_.doorOut, input_.resultKind);
    if (moreChecks)
        moreChecks(findings_);
    Q_EMIT findingsChanged();
    Q_EMIT marksChanged();
}

void GenerationTracker::clearResult()
{
    const GenerationTracker fresh(input_);
    adopt(fresh);
    // Announced even when unchanged: the command box may hold the user's own text.
    Q_EMIT outputChanged(Field::CommandScript);
    Q_EMIT outputChanged(Field::StatusLine);
    Q_EMIT findingsChanged();
    Q_EMIT marksChanged();
}

bool GenerationTracker::scriptOutOfDate() const
{
    if (!scriptMade_)
        return false;
    if (mark_ == Mark::Undecided)
        mark_ = scriptsDiffer() ? Mark::OutOfDate : Mark::Current;
    return mark_ == Mark::OutOfDate;
}

bool GenerationTracker::scriptsDiffer() const
{
    // The input is held by its owner, whose reactions do not run meanwhile; the descriptions are
    // swapped out and back, so that neither state is copied.
    auto& input = const_cast<WizardState&>(input_);
    std::optional<DescriptionStandIn> standIns[4];
    for (Page page : {Page::DoorIn, Page::DoorOut}) {
        if (differing_.test(bit(page, Field::FullDescription)))
            continue;
        const std::size_t at = page == Page::DoorIn ? 0 : 2;
        standIns[at].emplace(input.door(page).fullDescription);
        standIns[at + 1].emplace(generatedFrom_.door(page).fullDescription);
    }
    const GeneratedScript now = Run(input);
    const GeneratedScript then = Run(generatedFrom_);
    return now.StatusLine != then.StatusLine || now.CommandScript != then.CommandScript;
}

bool GenerationTracker::scriptPartial() const
{
    return scriptMade_ && !IsCompleteStatus(generatedStatus_);
}

void GenerationTracker::NoteEmptyCopy()
{
    showStatus(Cp1251FromUtf8("Нечего копировать: поле команд пусто!"));
}

void GenerationTracker::NoteCopied()
{
    showStatus(generatedStatus_);
}

void GenerationTracker::NoteDone(std::string status)
{
    showStatus(std::move(status));
    doneNoted_ = true;
}

void GenerationTracker::showStatus(std::string status)
{
    doneNoted_ = false;
    if (statusLine_ == status)
        return;
    statusLine_ = std::move(status);
    Q_EMIT outputChanged(Field::StatusLine);
}

void GenerationTracker::inputChanged(Page page, Field field)
{
    if (doneNoted_)
        showStatus(generatedStatus_);
    if (!scriptMade_)
        return;
    differing_.set(bit(page, field), !SameField(input_, generatedFrom_, page, field));
    touched_ = true;
}

void GenerationTracker::changeCompleted()
{
    if (!scriptMade_ || !touched_)
        return;
    touched_ = false;
    const Mark now = differing_.none() ? Mark::Current : Mark::Undecided;
    if (now == mark_)
        return;
    mark_ = now;
    Q_EMIT marksChanged();
}
