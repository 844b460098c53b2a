/*
 * Creates the controls around the station editor's pages and sets their state from a single
 * `EditorState`. Several controls share the same place, so `showState` has to decide which of them
 * is seen. It sets each control it handles anew on every call and keeps nothing from the call
 * before, so callers pass the complete state after any change.
 */
#include "station/editor/editor_controls.h"

#include "platform/forms/bindings.h"
#include "shell/program.h"

namespace keldra {
namespace {

constexpr int toolButtonWidth = 60;
constexpr Rgb yellow{255, 255, 0};
constexpr Rgb green{0, 255, 0};

// Position counts buttons from the left: "SEND" at 3 starts at x = 180. Two buttons with the same
// position would cover each other.
Button& toolButton(Form& editor, const QString& name, const QString& icon, int position) {
    return editor.iconButton(name, icon).at(position * toolButtonWidth, 0, toolButtonWidth, 46);
}

// Both locks lie on the same spot, so just one of them may be visible at a time.
Label& lockIcon(Form& editor, const QString& name, const QString& icon) {
    return editor.fixedLabel(name).icon(icon, 44, 40).at(930, 4, 44, 40);
}

} // namespace

// Members are initialised in the order of their declaration in the class, whatever the order here,
// so a new control belongs at the same place in both. All are references to controls of `editor`,
// which must outlive this object.
EditorControls::EditorControls(Form& editor)
    : tabs(editor.tabs("TAB").at(2, 48, 980, 624)),
      clock(toolButton(editor, "CLOCK", "clock", 0).tooltip("TT_RTC", "Echtzeit Uhr einstellen")),
      CHKWLMASTER(editor.checkBox("CHKWLMASTER", "Werksdefinition").at(854, 48, 126, 20)),
      lblNeu(editor.label("lblNeu", "Neu").font(10).centered().background(yellow).at(856, 673, 126, 17)),
      openLock(lockIcon(editor, "UNLOCKED", "unlocked")),
      save(toolButton(editor, "SAVE", "save", 8).tooltip("TT_Save_Data", "Datensatz speichern")),
      exit(toolButton(editor, "EXIT", "exit", 9).tooltip("TT_Close", "Funktion beenden")),
      erase(toolButton(editor, "DELETE", "delete", 5).tooltip("TT_Erase_Data", "Datensatz löschen")),
      create(toolButton(editor, "NEW", "new", 6).tooltip("TT_New_Data", "Neuer Datensatz")),
      copy(toolButton(editor, "COPY", "copy", 7).tooltip("TT_Copy_Data", "Datensatz kopieren")),
      frStation(editor.frame("frStation", " Datenlogger ").at(604, 0, 312, 46)),
      medium(toolButton(editor, "MEDIUM", "usb_stick", 4)
                 .tooltip("TT_Write_CFG", "Konfiguration auf Wechseldatenträger schreiben")),
      get(toolButton(editor, "GET", "get_from_logger", 2)
              .tooltip("TT_Retrieve_CFG", "Konfiguration von Logger abrufen")),
      send(toolButton(editor, "SEND", "send_to_logger", 3).tooltip("TT_Send_CFG", "Konfiguration an Logger senden")),
      closedLock(lockIcon(editor, "LOCKED", "locked")),
      identity(toolButton(editor, "IDENTITY", "logger_id", 1).tooltip("TT_Get_ID", "Logger ID abrufen")),
      chooser(editor.list("STATION").onlyByDropDown().at(612, 19, 296, 21)),
      newName(editor.edit("NEWNAME").maxTyped(32).filter(ansiOnly).at(612, 19, 296, 21)),
      progress(editor.progressBar("PROGRESS").at(2, 673, 980, 17)),
      lblSave(editor.label("lblSave", "Speichern ....").font(10).centered().background(green).at(2, 673, 128, 17)) {}

void EditorControls::showState(const EditorState& state) {
    const bool idle = !state.transferRunning;
    const bool editable = !state.Station_Protected();
    // A factory definition may go to a logger, whether or not it is write-protected as well.
    const bool sendable = editable || state.factoryLocked;

    for (Button* button : {&clock, &identity, &create, &copy})
        button->setEnabled(idle);
    // Both would replace or remove the station, so either kind of lock disables them.
    for (Button* button : {&get, &erase})
        button->setEnabled(idle && editable);
    for (Button* button : {&send, &medium})
        button->setEnabled(idle && sendable);
    // Write protection alone does not block saving; a factory lock does. For a factory-locked
    // station that is idle, sending is therefore possible while saving is not.
    save.setEnabled(idle && !state.factoryLocked);

    openLock.setVisible(!state.writeProtected);
    closedLock.setVisible(state.writeProtected);
    for (Label* lock : {&openLock, &closedLock})
        lock->setEnabled(!state.factoryLocked);
    // Depends on the program's mode and not on `state`, so a change of mode shows only after the
    // next call.
    CHKWLMASTER.setEnabled(ExtendedMode);

    // Chooser and name field occupy the same rectangle; the opposite conditions keep exactly one
    // of them available.
    chooser.setAvailable(!state.newStation);
    newName.setAvailable(state.newStation);
    // The progress bar spans the whole status row, including the place of this label, so the label
    // gives way to it.
    lblNeu.setVisible(state.newStation && !state.progressShown);
    lblSave.setVisible(state.saving);
    progress.setAvailable(state.progressShown);
}

} // namespace keldra
