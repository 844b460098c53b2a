#include "station/editor/station_editor.h"

#include "model/keepers.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/waits.h"
#include "station/editor/station_pages.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace keldra {
namespace {

/// The lock that showing the station applies.
EditorState lockOf(const Station_Record& station) {
    return {.writeProtected = station.Write_Protected != 0,
            .factoryLocked = station.Factory_Definition != 0 && !ExtendedMode};
}

} // namespace

KPSTATION::KPSTATION(Owner owner)
    : Window(owner, "KPSTATION"), pages_(std::make_unique<StationPages>(*this, controls_.tabs)) {
    setTitle(text("Title", "Tav[REC] konfigurieren").replace("Tav[REC]", "KELDRA_Q7"));
    SetTitel_Mode_Mark();
    setSize(984, 691);
    scrollOnlyPagesOf(controls_.tabs);
    minimizeWithMainWindow();
    setHelpContext([this] { return pages_->helpContext(); });
    controls_.showState(state_);

    onOpened(action([this] { Load_Data_KPSTATION(); }));
    controls_.chooser.onClosedUp([this] { chooserClosed(); });
    controls_.create.onClicked(action([this] { toggleNewStation(); }));
    controls_.save.onClicked(action([this] { saveStation(); }));
    controls_.erase.onClicked(action([this] { deleteStation(); }));
    controls_.copy.onClicked(action([this] { copyStation(); }));
    controls_.openLock.onClicked(action([this] { setWriteProtection(true); }));
    controls_.closedLock.onClicked(action([this] { setWriteProtection(false); }));
    controls_.exit.onClicked([this] { requestClose(); });
    onCloseRequest([this] { closeWithSaveQuestion(); });
    connectTransfers();
}

KPSTATION::~KPSTATION() = default;

Handler KPSTATION::action(Handler handler) {
    return [this, handler = std::move(handler)] {
        if (isBusy())
            return;
        const QScopedValueRollback active(Action_Active_Flag, true);
        handler();
    };
}

bool KPSTATION::isBusy() const {
    return Action_Active_Flag || Komm_Busy_Flag;
}

void KPSTATION::setState(bool EditorState::*flag, bool value) {
    state_.*flag = value;
    controls_.showState(state_);
}

void KPSTATION::showProgress(int last) {
    controls_.progress.setRange(0, last);
    setProgress(0);
    setState(&EditorState::progressShown, true);
}

void KPSTATION::Show_Data_KPSTATION() {
    setEnabled(false);
    const auto enableAgain = qScopeGuard([this] {
        setEnabled(true);
        controls_.tabs.setFocus();
    });
    const auto banner = showBanner(this, BannerKind::BITTEWARTEN);
    MSPAUSE(300);

    const Station_Record station = Record_Buffer_Station.fetch();
    const EditorState lock = lockOf(station);
    state_.writeProtected = lock.writeProtected;
    state_.factoryLocked = lock.factoryLocked;
    controls_.showState(state_);
    showField(controls_.CHKWLMASTER, station.Factory_Definition);
    if (const QString name = stationName(station); !name.isEmpty())
        controls_.chooser.selectText(name);
    pages_->show(state_.Station_Protected());
}

Station_Record KPSTATION::asReadBack(const Station_Record& station) {
    Record_Buffer_Station.store(station);
    pages_->show(lockOf(station).Station_Protected());
    pages_->read();
    return Record_Buffer_Station.fetch();
}

void KPSTATION::Read_Data_KPSTATION() {
    pages_->read();
    Record_Buffer_Station.change([this](Station_Record& station) {
        readField(controls_.CHKWLMASTER, station.Factory_Definition);
        station.Write_Protected = state_.Station_Protected() ? 1 : 0;
        station.Type_Marker = stationTypeMarker;
    });
}

bool KPSTATION::Port_Not_Selected() const {
    if (pages_->general.hasPort())
        return false;
    Msg_No_Com_Port_Selected(this);
    return true;
}

void KPSTATION_SHOW(Owner owner) {
    KPSTATION(owner).showModal();
}

} // namespace keldra
