#include "model/sensor_library.h"
#include "simulator/sample_station.h"
#include "station/editor_test.h"
#include "station/random_station.h"
#include "station/travelling_part.h"
#include "transfer/get_configuration.h"
#include "transfer/send_configuration.h"
#include "transfer/transfer_test.h"

// A random station that uses every page, over a link that is cut at one command after another. Each time the user
// is told, neither the PC nor the logger keeps half a station, and the next transfer does all that an unbroken one
// does.

namespace keldra::test {
namespace {

using namespace sim::code;
using testing::IsEmpty, testing::Not;

/// The logger's records without the time that the last send gave them.
QByteArray undated(sim::Configuration records) {
    sim::StationView station = records.station();
    station.configuredAt = 0;
    records.setStation(station);
    return records.image();
}

/// The stored records of a kind, for comparing bytes.
QByteArray storedSensors() {
    QByteArray bytes;
    for (const QString& name : Read_List_Sensor())
        bytes += bytesOf(Read_Record_Sensor(name).value()).toByteArray();
    return bytes;
}

QByteArray storedRelays() {
    QByteArray bytes;
    for (const QString& name : Read_List_Aktor())
        bytes += bytesOf(Read_Record_Aktor(name).value()).toByteArray();
    return bytes;
}

bool advisesToClear(const QStringList& messages) {
    return std::ranges::any_of(messages, [](const QString& text) {
        return text == Msg_Clear_Memory_ERR.text() || text.contains("\"Clean\"");
    });
}

class NothingLostOnACutLink : public TransferTest {
protected:
    NothingLostOnACutLink() {
        eraseEverything();
        made.station.Port_Number = station.Port_Number;
        made.station.TCP_Port = station.TCP_Port;
        made.station.Retries = 0; // the cut ends the transfer
        station = made.station;
        made.storeLibraries();
        EXPECT_EQ(Load_All_Sensors(), StoreResult::Done);
        store(station);
        Record_Buffer_Station.store(station);
    }

    /// As on a PC that has never seen a station.
    static void eraseEverything() {
        for (const QString& name : Read_List_Station())
            Erase_Record_Station(name);
        eraseLibraries();
    }

    /// The logger as it was before it ever saw the station, but answering to its number.
    void resetLogger() {
        logger.configure(sim::sampleConfiguration());
        logger.changeStation([this](sim::StationView& view) { view.number = station.Station_Number; });
        logger.memoryClears = 0;
        logger.requests.clear();
    }

    /// What a PC that knows only how to reach the logger starts a get with.
    Station_Record contact() const {
        Station_Record first = loopbackStation("Kontakt");
        for (auto field : {&Station_Record::Station_Number, &Station_Record::Port_Number, &Station_Record::TCP_Port,
                           &Station_Record::Retries})
            first.*field = station.*field;
        return first;
    }

    /// The station that the get saved under the logger's name, with the link of the one that it came from.
    Station_Record gotStation() const {
        Station_Record got = Read_Record_Station(stationName(station)).value();
        got.Host = station.Host;
        got.Port_Number = station.Port_Number;
        got.TCP_Port = station.TCP_Port;
        return got;
    }

    /// Cuts the link at each request of a transfer that went through whole with these commands: `cut` runs it again
    /// and is given the command that meets the cut, and `next` follows once the line is mended.
    void atEachOf(const Commands& commands, const std::function<void(int)>& cut, const std::function<void()>& next) {
        for (int request = 1; request <= std::ssize(commands) && !HasFailure(); ++request) {
            SCOPED_TRACE(testing::Message() << "cut at " << request << ", command " << commands.at(request - 1));
            interruptAt(request, Interruption::CutLink);
            cut(commands.at(request - 1));
            expectReleasedAndRecover(Interruption::CutLink);
            next();
        }
    }

    /// Each way to the logger takes another station.
    RandomStation made = randomStation(1 + static_cast<unsigned>(GetParam()));
};

TEST_P(NothingLostOnACutLink, ACutSendIsReportedAndTheNextSmartOneCompletesIt) {
    resetLogger();
    ASSERT_TRUE(send(station, TransferMode::Clean));
    const Commands commands = logger.takeCommands();
    const QByteArray sent = undated(logger.storedConfiguration);

    bool cleared = false;
    int restarts = 0;
    const auto cut = [&](int command) {
        resetLogger();
        const QByteArray before = logger.storedConfiguration.image();
        const bool stored = send(station, TransferMode::Clean);
        EXPECT_EQ(stored, command == Restart);
        EXPECT_THAT(messages, Not(IsEmpty()));
        EXPECT_TRUE(recordsEqual(storedStation(), Record_Buffer_Station.fetch()));
        if (!stored) {
            Station_Record saved = station;
            saved.Transfer_Mode = TransferMode::Clean;
            EXPECT_TRUE(recordsEqual(storedStation(), saved));
            EXPECT_TRUE(bytesEqual(logger.storedConfiguration.image(), before));
        }
        cleared = logger.memoryClears > 0 || advisesToClear(messages);
        restarts = logger.restarts;
    };
    atEachOf(commands, cut, [&] {
        EXPECT_TRUE(send(station, TransferMode::Smart));
        EXPECT_THAT(messages, IsEmpty());
        EXPECT_TRUE(bytesEqual(undated(logger.storedConfiguration), sent));
        EXPECT_TRUE(cleared || logger.memoryClears > 0) << "the new channels would meet the old measurements";
        EXPECT_EQ(logger.restarts, restarts + 1);
    });
}

TEST_P(NothingLostOnACutLink, ACutGetLeavesNothingAndTheNextBringsTheWholeStation) {
    resetLogger();
    ASSERT_TRUE(send(station, TransferMode::Clean));
    const QByteArray inLogger = logger.configuration.image();
    logger.memoryClears = 0;
    Station_Record sent = storedStation();
    sent.Link_Address = sent.Station_Number; // what a logger gives for both
    eraseEverything();
    const Station_Record first = contact();
    store(first);

    const auto get = [&] {
        Record_Buffer_Station.store(first);
        logger.requests.clear();
        const bool got = getConfiguration(host).has_value();
        messages = user.takeMessages();
        return got;
    };
    ASSERT_TRUE(get());
    EXPECT_THAT(messages, IsEmpty());
    const Commands commands = logger.takeCommands();
    Station_Record whole = gotStation();
    whole.Read_Date = 0;
    const QByteArray sensors = storedSensors();
    const QByteArray relays = storedRelays();
    EXPECT_TRUE(recordsEqual(withoutPcSettings(travellingPart(whole)), withoutPcSettings(travellingPart(sent))));

    const auto cut = [&](int /*command*/) {
        eraseEverything();
        store(first);
        EXPECT_FALSE(get());
        EXPECT_THAT(messages, Not(IsEmpty()));
        EXPECT_EQ(Read_List_Station(), QStringList{stationName(first)});
        EXPECT_TRUE(recordsEqual(Read_Record_Station(stationName(first)).value(), first));
        EXPECT_THAT(Read_List_Sensor(), IsEmpty());
        EXPECT_THAT(Read_List_Aktor(), IsEmpty());
        EXPECT_TRUE(bytesEqual(logger.configuration.image(), inLogger));
    };
    atEachOf(commands, cut, [&] {
        ASSERT_TRUE(get());
        Station_Record again = gotStation();
        again.Read_Date = 0;
        EXPECT_TRUE(recordsEqual(again, whole));
        EXPECT_TRUE(bytesEqual(storedSensors(), sensors));
        EXPECT_TRUE(bytesEqual(storedRelays(), relays));
    });

    // What came back builds the very records that the logger holds.
    EXPECT_TRUE(send(gotStation(), TransferMode::Smart));
    EXPECT_THAT(messages, IsEmpty());
    const Commands smart = logger.takeCommands();
    EXPECT_EQ(std::ranges::count(smart, SetChannel), 0);
    EXPECT_EQ(std::ranges::count(smart, ClearMemory), 0);
    EXPECT_EQ(logger.memoryClears, 0);
    EXPECT_TRUE(bytesEqual(undated(logger.storedConfiguration), undated(sim::Configuration(inLogger))));
}

INSTANTIATE_TEST_SUITE_P(, NothingLostOnACutLink, overTcpAndSerial(), testing::PrintToStringParamName());

} // namespace
} // namespace keldra::test
