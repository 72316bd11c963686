// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generator/InputCheck.h"
#include "model/FieldTable.h"
#include "wizard/WizardState.h"

#include <QObject>
#include <bitset>
#include <functional>
#include <string>
#include <vector>

// The result page's state: the command script, the status line, the findings, the marks of the
// script on show and the notes of the copy button. It watches the input it is given, which its
// owner (WizardModel) tells it of: each changed field is only noted, mid-change, against the input
// the script was made from. Once a change is complete, the script is current while no field
// differs; otherwise the scripts of both inputs are compared, but only when someone asks and at
// most once per completed change, leaving out the full descriptions both hold alike.
class GenerationTracker : public QObject
{
    Q_OBJECT

public:
    explicit GenerationTracker(const WizardState& input);
    // This tracker's result becomes `other`'s: the script, the status, the findings and marks.
    void adopt(const GenerationTracker& other);

    // Runs the generator, fills the command script and the status line; `moreChecks` adds the
    // findings of what the input alone does not hold.
    void Generate(const std::function<void(std::vector<Finding>&)>& moreChecks = {});
    // The result page as at start-up: no script, status "Ok", no mark, no findings.
    void clearResult();

    // The last generated script, lines joined with CR LF after each; the status label's text.
    const std::string& commandScript() const { return commandScript_; }
    const std::string& statusLine() const { return statusLine_; }
    // What the last generation found: the missing fields of an incomplete run, or the warnings of
    // a complete one.
    const std::vector<Finding>& findings() const { return findings_; }
    // Out of date: the input no longer gives the script and status that were generated (a change
    // undone makes it current again). Partial: the generation stopped at an incomplete block.
    // Neither holds before the first generation or after clearResult.
    bool scriptOutOfDate() const;
    bool scriptPartial() const;

    // "Скопировать в буфер" found the command box empty: the status line says so until the next
    // generation, or until a copy that takes text puts back the generation's status.
    void NoteEmptyCopy();
    void NoteCopied();
    // What a copy or a save of the script did: the status line says so until the next change of
    // the input or the next generation, then the generation's status is back.
    void NoteDone(std::string status);

    // From the owner of the input: a field of it changed; the change under way is complete.
    void inputChanged(Page page, Field field);
    void changeCompleted();

Q_SIGNALS:
    void outputChanged(Field field); // the command script or the status line
    void findingsChanged();
    // The marks may read otherwise now: ask scriptOutOfDate and scriptPartial again.
    void marksChanged();

private:
    // What is known of the script on show against the input. Undecided: fields differ from the
    // input it was made from, but whether the script would differ is told only when asked.
    enum class Mark { Current, Undecided, OutOfDate };

    bool scriptsDiffer() const; // the input's script or status against the one on show
    void showStatus(std::string status);
    static std::size_t bit(Page page, Field field);

    const WizardState& input_;
    std::string commandScript_;
    std::string statusLine_ = "Ok";
    std::string generatedStatus_ = "Ok"; // the status line as the last generation left it
    std::vector<Finding> findings_;
    bool scriptMade_ = false;                // a generation since start-up or clearResult
    bool doneNoted_ = false;                 // the status line tells what a copy or save did
    mutable WizardState generatedFrom_;      // the input the script was made from
    std::bitset<4 * kFieldCount> differing_; // the fields of the input unlike generatedFrom_
    bool touched_ = false;                   // a field changed in the change under way
    mutable Mark mark_ = Mark::Current;
};
