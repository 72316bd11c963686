// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generator/InputCheck.h"
#include "model/Fields.h"
#include "model/Records.h"
#include "model/SavedProjects.h"
#include "model/UserRooms.h"
#include "model/ResultKind.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The whole state of the wizard. Writing a field through the model behaves as writing its control:
// the field's reaction runs at once, nested, to its end, by these rules:
//  - a text field reacts only when its text changes; a flag only when its state changes;
//  - a one-of group only when a button becomes set;
//  - a list never when set from code (setListIndex, setListText); it reacts when the user picks
//    (userPicked) or types (userTyped). Code that needs a list's reaction calls it itself
//    (RefillMaterialKinds, MakeDoorCode).
// Every change of a field is announced by fieldChanged, so the window can mirror the model; a
// connection made with a context object ends with it, whichever of the two goes first.
class WizardModel : public QObject
{
    Q_OBJECT

public:
    WizardModel(); // start-up values, including the window's first picks
    // A copy holds the same wizard data, but no connection and no reactions: those belong to
    // whoever watches the original.
    WizardModel(const WizardModel& other);
    WizardModel& operator=(const WizardModel&) = delete;

    // Puts the three records and autoCases back to their start-up values, as a fresh start holds
    // them, running no reaction and announcing every field. The result kind, the command script
    // and the status line stay: they belong to the result page, not to the input.
    void reset();

    const LocationRecord& location() const { return location_; }
    const DoorRecord& doorIn() const { return doorIn_; }
    const DoorRecord& doorOut() const { return doorOut_; }
    const DoorRecord& door(Page page) const;
    bool autoCases() const { return autoCases_; }
    // The declension mode: while it and autoCases are set, the case forms follow the rules of
    // Russian grammar instead of the last letter. A preference of the user, not wizard data: reset
    // keeps it, and setting it recomputes nothing, as with autoCases.
    bool declineByRules() const { return declineByRules_; }
    void setDeclineByRules(bool on) { declineByRules_ = on; }
    ResultKind resultKind() const { return resultKind_; }
    // The last generated script, lines joined with CR LF after each; the status label's text.
    const std::string& commandScript() const { return commandScript_; }
    const std::string& statusLine() const { return statusLine_; }
    // What the last generation found: the missing fields of an incomplete run, or the warnings of
    // a complete one. Announced by findingsChanged.
    const std::vector<Finding>& findings() const { return findings_; }

    // The builder's own rooms, offered beside the catalogue's in the four room lists, and their
    // other saved projects, which a complete run's warnings compare against. The window sets them
    // from its files; reset keeps them. A picked room stays picked in the new list; a change of
    // the list is announced by roomListChanged.
    void setBuilderWorld(const std::vector<UserRoom>& rooms,
                         std::vector<SavedProject> otherProjects);
    const Catalogue& roomList() const { return roomList_; }

    // Reading by name, for tables that bind fields to controls or keys.
    std::string text(Page page, Field field) const; // text fields, and the shown text of lists
    bool flag(Page page, Field field) const;
    int listIndex(Page page, Field field) const; // pick-only lists; editable lists: the last pick
    // The entries a list field offers now (the material kinds follow the material).
    const std::vector<std::string>& listCatalogue(Page page, Field field) const;

    // Who runs the reaction of a changed field. Left empty, the model runs its own; the window
    // hands in its handlers, so that they are the code that runs, for the user and for code. It
    // returns false for a field it has no handler for, whose reaction the model then runs itself.
    // The hook is used only while `context` lives; once it is destroyed the model reacts itself
    // again, so the hook can never call into what is gone.
    using Reactions = std::function<bool(Page, Field)>;
    void setReactions(QObject* context, Reactions reactions);

    // Writing from code (and the window's way to pass on the user's edits of non-list fields).
    // Single-line fields keep only their first line: a line break can never reach the script.
    void setText(Page page, Field field, std::string text);
    void setFlag(Page page, Field field, bool on);
    void setGender(Page door, Gender gender); // Gender::None clears the group
    // The user chose a gender: a change runs the group's reaction. Loading a file sets the gender
    // from code, after the file's own case forms, which it therefore never replaces.
    void userChoseGender(Page door, Gender gender);
    void setResultKind(ResultKind kind);      // choosing another kind generates
    // Lists from code: no reaction, but for one: a door-in room changed from code takes the door
    // code along while the code is the one the rooms made (no code of the user's own).
    // An index that names no entry leaves none chosen.
    void setListIndex(Page page, Field field, int index);
    void setListText(Page page, Field field, std::string text); // editable lists; drops the pick

    // The user's edits of lists: these run the list's reaction.
    void userPicked(Page page, Field field, int index);
    enum class Typing { Complete, NoCompletion };
    // The user typed into an editable list, leaving `typed` in its box. With Complete, a text that
    // begins an entry (letter case ignored) becomes that entry, in the entry's own letters, and
    // counts as picking it; the entry's index is returned, else -1.
    int userTyped(Page page, Field field, const std::string& typed,
                  Typing typing = Typing::Complete);

    // Reactions that code calls itself, as the handlers do.
    void
    NominativeChanged(Page page); // case forms while autoCases is set; a door's short description
    void RefillMaterialKinds(Page door);
    // The case forms anew, in the declension mode only: those the program filled and the user has
    // not changed since, and empty ones; a form typed by hand stays.
    void GenderChanged(Page door);
    void LockPasswordFollowsLock(Page door); // enabled exactly while the lock is ticked
    void MakeDoorCode();                     // doorIn's code from the keys of its two rooms
    void CarryIdentifier();
    void CopyCoupledFields(Page source, Page target);
    // The same door on both sides: the name and its forms, the gender, both descriptions, the
    // material and its kind, the weight and the volume, in an order where no reaction overwrites
    // a value copied before it.
    void CopyDoorItself(Page source, Page target);
    void Generate(); // runs the generator, fills the command script and the status line

    // The result page as at start-up: no script, status "Ok", no mark. Opening a project and
    // starting a new one call it, so that no script of other input is left on show.
    void clearResult();
    // The marks of the script on show, announced by resultStateChanged. Out of date: the pages no
    // longer give the script and status that were generated (a change undone makes it current
    // again). Partial: the generation stopped at an incomplete block. Neither holds before the
    // first generation or after clearResult.
    bool scriptOutOfDate() const { return scriptOutOfDate_; }
    bool scriptPartial() const;
    // "Скопировать в буфер" found the command box empty: the status line says so until the next
    // generation, or until a copy that takes text puts back the generation's status.
    void NoteEmptyCopy();
    void NoteCopied();

Q_SIGNALS:
    void fieldChanged(Page page, Field field);
    void resultStateChanged();
    void findingsChanged();
    void roomListChanged();

private:
    DoorRecord& mutableDoor(Page page);
    // Where a field of a page holds its value as a T (const for a const model); nullptr when the
    // page has no such field or the field holds no T. Serves reading and writing alike.
    template <class T, class Self> static auto slot(Self& self, Page page, Field field);

    void react(Page page, Field field); // the field's reaction, by the field table
    std::string roomsDoorCode() const;  // the door-in code its two rooms make
    bool codeFollowsRooms(Page page, Field field) const;
    void watchScript();                 // keeps scriptOutOfDate_ true to the pages
    void checkScriptCurrent();
    void showStatus(std::string status);
    // Writes the five oblique forms and notes them as filled; with keepTyped, a form the user
    // typed since the last fill stays.
    void fillForms(Page page, const CaseForms& forms, bool keepTyped);

    LocationRecord location_;
    DoorRecord doorIn_;
    DoorRecord doorOut_;
    bool autoCases_ = true;
    bool declineByRules_ = false;
    ResultKind resultKind_ = ResultKind::LocationAndBothDoors;
    std::string commandScript_;
    std::string statusLine_ = "Ok";
    std::string generatedStatus_ = "Ok"; // the status line as the last generation left it
    bool scriptMade_ = false;            // a generation since start-up or clearResult
    bool scriptOutOfDate_ = false;
    std::vector<Finding> findings_;
    Catalogue roomList_;
    std::vector<SavedProject> otherProjects_;
    // The case form the program last wrote into each field, so that a gender click can tell it
    // from one the user typed. Not wizard data: a copy starts without it.
    std::map<std::pair<Page, Field>, std::string> filledForms_;
    QPointer<QObject> reactionsContext_;
    Reactions reactions_;
};
