/*
 * Ties a simulated logger to a station record, so that tests can reach the one through the other.
 * The constructor opens the TCP port, connectBy and enableUdp change the record to suit a link,
 * and installStation stores the record as it stands then.
 */
#include "support/logger_test.h"

#include "model/keepers.h"
#include "model/sensor_library.h"
#include "shell/settings.h"
#include "simulator/sample_station.h"

namespace keldra::test {

// The names follow the order of the enum; a value beyond them throws.
void PrintTo(Transport transport, std::ostream* out) {
    constexpr std::array names{"Tcp", "Serial", "RelayHub"};
    *out << names.at(static_cast<std::size_t>(transport));
}

LoggerTest::LoggerTest() : station(sim::sampleStation()) {
    station.TCP_Port = logger.listenTcp().value();
}

void LoggerTest::connectBy(Transport transport) {
    const bool serial = transport == Transport::Serial;
    station.Port_Number = serial ? serialPortNumber : tcpIpPortNumber;
    if (serial) {
        // The system gives a vanished terminal's own path to the next test at once, and ports are locked by path.
        const QString alias = devices_.filePath(QString("tty%1").arg(++devicesPluggedIn_));
        EXPECT_TRUE(logger.openTerminal(alias));
        settings().serialPorts[serialPortNumber] = alias;
    }
    // Other links get the default host back, so that a relay host from an earlier call does not
    // linger.
    settings().DataRelay_Host = transport == Transport::RelayHub ? station.Host.text() : Settings().DataRelay_Host;
}

void LoggerTest::enableUdp() {
    station.Host = sim::udpHost;
    station.UDP_Port = logger.udp.listen().value();
}

void LoggerTest::installStation() {
    // The sensors must be stored before the library is loaded, or it would lack them.
    for (const Sensor_Record& sensor : sim::sampleSensors())
        store(sensor);
    EXPECT_EQ(Load_All_Sensors(), StoreResult::Done);
    store(station);
    Record_Buffer_Station.store(station);
}

} // namespace keldra::test
