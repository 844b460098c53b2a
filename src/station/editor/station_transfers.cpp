/*
 * Carries out the editor's exchanges with a logger or a removable medium: get, send, write,
 * identify, set the clock and send a password. Where the station itself is needed, the pages are
 * read into Record_Buffer_Station first, and before a send or a write the result is checked. The
 * transfer functions reach back into the editor only through EditorHost, which supplies progress,
 * busy state and saving. After a successful get or send the editor is shown anew from the buffer.
 */
#include "data/drive_choice.h"
#include "model/keepers.h"
#include "shell/messages.h"
#include "station/editor/clock_window.h"
#include "station/editor/reboot_window.h"
#include "station/editor/station_editor.h"
#include "station/editor/station_pages.h"
#include "transfer/get_configuration.h"
#include "transfer/identity.h"
#include "transfer/medium.h"
#include "transfer/send_configuration.h"

// What the station editor does with a logger or a removable medium.

namespace keldra {
namespace {

// Lives on the stack for one action and holds the editor by reference, so a transfer must not keep
// it beyond its call.
class EditorHost final : public TransferHost {
public:
    explicit EditorHost(KPSTATION& editor) : editor_(editor) {}

    Owner owner() const override { return &editor_; }

    void setBusy(bool busy) override {
        if (busy) {
            cursor_.emplace();
            return;
        }
        // Ending the busy state also takes back what showProgress() began, so a transfer that
        // stops halfway leaves no bar behind.
        editor_.hideProgress();
        editor_.setTransferRunning(false);
        cursor_.reset();
    }

    void showProgress(int last) override {
        editor_.setTransferRunning(true);
        editor_.showProgress(last);
    }

    void setProgress(int position) override { editor_.setProgress(position); }

    Station_Record asSaved(const Station_Record& station) override { return editor_.asReadBack(station); }

    void saveCurrentStation() override {
        // Puts the dates of the buffered record on the page ahead of the save, so that both agree
        // when it runs.
        editor_.stationPages().general.showDates(Record_Buffer_Station.fetch());
        editor_.Save_Data_KPSTATION();
    }

private:
    KPSTATION& editor_;
    std::optional<BusyCursor> cursor_;
};

} // namespace

void KPSTATION::connectTransfers() {
    controls_.get.onClicked(action([this] { Get_Config_Logger(); }));
    controls_.send.onClicked(action([this] { Send_Config_Logger(); }));
    controls_.medium.onClicked(action([this] { Write_Config_Medium(); }));
    controls_.identity.onClicked(action([this] { Get_ID(); }));
    controls_.clock.onClicked(action([this] {
        Read_Data_KPSTATION();
        KPCLOCK_SHOW(this);
    }));
    // The password is captured by reference, so the wrapped action is called at once, while the
    // argument still exists.
    pages_->general.onSendPassword(
        [this](const QString& password) { action([&] { Send_Security_Password(password); })(); });
}

void KPSTATION::Get_Config_Logger() {
    if (Port_Not_Selected() || refusesNewStation() || chosenName().isEmpty())
        return;
    readChosenStation();
    EditorHost host(*this);
    // The get asks itself before it replaces a stored station, whoever stored it.
    const StoredBase<Station_Record> before = std::exchange(stored_, {});
    const std::optional<Station_Record> fetched = getConfiguration(host);
    if (!fetched) {
        // stored_ was emptied for the length of the get; without a fetched station the editor gets
        // its former base back.
        stored_ = before;
        return;
    }
    Record_Buffer_Station.store(*fetched); // a tab that was left during the save has put the old values back
    // The logger's station may bear another name than the chosen one, so the list is built around
    // the fetched name.
    Show_Station_List(stationName(*fetched));
    Show_Data_KPSTATION();
}

void KPSTATION::Send_Config_Logger() {
    EditorHost host(*this);
    // The order counts: without a port the pages are not even read, and nothing is sent before the
    // check has passed.
    if (Port_Not_Selected() || !readAndCheckStation() || !sendConfiguration(host))
        return;
    Show_Data_KPSTATION();
    KPCONFIGMSG_SHOW(this);
}

void KPSTATION::Write_Config_Medium() {
    if (!readAndCheckStation())
        return;
    EditorHost host(*this);
    // Set here as well as in showProgress(), so that it covers the whole call, including the
    // window that the callback opens.
    setTransferRunning(true);
    writeConfigurationToMedium(host, [this] { return KPUSBLW_SHOW(this); });
    setTransferRunning(false);
}

void KPSTATION::Get_ID() {
    EditorHost host(*this);
    if (!Port_Not_Selected())
        showLoggerIdentity(host);
}

void KPSTATION::Send_Security_Password(const QString& password) {
    Read_Data_KPSTATION();
    sendMenuPassword(this, password);
}

bool KPSTATION::refusesNewStation() const {
    if (state_.newStation)
        Msg_Save_First_Please(this);
    return state_.newStation;
}

// The chosen name is written after the pages are read, so it wins over any name they stored.
// Callers rule out an empty name beforehand.
void KPSTATION::readChosenStation() {
    Read_Data_KPSTATION();
    Record_Buffer_Station.change([this](Station_Record& station) { station.Name = chosenName(); });
}

/// Answers whether the station may go to a logger; if not, the user has been told why.
bool KPSTATION::readAndCheckStation() {
    if (refusesNewStation())
        return false;
    if (chosenName().isEmpty()) {
        Msg_Invalid_StationName(this);
        return false;
    }
    readChosenStation();
    // The check works on a copy, so whatever it alters there does not reach the buffer from here.
    // The number can be tested only now, since it comes from the pages.
    Station_Record station = Record_Buffer_Station.fetch();
    if (station.Station_Number == 0) {
        Msg_Invalid_StationNumber(this);
        return false;
    }
    return pages_->checkConfiguration(station) == CheckResult::Passed;
}

} // namespace keldra
