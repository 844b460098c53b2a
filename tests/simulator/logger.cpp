/*
 * Plays the firmware: execute() takes a command code with its data and gives the answer's data, or
 * nothing for a refusal. It checks the login and the command word first, then tries the command as
 * a record transfer, as a query and finally as an action. Received records change the working
 * configuration, which a restart replaces by the stored one. Averages are computed on request from
 * the logger's clock, and events such as a restart leave a bit in the status word of the next one.
 */
#include "simulator/logger.h"

#include "simulator/codes.h"
#include "simulator/frame.h"

#include <QDateTime>

namespace keldra::test::sim {
namespace {

using namespace code;

constexpr int waitsForFusionCode = 254;
constexpr Milliseconds watchdogTime = 30s;

// Bit positions, not masks: Configured adds 1 << 6 = 64 to a status word.
enum StatusBit { ClockChanged = 1, MemoryCleared = 2, Configured = 6, Restarted = 25, FirmwareUpdated = 31 };

struct StatusRecord {
    Int32 number;
    Reserved<16> unused_4;
    ZeroText<20> macAddress;
    ZeroText<36> name;
    UInt32 configuredAt;
    ZeroText<44> typeText;
    std::array<Int32, channelCount> channelInUse;
};
// The record is sent byte for byte, so its layout must not shift: 124 bytes, then 60 channels of 4
// bytes, make 364.
static_assert(sizeof(StatusRecord) == 364);

/// Its check value follows.
struct IdentityRecord {
    Reserved<16> unused_0;
    ZeroText<20> serialNumber;
    Reserved<88> unused_36;
};
static_assert(sizeof(IdentityRecord) == 124);

struct ClockSetting {
    UInt32 time;
    Bytes<12> password;
};

/// The commands that count only with this word, or with nothing, behind their code.
const std::map<int, QByteArray> commandWords = {
    {Restart, "RESTART"},      {Terminate, "TERMINATE"}, {UpdateFtp, "UPDATE_FTP"}, {Flash, "FLASH"}, {Arp, "ARP"},
    {ClearMemory, "CLEAR_SD"}, {Reset, "RESET"},         {StoreConfiguration, ""},  {SdiInit, ""},    {SdiExit, ""},
};

QByteArray numberBytes(std::uint32_t number) {
    return bytesOf(UInt32(number)).toByteArray();
}

// Local wall-clock time, counted as if it were UTC: two hours east of it, the UTC second 1000
// becomes 8200.
LoggerTime computerTime() {
    const QDateTime now = programClock().now();
    return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

// Gives the end of the period that holds this time: with a step of 600, 601 becomes 1200 while 600
// stays 600.
LoggerTime roundedUp(LoggerTime time, int step) {
    return (time + step - 1) / step * step;
}

Outcome acknowledgedIf(bool done) {
    return done ? Outcome(QByteArray()) : std::nullopt;
}

} // namespace

Logger::Logger(const Configuration& initial)
    : configuration(initial), storedConfiguration(initial), factoryConfiguration_(initial),
      address_(initial.station().number) {}

// restart() and changeStation() pass this object's own records, so assigning a configuration to
// itself must leave it intact.
void Logger::configure(const Configuration& records) {
    configuration = storedConfiguration = records;
    address_ = records.station().number;
}

void Logger::changeStation(const std::function<void(StationView&)>& change) {
    StationView station = configuration.station();
    change(station);
    configuration.setStation(station);
    configure(configuration);
}

LoggerTime Logger::time() const {
    return computerTime() + clockLead_;
}

void Logger::setTime(LoggerTime time) {
    clockLead_ = time - computerTime();
}

Outcome Logger::execute(int command, const QByteArray& data) {
    // These three work while the logger is locked, or nobody could ask for its state and then log
    // in.
    const bool needsLogin = command != GetCriticalError && command != SendFusionCode && command != ResetSecurity;
    if (needsLogin && protection.isLocked())
        return std::nullopt;
    if (commandWords.contains(command) && data != commandWords.at(command))
        return std::nullopt;
    if (const RecordCommands* kind = recordKindOf(command))
        return transferRecord(*kind, command, data);
    // A refused query gives nothing too. It falls through to perform(), which has no case for it
    // and so refuses it as well.
    if (const Outcome answer = query(command, data))
        return answer;
    return acknowledgedIf(perform(command, data));
}

Outcome Logger::transferRecord(const RecordCommands& kind, int command, const QByteArray& data) {
    const qsizetype partBytes = kind.parts > 1 ? 1 : 0;
    const int part = recordFrom<UInt8>(data.left(partBytes));
    if (data.size() < partBytes || part >= kind.parts)
        return std::nullopt;
    QByteArray& record = configuration.record(command, part);
    if (command == kind.getCode)
        return record;
    // With several parts the first byte selects one, so a 100-byte record arrives as 101 bytes.
    // Writing it changes the working configuration alone, until StoreConfiguration keeps it.
    if (data.size() != partBytes + kind.size)
        return std::nullopt;
    record = data.sliced(partBytes);
    return QByteArray();
}

Outcome Logger::query(int command, const QByteArray& data) {
    switch (command) {
    case GetIdent: return identity();
    case GetStatus: return status();
    case GetCheckValues: return configuration.checkValues();
    case GetCriticalError: return criticalErrorState();
    case GetVersion: return numberBytes(ftpClientVersion);
    case GetClock: return numberBytes(time());
    case GetLiveValues: return measurements.liveRecord(time());
    case GetRawValues: return measurements.rawRecord(time());
    case GetWind: return measurements.windRecord(time());
    // Finds the latest period that has ended: at 1500 with periods of 600 s it searches from 901
    // and gets 1200.
    case GetLastAverage: return averageFrom(time() - measurements.averageSeconds() + 1);
    case GetAverage:
        return data.size() == sizeof(UInt32) ? Outcome(averageFrom(recordFrom<UInt32>(data))) : std::nullopt;
    case GetNextAverage: return averageFrom(lastDelivered_ + 1);
    case SdiDialog: return askSensor(data);
    default: return std::nullopt;
    }
}

bool Logger::perform(int command, const QByteArray& data) {
    switch (command) {
    case SetClock: return setClock(data);
    case LoadStart: return startUpload(data);
    case LoadData: return continueUpload(data);
    case UpdateFtp: return install(installedFtpClient);
    case SetSecurity: return protection.switchOn(data);
    case ResetSecurity: return protection.switchOff(data);
    case SendFusionCode: return protection.logIn(data);
    case SetMenuPassword: return protection.setMenuPassword(data);
    case Flash:
        if (!install(installedFirmware))
            return false;
        noteInNextAverage(FirmwareUpdated);
        break;
    case StoreConfiguration:
        storedConfiguration = configuration;
        noteInNextAverage(Configured);
        break;
    case Restart: restart(); break;
    // The acknowledgement is given now and the restart follows 30 s later; until then isRunning()
    // is false.
    case Terminate: watchdog_.once(watchdogTime, [this] { restart(); }); break;
    case ClearMemory: clearMemory(); break;
    case Reset: resetToFactory(); break;
    case SdiInit: sdiPassThrough = true; break;
    case SdiExit: sdiPassThrough = false; break;
    case Arp: break;
    default: return false;
    }
    return true;
}

QByteArray Logger::status() const {
    const StationView station = configuration.station();
    // Reports address_ and not the station record's number, because a newly received number is not
    // in force before the restart.
    StatusRecord record{.number = address_, .name = station.name, .configuredAt = station.configuredAt};
    record.macAddress = macAddress;
    record.typeText = typeText;
    for (const int slot : configuration.slotsInUse())
        record.channelInUse[slot] = 1;
    return bytesOf(record).toByteArray();
}

QByteArray Logger::identity() const {
    IdentityRecord record;
    record.serialNumber = serialNumber;
    return sealed(bytesOf(record));
}

QByteArray Logger::criticalErrorState() {
    // Every operation begins with this question; a serial line has no other sign that the previous one has ended.
    protection.logOut();
    // A critical error takes precedence over the wait for a code: with codes set, 0 is reported as
    // 254, but 5 stays 5.
    const int state = criticalError == 0 && protection.codes ? waitsForFusionCode : criticalError;
    return QByteArray(1, errorAnswer) + static_cast<char>(state);
}

QByteArray Logger::averageFrom(LoggerTime earliest) {
    const LoggerTime end = roundedUp(std::max(earliest, recordingSince), measurements.averageSeconds());
    // The period has not ended yet. lastDelivered_ stays as it is, so a later GetNextAverage skips
    // nothing: after 1200 it searches from 1201 and gets 1800 once that has come.
    if (end > time())
        return QByteArray(1, errorAnswer) + noSuchAverage;
    lastDelivered_ = end;
    const QByteArray record = measurements.averageRecord(end);
    return record + numberBytes(byteSum(record));
}

Outcome Logger::askSensor(const QByteArray& data) const {
    if (!sdiPassThrough || !data.contains('\0'))
        return std::nullopt;
    const auto answer = sdiAnswers.find(data.first(data.indexOf('\0')));
    return answer == sdiAnswers.end() ? QByteArray() : answer->second;
}

bool Logger::setClock(const QByteArray& data) {
    if (data.size() != sizeof(ClockSetting))
        return false;
    // The clock is set first, so that the note goes to the next average by the new time.
    setTime(recordFrom<ClockSetting>(data).time);
    noteInNextAverage(ClockChanged);
    return true;
}

bool Logger::startUpload(const QByteArray& data) {
    if (data.size() != sizeof(Int32))
        return false;
    uploadSize_ = recordFrom<Int32>(data);
    upload_.clear();
    return uploadSize_ > 0;
}

bool Logger::continueUpload(const QByteArray& block) {
    // Only the announced size tells the padding of the last block from its data.
    const qsizetype missing = uploadSize_ - upload_.size();
    // Bytes beyond the announced size must be the beginning of the padding. With 10 announced and
    // 8 collected, "ab  " adds "ab", whereas "abcd" is refused.
    if (uploadSize_ <= 0 || !QByteArray("  ").startsWith(block.mid(missing)))
        return false;
    upload_ += block.left(missing);
    return true;
}

bool Logger::install(QByteArray& destination) {
    if (upload_.isEmpty() || upload_.size() != uploadSize_)
        return false;
    destination = upload_;
    return true;
}

void Logger::restart() {
    ++restarts;
    configure(storedConfiguration);
    protection.logOut();
    sdiPassThrough = false;
    uploadSize_ = 0;
    upload_.clear();
    // Follows configure(), because the restored configuration decides which period the note
    // belongs to.
    noteInNextAverage(Restarted);
}

void Logger::clearMemory() {
    ++memoryClears;
    // One second past now, so that an average ending at this very moment is gone too.
    if (!keepsAverages)
        recordingSince = time() + 1;
    noteInNextAverage(MemoryCleared);
}

void Logger::resetToFactory() {
    // restart() below brings the stored records into use, so they must be the factory's by then.
    storedConfiguration = factoryConfiguration_;
    protection.codes.reset();
    clearMemory();
    restart();
}

void Logger::noteInNextAverage(int statusBit) {
    // The key has to equal the end that averageRecord() looks up. At 1200 with periods of 600 s
    // the + 1 leads to 1800, as the average of 1200 can already have been delivered. Several
    // events in one period share a word.
    measurements.statusWords[roundedUp(time() + 1, measurements.averageSeconds())] |= 1U << statusBit;
}

} // namespace keldra::test::sim
