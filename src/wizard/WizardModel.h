// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "generator/InputCheck.h"
#include "model/Fields.h"
#include "model/Records.h"
#include "model/SavedProjects.h"
#include "model/UserRooms.h"
#include "model/ResultKind.h"
#include "wizard/GenerationTracker.h"
#include "wizard/WizardState.h"

#include <QObject>
#include <map>
#include <string>
#include <vector>

// The wizard's input with its reactions. Writing a field through the model behaves as writing
// its control: the field's reaction runs at once, nested, to its end, by these rules:
//  - a text field reacts only when its text changes; a flag only when its state changes;
//  - a one-of group only when a button becomes set;
//  - a list never when set from code (setListIndex, setListText); it reacts when the user picks
//    (userPicked) or types (userTyped). Code that needs a list's reaction calls it itself
//    (RefillMaterialKinds, MakeDoorCode).
// Every change of a field is announced by fieldChanged, so the window can mirror the model; a
// connection made with a context object ends with it, whichever of the two goes first.
//
// Each call from outside (a keystroke, a pick, a button) is one change: its fields are announced
// one by one as they change, then changeCompleted follows once, after every reaction has run.
// Whoever makes several calls that belong together (a file load) holds a Change meanwhile.
// The input is a WizardState; the result page's state is a GenerationTracker (result()), which
// the calls below reach for the callers that always knew them here.
class WizardModel : public QObject
{
    Q_OBJECT

public:
    WizardModel(); // start-up values, including the window's first picks
    // Takes over the other's input and result, but no connection: those belong to whoever
    // watches the other. A model is never copied: "the input as it was" is a WizardState.
    WizardModel(WizardModel&& other);
    WizardModel(const WizardModel&) = delete;
    WizardModel& operator=(const WizardModel&) = delete;
    WizardModel& operator=(WizardModel&&) = delete;

    // Calls made while one lives are one change: changeCompleted follows when the last ends.
    class Change
    {
    public:
        explicit Change(WizardModel& model);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        WizardModel& model_;
    };

    // Puts the three records and autoCases back to their start-up values, as a fresh start holds
    // them, running no reaction and announcing every field. The result kind, the command script
    // and the status line stay: they belong to the result page, not to the input.
    void reset();

    const WizardState& state() const { return state_; }
    const LocationRecord& location() const { return state_.location; }
    const DoorRecord& doorIn() const { return state_.doorIn; }
    const DoorRecord& doorOut() const { return state_.doorOut; }
    const DoorRecord& door(Page page) const { return state_.door(page); }
    bool autoCases() const { return state_.autoCases; }
    // The declension mode, a preference of the user, not wizard data: reset keeps it, and setting
    // it recomputes nothing, as with autoCases.
    bool declineByRules() const { return state_.declineByRules; }
    void setDeclineByRules(bool on) { state_.declineByRules = on; }
    ResultKind resultKind() const { return state_.resultKind; }

    // The result page: script, status, findings, marks and the copy notes.
    const GenerationTracker& result() const { return result_; }
    const std::string& commandScript() const { return result_.commandScript(); }
    const std::string& statusLine() const { return result_.statusLine(); }
    const std::vector<Finding>& findings() const { return result_.findings(); }
    bool scriptOutOfDate() const { return result_.scriptOutOfDate(); }
    bool scriptPartial() const { return result_.scriptPartial(); }
    void Generate();    // runs the generator, fills the command script and the status line
    void clearResult(); // the result page as at start-up (opening a project, a new one)
    void NoteEmptyCopy();
    void NoteCopied();
    void NoteDone(std::string status); // what a copy or a save of the script did, until a change

    // The builder's own rooms, offered beside the catalogue's in the four room lists, and their
    // other saved projects, which a complete run's warnings compare against. The window sets them
    // from its files; reset keeps them. A picked room stays picked in the new list; a change of
    // the list is announced by roomListChanged.
    void setBuilderWorld(const std::vector<UserRoom>& rooms,
                         std::vector<SavedProject> otherProjects);
    const Catalogue& roomList() const { return roomList_; }

    // Reading by name, for tables that bind fields to controls or keys.
    std::string text(Page page, Field field) const; // text fields, and the shown text of lists
    bool flag(Page page, Field field) const { return state_.flag(page, field); }
    int listIndex(Page page, Field field) const { return state_.listIndex(page, field); }
    // The entries a list field offers now (the material kinds follow the material; the room
    // lists hold the builder's own rooms too).
    const std::vector<std::string>& listCatalogue(Page page, Field field) const
    {
        if (field == Field::FromRoom || field == Field::ToRoom)
            return roomList_;
        return state_.listCatalogue(page, field);
    }

    // Writing from code (and the window's way to pass on the user's edits of non-list fields).
    // Single-line fields keep only their first line: a line break can never reach the script.
    void setText(Page page, Field field, std::string text);
    void setFlag(Page page, Field field, bool on);
    void setGender(Page door, Gender gender); // Gender::None clears the group
    // The user chose a gender: a change runs the group's reaction. Loading a file sets the gender
    // from code, after the file's own case forms, which it therefore never replaces.
    void userChoseGender(Page door, Gender gender);
    void setResultKind(ResultKind kind); // choosing another kind generates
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

Q_SIGNALS:
    void fieldChanged(Page page, Field field);
    void changeCompleted();
    // The template list of a door page was picked: whoever knows the template folder loads it,
    // within the same change.
    void templateRequested(Page door, int index);
    // From the result: the marks may read otherwise now; the findings were made anew.
    void resultStateChanged();
    void findingsChanged();
    void roomListChanged();

private:
    DoorRecord& mutableDoor(Page page) { return state_.door(page); }
    void connectResult();
    void announce(Page page, Field field); // fieldChanged, and the result notes it
    void react(Page page, Field field);    // the field's reaction, by the field table
    std::string roomsDoorCode() const; // the door-in code its two rooms make
    bool codeFollowsRooms(Page page, Field field) const;
    // Writes the five oblique forms and notes them as filled; with keepTyped, a form the user
    // typed since the last fill stays.
    void fillForms(Page page, const CaseForms& forms, bool keepTyped);

    WizardState state_;
    GenerationTracker result_{state_};
    int changeDepth_ = 0;
    Catalogue roomList_;
    std::vector<SavedProject> otherProjects_;
    // The case form the program last wrote into each field, so that a gender click can tell it
    // from one the user typed. Not wizard data: a moved model starts without it.
    std::map<std::pair<Page, Field>, std::string> filledForms_;
};
