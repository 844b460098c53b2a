/*
 * Copies the current station under a name and number that the user enters. The window takes its
 * own copy of the source when it is created, `copyOf` turns that into the new record, and `save`
 * checks the name, writes the record and makes it the current station. An empty name or a refused
 * overwrite leaves the window open for another try.
 */
#include "station/editor/copy_window.h"

#include "model/keepers.h"
#include "model/stores.h"
#include "platform/forms/bindings.h"
#include "shell/messages.h"
#include "shell/windows/window.h"
#include "station/interface_pages/communication_rules.h"

namespace keldra {
namespace {

constexpr int longestName = decltype(Station_Record::Name)::width;

// Takes the station by value, so the source stays untouched. Both protection marks are cleared:
// the copy of a factory definition is an ordinary station.
Station_Record copyOf(Station_Record station, const QString& name, int number) {
    station.Name = name;
    station.Station_Number = number;
    station.Factory_Definition = 0;
    station.Write_Protected = 0;

    // Both texts are built from the station number; left alone, they would still carry the
    // source's.
    station.GPRS_Block.GPRS_Login_Text = loginName({}, number);
    station.GPRS_Block.GPRS_KeepAlive = keepAliveMessage(number);
    return station;
}

class KPSTATIONCOPY final : public Window {
public:
    explicit KPSTATIONCOPY(Owner owner) : Window(owner, "KPSTATIONCOPY") {
        setCaption("Datensatz kopieren");
        setSize(542, 397);
        setPlacement(Placement::Centered);
        removeCloseButton();

        frame("Frame1", "Stationsliste").font(9).at(4, 5, 533, 259);
        auto& stations = listBox("lstStations").font(9).at(12, 31, 517, 225);
        stations.setItems(Read_List_Station());

        const QString number = QString::number(source_.Station_Number);
        label("Label1", "Kopiere: ").at(8, 270, 67, 20);
        display("lblSourceName").centered().at(80, 270, 457, 20).setText(stationName(source_));
        label("Label3", "Stationsnummer:").at(80, 294, 100, 20);
        display("lblSourceNumber").centered().at(185, 294, 59, 20).setText(number);

        label("Label2", "nach:").at(8, 322, 67, 20);
        auto& newName = edit("txtName").maxTyped(longestName).filter(ansiOnly).at(80, 322, 457, 20);
        // The prefix takes six characters, so a source name of full length loses its last six.
        newName.setText(("Kopie " + stationName(source_)).left(longestName));
        label("Label3", "Stationsnummer:").at(80, 346, 100, 20);
        auto& newNumber = edit("txtNumber").maxTyped(4).digitsOnly().at(185, 346, 59, 20);
        newNumber.setText(number);

        // Capturing by reference outlasts the constructor here because `stations` and `newName`
        // are themselves references to the window's controls. A local value such as `number` must
        // not be captured this way.
        stations.onDoubleClicked([&] { newName.setText("> " + stations.text()); });
        iconButton("CANCEL", "cancel").tooltip("TT_Cancel", "Abbrechen").at(393, 350, 70, 40).onClicked([this] {
            close();
        });
        iconButton("OK", "accept").tooltip("TT_OK", "Ausführen").at(467, 350, 70, 40).onClicked([&] {
            save(copyOf(source_, trimBlanks(newName.text()), integerValue(newNumber.text())));
        });
    }

private:
    void save(Station_Record copy) {
        // Reads the name back from the record, so the checks apply to the name as it will be
        // stored.
        const QString name = stationName(copy);
        if (name.isEmpty() || !mayOverwriteStation(this, name, Msg_Ask_Overwrite))
            return;
        // The buffer follows only a successful write. After a failure the source remains the
        // current station, and the window closes all the same.
        if (Write_Record_Station(copy) == StoreResult::Done)
            Buffer_Station_Record(copy);
        else
            Msg_Data_Save_Error(this);
        close();
    }

    // Initialised before the constructor body runs, which already shows its name and number.
    const Station_Record source_ = Record_Buffer_Station.fetch();
};

} // namespace

void KPSTATIONCOPY_SHOW(Owner owner) {
    KPSTATIONCOPY(owner).showModal();
}

} // namespace keldra
