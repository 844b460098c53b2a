#include "transfer/send_configuration.h"

#include "link/exchange.h"
#include "link/logger_operation.h"
#include "link/service_commands.h"
#include "link/value_commands.h"
#include "model/codes.h"
#include "model/keepers.h"
#include "shell/dates.h"
#include "shell/language.h"
#include "shell/messages.h"
#include "transfer/firmware_check.h"
#include "transfer/outgoing.h"
#include "transfer/record_groups.h"

namespace keldra {
namespace {

namespace progress {
constexpr int last = 70;
constexpr int afterChannels = 60;
constexpr int afterOldStationRecord = 94;
constexpr int afterStore = 98;
constexpr int atEnd = 100;
} // namespace progress

/// Before the logger clears, stores or restarts, and before the link is closed.
constexpr Milliseconds settlingTime = 1s;

/// The measurements in the logger, as the records that have gone out leave them.
enum class Memory { StillFits, ToBeCleared, Cleared, ClearFailed };

/// The next Smart transfer may find the records that the logger has taken unchanged, and keep the old measurements.
/// A Clean send that broke off is no exception: the user may well try Smart next.
void adviseCleanTransfer(Owner owner) {
    showMessage(owner,
                messageText("KPSTATION", "Msg_Repeat_Clean",
                            "Der Logger hat möglicherweise schon Änderungen erhalten, zu denen seine gespeicherten "
                            "Messwerte nicht mehr passen.\n"
                            "Bitte wiederholen Sie die Übertragung mit \"Clean\", damit sein Datenspeicher gelöscht "
                            "wird."),
                {BoxIcon::Warning});
}

/// Sends a configuration and makes the logger take it over.
class ConfigurationSender {
public:
    ConfigurationSender(TransferHost& host, KPKommunikationsStruktur& link, OutgoingConfiguration& outgoing)
        : host_(host), link_(link), station_(outgoing.station), records_(outgoing.records) {}

    /// Whether the logger has stored the configuration.
    bool send() {
        if (!sendRecords() || !clearAndStore())
            return false;
        pauseUnlessAborted(settlingTime);
        restartFailed_ = !KP_Restart(link_) && !noteAbort();
        saveAsSent(host_, station_, configuredAt_);
        return true;
    }

    /// Whether the transfer was aborted while the logger was clearing, storing or restarting, which it may then have
    /// done.
    bool wasAbortedAfterCommand() const { return abortedAfterCommand_; }

    /// Tells the user what is left to catch up on. A failed clear or restart does not make the transfer fail.
    void reportLeftovers() const {
        if (memory_ == Memory::ToBeCleared)
            adviseCleanTransfer(host_.owner());
        if (memory_ == Memory::ClearFailed)
            Msg_Clear_Memory_ERR(host_.owner());
        if (restartFailed_)
            Msg_Reboot_Error(host_.owner());
    }

private:
    bool isClean() const { return station_.Transfer_Mode == TransferMode::Clean; }

    bool sendRecords() {
        const std::optional checkValues = KP_Get_CFG_Records_CRC(link_);
        if (!checkValues)
            return false;
        const RecordSelection selection(isClean(), records_, *checkValues);
        return sendChannels(selection) && sendGroups(selection);
    }

    bool sendChannels(const RecordSelection& selection) {
        for (int channel = 0; channel < channelCount; ++channel) {
            if (selection.includes(cfg::Kanal.slot(channel))) {
                memory_ = Memory::ToBeCleared;
                if (!KP_Set_Kanal(link_, records_, channel))
                    return false;
            }
            host_.setProgress(channel);
        }
        host_.setProgress(progress::afterChannels);
        return true;
    }

    bool sendGroups(const RecordSelection& selection) {
        for (const RecordGroup& group : recordGroupsBy(&RecordGroup::afterSend)) {
            const bool always = group.kind() == cfg::SR;
            if (always && !prepareStationRecord())
                return false;
            if ((always || selection.includesAnyOf(group.kind())) && !group.set(link_, records_))
                return false;
            host_.setProgress(group.afterSend);
        }
        return true;
    }

    /// Finds out whether the stored averages still fit, and dates the new station record.
    bool prepareStationRecord() {
        Cfg_Image old;
        if (!KP_Get_Station(link_, old))
            return false;
        host_.setProgress(progress::afterOldStationRecord);
        SR_Record& record = records_.SR;
        if (old.SR.Average_Minutes != record.Average_Minutes || old.SR.Extreme_Values != record.Extreme_Values)
            memory_ = Memory::ToBeCleared;

        configuredAt_ = UT_NOW();
        record.Config_Time = UT_WIN_TO_UNIX(configuredAt_);
        sealRecord(records_, cfg::SR.slot());
        return true;
    }

    bool clearAndStore() {
        if (memory_ == Memory::ToBeCleared) {
            pauseUnlessAborted(settlingTime);
            if (KP_Clear_CF(link_))
                memory_ = Memory::Cleared;
            else if (!Abbruch_Flag) // after an abort the memory may still have to be cleared
                memory_ = Memory::ClearFailed;
            noteAbort();
        }
        if (Abbruch_Flag)
            return false;
        pauseUnlessAborted(settlingTime);
        const bool stored = KP_Write_CFG(link_);
        if (!stored && !noteAbort())
            Msg_Error_Write_CFG_On_Logger(host_.owner());
        host_.setProgress(progress::afterStore);
        return stored;
    }

    /// Notes whether the command that ran last was aborted after it had gone out, which leaves open what the logger
    /// did, and answers that.
    bool noteAbort() {
        abortedAfterCommand_ = abortedAfterCommand_ || mayHaveBeenCarriedOut(link_);
        return abortedAfterCommand_;
    }

    TransferHost& host_;
    KPKommunikationsStruktur& link_;
    Station_Record& station_;
    Cfg_Image& records_;
    double configuredAt_ = 0;
    Memory memory_ = Memory::StillFits;
    bool restartFailed_ = false;
    bool abortedAfterCommand_ = false;
};

/// On a serial line whichever logger answers is the one to be configured, under the number that it has now.
bool findLogger(Owner owner, LoggerOperation& operation) {
    KPKommunikationsStruktur& link = operation.link();
    if (link.isSerial())
        link.Logger_Address = 0;
    if (!operation.login().passed())
        return false;
    const std::optional status = KP_Get_Station_Status(link);
    if (!status) {
        Msg_CFG_No_Success(owner);
        return false;
    }
    if (link.isSerial())
        link.Logger_Address = status->Station_Number;
    return acceptsFirmware(owner, *status);
}

bool configureLogger(TransferHost& host, OutgoingConfiguration& outgoing) {
    LoggerOperation operation(host.owner(), outgoing.station);
    if (operation.hadPortError())
        return false;

    ConfigurationSender sender(host, operation.link(), outgoing);
    bool stored = false;
    if (operation.isOpen()) {
        const BusyHost busy(host);
        if (!findLogger(host.owner(), operation))
            return false;
        host.showProgress(progress::last);
        stored = sender.send();
        host.setProgress(progress::atEnd);
        pauseUnlessAborted(settlingTime);
        operation.close();
    }
    if (sender.wasAbortedAfterCommand())
        Msg_Aborted_After_Command(host.owner());
    sender.reportLeftovers();
    if (!stored && !sender.wasAbortedAfterCommand())
        Msg_CFG_No_Success(host.owner());
    return stored;
}

} // namespace

bool sendConfiguration(TransferHost& host) {
    if (Msg_Warning_Data_Erase(host.owner()) != Answer::Yes)
        return false;
    std::optional outgoing = saveAndBuild(host);
    if (!outgoing || !configureLogger(host, *outgoing))
        return false;

    // From now on the logger answers to the station's own number.
    Station_Record& station = outgoing->station;
    station.Link_Address = std::min(station.Link_Address.value(), -1);
    Record_Buffer_Station.store(station);
    host.saveCurrentStation();
    return true;
}

} // namespace keldra
