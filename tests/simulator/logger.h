#pragma once

#include "platform/clock.h"
#include "simulator/measurements.h"
#include "simulator/protection.h"

namespace keldra::test::sim {

/// The data of an answer, or nothing for a refusal.
using Outcome = std::optional<QByteArray>;

/// The first byte of a two-byte error answer, and the second when the average asked for is not stored.
inline constexpr char errorAnswer = 23;
inline constexpr char noSuchAverage = 1;

/// A logger's firmware: its state, open to tests, and what each command does to it. It refuses malformed commands.
class Logger {
public:
    /// A factory reset goes back to this configuration.
    explicit Logger(const Configuration& initial);
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    Outcome execute(int command, const QByteArray& data);

    /// As if the records had been sent and stored, and the logger restarted, long ago.
    void configure(const Configuration& records);
    /// Changes fields of the station record in that way.
    void changeStation(const std::function<void(StationView&)>& change);
    /// The station number that it answers to. A new one takes effect at the restart.
    int address() const { return address_; }
    /// False for half a minute after the command that stops the firmware; then its watchdog has restarted it.
    bool isRunning() const { return !watchdog_.isRunning(); }

    LoggerTime time() const;
    void setTime(LoggerTime time);

    /// The records as received. A restart drops those that were not stored.
    Configuration configuration;
    Configuration storedConfiguration;
    Measurements measurements{configuration};
    Protection protection;

    QString typeText = "KELDRA V2.300";
    QString macAddress = "02:00:00:00:46:48";
    QString serialNumber = "SIM-000001";
    std::uint32_t ftpClientVersion = 105;
    int criticalError = 0;

    /// Every average from this time up to now is stored. Clearing the memory moves it, unless `keepsAverages` is set.
    LoggerTime recordingSince = 0;
    bool keepsAverages = false;

    /// The files that were uploaded completely and then installed.
    QByteArray installedFirmware;
    QByteArray installedFtpClient;

    bool sdiPassThrough = false;
    /// By command. Any other command gets an empty answer, as when no sensor replies.
    std::map<QByteArray, QByteArray> sdiAnswers = {
        {"?!", "0"}, {"0!", "0"}, {"0I!", "013SIMULATETHERMO100"}, {"0M!", "00012"}, {"0D0!", "0+12.4+71.0"}};

    int restarts = 0;
    int memoryClears = 0;

private:
    Outcome transferRecord(const RecordCommands& kind, int command, const QByteArray& data);
    Outcome query(int command, const QByteArray& data);
    bool perform(int command, const QByteArray& data);

    QByteArray status() const;
    QByteArray identity() const;
    QByteArray criticalErrorState();
    QByteArray averageFrom(LoggerTime earliest);
    Outcome askSensor(const QByteArray& data) const;

    bool setClock(const QByteArray& data);
    bool startUpload(const QByteArray& data);
    bool continueUpload(const QByteArray& block);
    bool install(QByteArray& destination);
    void restart();
    void clearMemory();
    void resetToFactory();
    void noteInNextAverage(int statusBit);

    const Configuration factoryConfiguration_;
    int address_ = 0;
    LoggerTime clockLead_ = 0;
    LoggerTime lastDelivered_ = 0;
    qsizetype uploadSize_ = 0;
    QByteArray upload_;
    Timer watchdog_;
};

} // namespace keldra::test::sim
