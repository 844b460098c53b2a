#pragma once

#include "platform/forms/form.h"

namespace keldra {

/// All that decides what the station editor offers at a given moment.
struct EditorState {
    bool writeProtected = false;
    /// A factory definition outside the extended mode.
    bool factoryLocked = false;
    /// The station has never been saved, and its name is still to be typed.
    bool newStation = false;
    bool saving = false;
    bool transferRunning = false;
    bool progressShown = false;

    bool Station_Protected() const { return writeProtected || factoryLocked; }
};

/// The station editor's own controls around the pages: tool buttons, station chooser, lock and status row.
struct EditorControls {
    explicit EditorControls(Form& editor);

    /// The only place where these controls are shown, hidden, enabled or disabled.
    void showState(const EditorState& state);

    Tabs& tabs;
    Button& clock;
    CheckBox& CHKWLMASTER;
    Label& lblNeu;
    Label& openLock;
    Button& save;
    Button& exit;
    Button& erase;
    Button& create;
    Button& copy;
    Frame& frStation;
    Button& medium;
    Button& get;
    Button& send;
    Label& closedLock;
    Button& identity;
    List& chooser;
    Edit& newName;
    ProgressBar& progress;
    Label& lblSave;
};

} // namespace keldra
