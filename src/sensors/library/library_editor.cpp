/*
 * Implements the shared behaviour of the sensor and relay library windows: choosing, creating,
 * saving, copying and erasing definitions. The Library traits supply the store functions, and
 * virtual methods let the derived window show and read its own fields. The keeper holds the
 * definition on display, while stored_ remembers the name and content last known from the store,
 * which saving and erasing pass along. These actions run through exclusive, so one cannot start
 * during another.
 */
#include "sensors/library/library_editor.h"

#include "platform/forms/bindings.h"
#include "sensors/library/copy_window.h"
#include "shell/language.h"
#include "shell/waits.h"

#include <QScopedValueRollback>

namespace keldra {
namespace {

constexpr int helpContext = 6000;
constexpr int saveNoticeMilliseconds = 300;

} // namespace

template <Record R>
LibraryEditor<R>::LibraryEditor(Owner owner, const QString& name, const QString& germanCaption, const QString& listName)
    : Window(owner, name), names_(declareToolbarAndList(listName)),
      TXTNAME(edit("TXTNAME").maxTyped(definitionNameLength).filter(ansiOnly).hidden().disabled()),
      CHKWLMASTER(this->bind(checkBox("chkWLMaster", "Werksdefinition"), Library<R>::factory)),
      LBLSAVE(label("lblSave", "Speichern ....").font(14).centered().hidden()),
      LBLNEU(label("lblNeu", "Neu").font(14).centered().hidden()) {
    setCaption(germanCaption);
    if (isGerman())
        SetTitel_Mode_Mark();
    setHelpContext(helpContext);
    minimizeWithMainWindow();
    CHKWLMASTER.setEnabled(ExtendedMode);

    Library<R>::keeper.store(defaultDefinition<R>());
    reloadNames();
    names_.onChosen([this, showUnlessBusy = exclusive(&LibraryEditor::showChosen)] {
        showUnlessBusy();
        selectKeptName(); // takes back a choice that came during another action
    });
}

template <Record R>
List& LibraryEditor<R>::declareToolbarAndList(const QString& listName) {
    int position = 0;
    // Each call moves 80 to the right: the buttons stand at x = 2, 82, 162, 242 and 322.
    const auto place = [&](Button& button) -> Button& { return button.at(2 + 80 * position++, 0, 80, 46); };
    place(iconButton("CMDERASE", "delete"))
        .tooltip("TT_Erase_Data", "Datensatz löschen")
        .onClicked(exclusive(&LibraryEditor::erase));
    place(iconButton("CMDNEW", "new"))
        .tooltip("TT_New_Data", "Neuer Datensatz")
        .onClicked(exclusive(&LibraryEditor::toggleNewRecord));
    place(iconButton("CMDCOPY", "copy"))
        .tooltip("TT_Copy_Data", "Datensatz kopieren")
        .onClicked(exclusive(&LibraryEditor::copy));
    place(iconButton("CMDSAVE", "save"))
        .tooltip("TT_Save_Data", "Datensatz speichern")
        .onClicked(exclusive(&LibraryEditor::save));
    place(exitButton("CMDEXIT"));
    return list(listName);
}

/// Every action can wait, and no other may start meanwhile.
template <Record R>
Handler LibraryEditor<R>::exclusive(void (LibraryEditor::*action)()) {
    return [this, action] {
        if (Form_Busy_Flag)
            return;
        // The rollback clears the flag on every way out of the action, early returns and
        // exceptions included.
        const QScopedValueRollback busy(Form_Busy_Flag, true);
        (this->*action)();
    };
}

template <Record R>
void LibraryEditor<R>::showChosen() {
    const Fetched<R> chosen = Library<R>::read(names_.text());
    R shown = chosen.value_or(defaultDefinition<R>());
    // A damaged row keeps its name, so that erasing removes it; the store refuses every save under that name.
    if (chosen.damaged)
        shown.*Library<R>::name = names_.text();
    // show empties stored_, so it is filled afterwards, and only if the read gave a definition.
    // Otherwise defaults are on display with nothing remembered as stored.
    show(shown);
    if (chosen)
        stored_ = {nameOf(*chosen), *chosen};
}

template <Record R>
void LibraryEditor<R>::toggleNewRecord() {
    setNewRecordMode(!New_Record_Flag);
    if (New_Record_Flag) {
        // Remembered because acceptNewName overwrites stored_ even if the save then fails.
        chosenBeforeNew_ = stored_;
        showDefaults();
    } else {
        newRecordAbandoned();
        stored_ = chosenBeforeNew_; // the list names it again, and a save goes there
    }
}

template <Record R>
void LibraryEditor<R>::save() {
    R shown = Library<R>::keeper.fetch();
    if (New_Record_Flag ? !acceptNewName(shown) : names_.index() == NoSelection)
        return;
    std::optional<R> edited = Read_Data(shown);
    // The checks run from left to right and Save_Data comes last, so nothing is written if reading
    // or checking fails. In that case the new-record mode stays on.
    if (!edited || !maySave(*edited) || !Save_Data(*edited))
        return;

    Library<R>::keeper.store(*edited);
    stored_ = {nameOf(*edited), *edited};
    if (New_Record_Flag)
        setNewRecordMode(false);
    reloadNames();
    selectKeptName();
}

template <Record R>
void LibraryEditor<R>::erase() {
    // In new-record mode nothing is erased from the store; the entry is just dropped.
    if (!New_Record_Flag) {
        if (Msg_DATA_Erase(this) != Answer::Yes || names_.index() == NoSelection)
            return;
        const R shown = Library<R>::keeper.fetch();
        if (isLocked(shown)) { // any flag that locks the definition, not only 1
            Msg_Warning_Factory_Setting(this);
        } else {
            const SavedOver<R> erased = Library<R>::eraseOver(this, nameOf(shown), stored_);
            if (erased.outcome == Saved::TakeStored)
                takeStored(*erased.stored);
            // Both outcomes keep a definition on display, so the reset to defaults below is
            // skipped.
            if (erased.outcome == Saved::TakeStored || erased.outcome == Saved::Declined)
                return;
        }
    }
    setNewRecordMode(false);
    reloadNames();
    showDefaults();
}

template <Record R>
void LibraryEditor<R>::copy() {
    if (New_Record_Flag)
        return Msg_Store_Before_Copy(this);
    const R source = Library<R>::keeper.fetch();
    // Read_Data serves as a check only: its result is discarded and the copy is made from the kept
    // definition, without unsaved input.
    if (names_.index() == NoSelection || !Read_Data(source))
        return;

    const auto copyAndShow = [&](Owner window, const QString& newName) {
        const std::optional<R> copied = copyDefinition(window, source, newName);
        if (copied) {
            reloadNames();
            show(*copied);
            stored_ = {nameOf(*copied), *copied};
        }
        return copied.has_value();
    };
    CopyWindow(this, Library<R>::copyWindow, Library<R>::copyCaption, nameOf(source), copyAndShow).showModal();
}

template <Record R>
void LibraryEditor<R>::show(const R& definition) {
    stored_ = {};
    // Must precede selectKeptName, which takes the name from the keeper.
    Library<R>::keeper.store(definition);
    selectKeptName();
    TXTNAME.setText({});
    Show_Data(definition);
}

template <Record R>
void LibraryEditor<R>::takeStored(const R& stored) {
    show(stored);
    stored_ = {nameOf(stored), stored};
}

template <Record R>
void LibraryEditor<R>::selectKeptName() {
    const QString kept = nameOf(Library<R>::keeper.fetch());
    names_.select(kept.isEmpty() ? NoSelection : names_.find(kept));
}

template <Record R>
void LibraryEditor<R>::reloadNames() {
    names_.setItems(Library<R>::names());
}

template <Record R>
void LibraryEditor<R>::setNewRecordMode(bool on) {
    New_Record_Flag = on;
    LBLNEU.setVisible(on);
    // The list and the name field are available in turn; KPSENSOR puts both in the same place.
    names_.setAvailable(!on);
    TXTNAME.setAvailable(on);
    if (on)
        TXTNAME.setFocus();
    else
        names_.setFocus();
}

template <Record R>
bool LibraryEditor<R>::acceptNewName(R& definition) {
    definition.*Library<R>::name = trimBlanks(TXTNAME.text());
    // The stored form of the name can be shorter than the typed one, so the test for existing
    // names uses it.
    const QString wanted = nameOf(definition);
    if (!wanted.isEmpty()) {
        if (Library<R>::exists(wanted) == Existence::Missing) {
            stored_ = {wanted, std::nullopt};
            return true;
        }
        Library<R>::nameIsTaken(this);
    }
    TXTNAME.setFocus();
    return false;
}

template <Record R>
bool LibraryEditor<R>::Save_Data(R& definition) {
    LBLSAVE.setVisible(true);
    UT_DOEVENTS();
    const SavedOver<R> saved = Library<R>::saveOver(this, definition, stored_);
    // The pause keeps the notice in view for a moment, even if writing was quick.
    if (saved.outcome == Saved::Written)
        MSPAUSE(saveNoticeMilliseconds);
    LBLSAVE.setVisible(false);
    if (saved.outcome == Saved::Unconfirmed)
        Msg_Data_Save_Unconfirmed(this);
    // The form now shows the stored definition in place of the input, and false keeps save from
    // putting the edited one into the keeper.
    if (saved.outcome == Saved::TakeStored)
        takeStored(*saved.stored);
    return saved.outcome == Saved::Written;
}

// The member functions are defined in this source file, so each record type used needs its own
// instantiation here.
template class LibraryEditor<Sensor_Record>;
template class LibraryEditor<Aktor_Record>;

} // namespace keldra
