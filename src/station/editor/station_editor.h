#pragma once

#include "model/stores.h"
#include "shell/windows/window.h"
#include "station/editor/editor_controls.h"

namespace keldra {

class StationPages;
struct Station_Record;

/// The station editor. It works on the current station, `Record_Buffer_Station`, which only a save stores.
class KPSTATION final : public Window {
public:
    explicit KPSTATION(Owner owner);
    ~KPSTATION() override;

    StationPages& stationPages() const { return *pages_; }

    /// Fills the window from the current station, selects it in the chooser and applies its lock.
    void Show_Data_KPSTATION();
    /// Stores what the window holds into the current station.
    void Read_Data_KPSTATION();
    /// The station as the pages show it and read it back, as a save would store it. It becomes the current station.
    Station_Record asReadBack(const Station_Record& station);
    /// Writes the current station to the database, or tells the user that it could not. Answers whether it did.
    /// Outside the extended mode a factory definition stays as it is stored, also when it is copied or sent.
    bool Save_Data_KPSTATION();
    /// Refills the chooser from the database and selects the name, if it is there.
    void Show_Station_List(const QString& selectedName);

    /// Tells the user so if the general page has no interface selected.
    bool Port_Not_Selected() const;
    /// The name in the chooser; empty while no station is chosen.
    QString chosenName() const { return controls_.chooser.text(); }

    /// While a transfer runs, all tool buttons but the exit are off.
    void setTransferRunning(bool running) { setState(&EditorState::transferRunning, running); }
    /// Shows the progress bar at 0 of `last`.
    void showProgress(int last);
    void setProgress(int position) { controls_.progress.setPosition(position); }
    void hideProgress() { setState(&EditorState::progressShown, false); }

private:
    /// The handler as an action of the editor: it does nothing while another action or a logger operation runs.
    Handler action(Handler handler);
    bool isBusy() const;
    void setState(bool EditorState::*flag, bool value);

    void Load_Data_KPSTATION();
    void Load_Show_Station();
    void showUnchanged(const Station_Record& station);
    void takeStored(Station_Record station);
    void showDefaults();

    void chooserClosed();
    void toggleNewStation();
    bool saveStation();
    std::optional<QString> nameForNewStation();
    void deleteStation();
    bool eraseChosenStation();
    void copyStation();
    void setWriteProtection(bool on);
    void closeWithSaveQuestion();
    bool settleChanges();

    void connectTransfers();
    void Get_Config_Logger();
    void Send_Config_Logger();
    void Write_Config_Medium();
    void Get_ID();
    void Send_Security_Password(const QString& password);
    bool refusesNewStation() const;
    void readChosenStation();
    bool readAndCheckStation();

    EditorControls controls_{*this};
    std::unique_ptr<StationPages> pages_;
    EditorState state_;
    /// The stored station as this editor read or last saved it, which a save expects to find.
    StoredBase<Station_Record> stored_;
    bool Action_Active_Flag = false;
};

void KPSTATION_SHOW(Owner owner);

} // namespace keldra
