#pragma once

#include "simulator/simulated_logger.h"
#include "support/database_test.h"

#include <memory>
#include <optional>
#include <random>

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

/// Every answer of a slow line comes this much later than its request, held up in the logger or in the link; or, on a
/// jittering line, from 2.5 s up to that much later, at random from its seed, in the link.
struct SlowLine {
    Milliseconds delay;
    bool inTheLink;
    std::optional<unsigned> jitterSeed{};

    /// Gives the logger's answers this line's delay, and clears every other way it misbehaves.
    void slowDown(sim::SimulatedLogger& logger) const {
        logger.behave();
        logger.onRequest = nullptr;
        logger.latency = inTheLink ? delay : Milliseconds(0);
        if (!inTheLink)
            logger.misbehave(fault::lateAnswer(delay));
        if (jitterSeed) {
            static constexpr Milliseconds least = 2500ms;
            auto random = std::make_shared<std::mt19937>(*jitterSeed);
            logger.onRequest = [&logger, random, span = (delay - least).count() + 1](const sim::Request&) {
                logger.latency = least + Milliseconds((*random)() % span);
            };
        }
    }
    friend std::ostream& operator<<(std::ostream& out, const SlowLine& line) {
        if (line.jitterSeed)
            return out << "2500-" << line.delay.count() << " ms in the link, seed " << *line.jitterSeed;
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

/// Lines whose answers come from 4 s, a second after the default time-out, to 10 s late, beyond two time-outs, in the
/// link or in the logger; and lines that jitter from 2.5 to 7 s, one for each seed.
inline std::vector<SlowLine> lateLines(int seeds) {
    std::vector<SlowLine> lines;
    for (const Milliseconds delay : {4000ms, 6000ms, 6500ms, 8000ms, 10000ms}) {
        for (const bool inTheLink : {false, true})
            lines.push_back({delay, inTheLink});
    }
    for (unsigned seed = 1; seed <= unsigned(seeds); ++seed)
        lines.push_back({7000ms, true, seed});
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
