#pragma once

#include "simulator/simulated_logger.h"
#include "support/database_test.h"

namespace keldra::test {

namespace code = sim::code;
namespace fault = sim::fault;
using sim::atRequest, sim::fromRequest, sim::onCommand;

enum class Transport { Tcp, Serial, RelayHub };

/// For `INSTANTIATE_TEST_SUITE_P(, Suite, overTcpAndSerial(), testing::PrintToStringParamName())`.
inline auto overTcpAndSerial() {
    return testing::Values(Transport::Tcp, Transport::Serial);
}
void PrintTo(Transport transport, std::ostream* out);

/// Answers to a state request that cannot be read: a refusal, an empty payload and one of a wrong length.
inline std::vector<sim::Fault> unreadableStateAnswers() {
    return {fault::refusal(), fault::answerWith({}), fault::answerWith(QByteArray::fromHex("17fe00"))};
}

/// Every answer of a slow line comes this much later than its request, held up in the logger or in the link.
struct SlowLine {
    Milliseconds delay;
    bool inTheLink;

    /// Gives the logger's answers this line's delay, and clears every other way it misbehaves.
    void slowDown(sim::SimulatedLogger& logger) const {
        logger.behave();
        logger.latency = inTheLink ? delay : Milliseconds(0);
        if (!inTheLink)
            logger.misbehave(fault::lateAnswer(delay));
    }
    friend std::ostream& operator<<(std::ostream& out, const SlowLine& line) {
        return out << line.delay.count() << " ms " << (line.inTheLink ? "in the link" : "in the logger");
    }
};

/// Lines whose answers come just after the default time-out of 3 s, and up to a second after it.
inline std::vector<SlowLine> slowLines() {
    std::vector<SlowLine> lines;
    for (const Milliseconds delay : {Milliseconds(3050), Milliseconds(3100), Milliseconds(3300), Milliseconds(4000)}) {
        for (const bool inTheLink : {false, true})
            lines.push_back({delay, inTheLink});
    }
    return lines;
}

/// A simulated logger that runs the sample station, an empty database, and a station that reaches the logger over TCP.
class LoggerTest : public DatabaseTest {
protected:
    /// The COM number of the logger's pseudo-terminal.
    static constexpr int serialPortNumber = 7;

    LoggerTest();

    /// Sets the link settings of `station`. `Serial` plugs in a new device, so it also mends a dropped connection.
    void connectBy(Transport transport);
    /// Makes the logger serve live values by UDP, and gives `station` the host and port for that. TCP still works.
    void enableUdp();
    /// Stores `station` and its sensors, loads the sensor library and makes it the current station.
    void installStation();
    /// `station` as the database holds it now.
    Station_Record storedStation() const { return Read_Record_Station(station.Name.text()).value(); }

    sim::SimulatedLogger logger;
    /// The station that the logger was configured from. It is not in the database until `installStation`.
    Station_Record station;

private:
    QTemporaryDir devices_;
    int devicesPluggedIn_ = 0;
};

} // namespace keldra::test
