/*
 * Reads a logger's configuration over its link and makes it the current station. The reader
 * collects status, check values and records; the station is rebuilt from them after the link is
 * closed. Outside Clean mode only records that differ from the stored station of the same name are
 * fetched, the rest coming from that station. Nothing replaces the current station until the
 * transfer is complete and the name may be used.
 */
#include "transfer/get_configuration.h"

#include "link/configuration.h"
#include "link/logger_operation.h"
#include "link/value_commands.h"
#include "model/codes.h"
#include "model/keepers.h"
#include "model/sensor_library.h"
#include "model/stores.h"
#include "shell/dates.h"
#include "shell/messages.h"
#include "shell/waits.h"
#include "transfer/firmware_check.h"
#include "transfer/record_groups.h"

namespace keldra {
namespace {

namespace progress {
// The range of the bar, not its highest position: the last group stands at 82 and the end at 85.
constexpr int last = 78;
constexpr int afterChannels = 61;
constexpr int afterIdentity = 76;
constexpr int atEnd = 85;
} // namespace progress

constexpr int closingPauseMs = 1000;

/// Reads a logger's records over those of the stored station that has the logger's name.
class ConfigurationReader {
public:
    ConfigurationReader(TransferHost& host, KPKommunikationsStruktur& link, bool clean)
        : host_(host), link_(link), clean_(clean) {}

    // The order matters: the status supplies the name for finding the stored station and the type
    // text for the firmware check, and the stored station supplies the records to compare with.
    // The first step that fails ends the chain.
    bool read() { return readStatus() && startFromStoredStation() && checkFirmware() && readRecords(); }

    /// Also adds the sensors and relays that the libraries lack.
    Station_Record rebuildStation() {
        // Call this only after read() has answered true, since the records, identity and status
        // are filled by then. The sensors are loaded again only if the rebuild created something.
        if (Rebuild_STAT_SEN(station_, records_, identity_, status_).created)
            Load_All_Sensors();
        return station_;
    }

private:
    bool readStatus() {
        const std::optional status = KP_Get_Station_Status(link_);
        if (status)
            status_ = *status;
        return status.has_value();
    }

    bool startFromStoredStation() {
        const Fetched stored = Read_Record_Station(trimBlanks(status_.Name.text()));
        if (stored) {
            station_ = *stored;
            // These records are the local side of the comparison. Those that are not fetched later
            // keep this content and go into the rebuilt station.
            records_ = Build_CFG_Records(BuildMode::SilentAboutFiles, station_, host_.owner()).records;
        } else {
            Init_Station(station_);
            // Without a stored station there is nothing meaningful to compare with, so every
            // record is fetched. This has to be set before readRecords passes the flag to the
            // selection.
            clean_ = true;
        }
        // A station that could not be read would lose its link settings to the defaults.
        return !stored.failed;
    }

    bool checkFirmware() const {
        if (!acceptsFirmware(host_.owner(), status_))
            return false;
        pointOutNewerFirmware(host_.owner(), status_);
        return true;
    }

    bool readRecords() {
        const std::optional checkValues = KP_Get_CFG_Records_CRC(link_);
        if (!checkValues)
            return false;
        // The selection takes the local check values now, before the reads below overwrite
        // records_, so the choice cannot shift during the transfer.
        const RecordSelection selection(clean_, records_, *checkValues);
        return readChannels(selection) && readGroups(selection);
    }

    bool readChannels(const RecordSelection& selection) {
        for (int channel = 0; channel < channelCount; ++channel) {
            // Outside Clean mode a channel whose status word is 0 is passed over even if its check
            // values differ, and its local record stays as it is.
            const bool wanted = clean_ || status_.Channel_Words[channel] != 0;
            if (wanted && selection.includes(cfg::Kanal.slot(channel)) && !readChannel(selection, channel))
                return false;
            host_.setProgress(channel);
        }
        host_.setProgress(progress::afterChannels);
        return true;
    }

    bool readChannel(const RecordSelection& selection, int channel) {
        // A record that belongs to another slot ends the transfer, because the answers no longer
        // match the requests.
        if (!KP_Get_Kanal(link_, records_, channel) || selection.isMixedUp(records_, cfg::Kanal.slot(channel)))
            return false;
        Kanal_Record& record = records_.Kanal[channel];
        // A channel with a wrong check value is reported and then replaced by a freshly
        // initialised record marked active, so the damaged content does not reach the station and
        // the transfer goes on.
        if (!checkRecord(bytesOf(record), cfg::Kanal.name)) {
            Init_Kanal_Record(record);
            record.Active = 1;
        }
        return true;
    }

    bool readGroups(const RecordSelection& selection) {
        for (const RecordGroup& group : recordGroupsBy(&RecordGroup::afterGet)) {
            // The identity is read even if the station record itself is not selected, since the
            // rebuild needs it. Its position, 76, lies between the groups at 75 and 77.
            if (group.kind() == cfg::SR && !readIdentity())
                return false;
            if (selection.includesAnyOf(group.kind()) && !readGroup(selection, group))
                return false;
            host_.setProgress(group.afterGet);
        }
        return true;
    }

    bool readGroup(const RecordSelection& selection, const RecordGroup& group) {
        if (!group.get(link_, records_))
            return false;
        for (int index = 0; index < group.kind().count; ++index) {
            const int slot = group.kind().slot(index);
            if (selection.isMixedUp(records_, slot))
                return false;
            // The answer is not used here: unlike a channel, a group record with a wrong check
            // value is reported but kept as received.
            checkRecord(recordBytes(records_, slot), recordName(slot));
        }
        return true;
    }

    bool readIdentity() {
        const std::optional identity = KP_Get_Identitat(link_);
        if (!identity)
            return false;
        identity_ = *identity;
        checkRecord(bytesOf(identity_), "Ident");
        host_.setProgress(progress::afterIdentity);
        return true;
    }

    /// A wrong check value is reported, but does not end the transfer.
    bool checkRecord(QByteArrayView record, const QString& name) const {
        const bool intact = Check_Record_CRC(record);
        if (!intact)
            Msg_CFG_ChkSum_Error(host_.owner(), name);
        return intact;
    }

    TransferHost& host_;
    KPKommunikationsStruktur& link_;
    bool clean_;
    Station_Record station_;
    Cfg_Image records_;
    Ident_Record identity_;
    Station_Status_Record status_;
};

// Answers no station after a port error or a failed first login without adding a message. If the
// link did not open or the reading broke off, the general error message follows.
std::optional<Station_Record> fetchStation(TransferHost& host, const Station_Record& edited) {
    LoggerOperation operation(host.owner(), edited);
    if (operation.hadPortError())
        return std::nullopt;

    std::optional<Station_Record> fetched;
    if (operation.isOpen()) {
        const BusyHost busy(host);
        if (!operation.login().passed())
            return std::nullopt;
        host.showProgress(progress::last);
        ConfigurationReader reader(host, operation.link(), edited.Transfer_Mode == TransferMode::Clean);
        const bool complete = operation.login().passed() && reader.read();
        // The link can go before the rebuild, which works on what the reader already holds.
        operation.close();
        if (complete)
            fetched = reader.rebuildStation();
        host.setProgress(progress::atEnd);
        MSPAUSE(closingPauseMs);
    }
    if (!fetched)
        Msg_Get_CFG_Error(host.owner());
    return fetched;
}

bool mayBeSavedAs(Owner owner, const QString& name) {
    if (name.isEmpty()) {
        Msg_Invalid_StationName(owner);
        return false;
    }
    return mayOverwriteStation(owner, name, Msg_Ask_Overwrite_CFG_Record);
}

} // namespace

std::optional<Station_Record> getConfiguration(TransferHost& host) {
    // Address 0 is also what showLoggerIdentity uses to reach any logger. The change is made in
    // the current station itself, so it stays even if the transfer fails.
    Record_Buffer_Station.change([](Station_Record& station) {
        if (station.Station_Number == 0)
            station.Link_Address = 0;
    });
    std::optional<Station_Record> fetched = fetchStation(host, Record_Buffer_Station.fetch());
    if (!fetched || !mayBeSavedAs(host.owner(), storedName(fetched->Name)))
        return std::nullopt;

    // The date and marker are set before asSaved, so that the host's form includes them. The store
    // comes before the save, which writes whatever station is current.
    fetched->Read_Date = UT_NOW();
    fetched->Type_Marker = stationTypeMarker;
    *fetched = host.asSaved(*fetched);
    Record_Buffer_Station.store(*fetched);
    host.saveCurrentStation();
    return fetched;
}

} // namespace keldra
