#include "live/live_test.h"
#include "platform/udp_socket.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QUdpSocket>

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class UdpCycle : public LiveTest {
protected:
    UdpCycle() { enableUdp(); }

    /// What the cycle logs when it is started; it must leave the window open and show no box.
    QString logOfAStart() {
        clickAfter(0s, "CMDUDP");
        after(40s, [&] { EXPECT_TRUE(ui->isOpen()); });
        // googletest allows one capture of stderr at a time, so a call must end its own with
        // GetCapturedStderr() before the next one; the tests below call this in loops.
        testing::internal::CaptureStderr();
        play();
        EXPECT_THAT(user.takeMessages(), IsEmpty());
        return QString::fromStdString(testing::internal::GetCapturedStderr());
    }
};

TEST_F(UdpCycle, ShowsEveryDatagramAndAsksAgainAtTheStartOfEachMinute) {
    logger.measurements.fixedValues = {{2, 21.5}, {12, 99'999'902}};
    clickAfter(0s, "CMDUDP");
    after(500ms, [&] {
        EXPECT_EQ(row(3), "Temperature|21.50|°C");
        EXPECT_EQ(value(13), "No-S-Da");
        EXPECT_EQ(valueColor(13), darkRed);
        EXPECT_EQ(activityColor(), green);
    });
    after(1s, [&] {
        EXPECT_EQ(time(), "05.03.2024    14.07.10");
        EXPECT_EQ(activityColor(), darkGreen);
    });
    // The clock starts at 14:07:09, so these four checks lie at 14:07:59.5, 14:08:00.5, 14:08:59.5
    // and 14:09:00.5, half a second on both sides of a full minute.
    after(49s, [&] { EXPECT_EQ(logger.udp.requests, 1); });
    after(1s, [&] { EXPECT_EQ(logger.udp.requests, 2); });
    after(59s, [&] { EXPECT_EQ(logger.udp.requests, 2); });
    after(1s, [&] { EXPECT_EQ(logger.udp.requests, 3); });
    play();
    EXPECT_EQ(logger.acceptedConnections, 0);
}

TEST_F(UdpCycle, TakesWhatADatagramHoldsAndOnlyFromTheLogger) {
    logger.udp.silent = true;
    clickAfter(0s, "CMDUDP");
    // Values are packed by channel in use, and channel 13 is the sixth of them. The 9000 bytes
    // behind the values change nothing.
    after(1s, [&] { logger.udp.send(liveAnswer(0, {1, 2, 3, 4, 5, 6}) + QByteArray(9000, 'x')); });
    after(1s, [&] {
        EXPECT_EQ(value(13), "6.00");
        EXPECT_EQ(time(), "01.01.1970    00.00.00");
        for (int count = 0; count < 50; ++count)
            logger.udp.sendAsStranger(liveAnswer(60, {9, 9, 9, 9, 9, 9}));
    });
    after(1s, [&] {
        EXPECT_EQ(value(13), "6.00");
        EXPECT_EQ(time(), "01.01.1970    00.00.00");
        // 27 bytes stay: the time, two whole values and seven bytes of the third. A blank as that
        // value's top byte makes the number so small that it shows as 0.00.
        logger.udp.send(liveAnswer(1, {7, 8, 9}).chopped(1));
    });
    // The record is filled with blanks behind the datagram's end, and what they make of a value shows as 0.
    after(1s, [&] {
        EXPECT_EQ(value(2), "8");
        EXPECT_EQ(value(3), "0.00");
        EXPECT_EQ(value(13), "0.00");
        EXPECT_EQ(time(), "01.01.1970    00.00.01");
        // An empty datagram is shown too: its time is then four blanks, 0x20202020 or 538976288 s,
        // which is 30.01.1987 03:38:08.
        logger.udp.send({});
    });
    after(1s, [&] {
        EXPECT_EQ(value(2), "0");
        EXPECT_EQ(value(13), "0.00");
        EXPECT_EQ(time(), "30.01.1987    03.38.08");
        // The sender's address decides whether a datagram is taken, not the port that it comes
        // from.
        logger.udp.sendFromAnotherPort(liveAnswer(2, {1, 2, 3, 4, 5, 6.5}));
    });
    after(1s, [&] {
        EXPECT_EQ(value(13), "6.50");
        EXPECT_EQ(time(), "01.01.1970    00.00.02");
    });
    play();
}

// As in a second instance of the program: the second window binds the port number last, and the first one's cycle
// waits meanwhile. Its logger's datagrams wait for it all the same.
TEST_F(UdpCycle, TwoWindowsOnOnePortNumberEachShowTheirOwnLoggersValues) {
    logger.measurements.fixedValues[12] = 42;
    sim::SimulatedLogger secondLogger;
    secondLogger.measurements.fixedValues[12] = 6;
    ASSERT_EQ(secondLogger.udp.listen(station.UDP_Port, "127.0.0.4"), station.UDP_Port);
    Station_Record second = station;
    second.Name = "Second";
    second.Host = "127.0.0.4";
    store(second);

    clickAfter(0s, "CMDUDP");
    after(1500ms, [&] {
        EXPECT_EQ(value(13), "42.00");
        EXPECT_EQ(time(), "05.03.2024    14.07.10");
        WorkspaceRecord.Current_Station = "Second";
        windows.whenOpens("KPMOMENTAN", [&](WindowDriver& secondWindow) {
            // value() and time() read through ui, so it points to the second window while that is
            // open and is put back for the first one's later step.
            WindowDriver* const first = std::exchange(ui, &secondWindow);
            ui->click("CMDUDP");
            clock.schedule(3s, [&] {
                EXPECT_EQ(value(13), "6.00");
                EXPECT_EQ(time(), "05.03.2024    14.07.12");
                ui->click("CMDEXIT");
            });
            clock.advance(3s);
            ui = first;
        });
        KPMOMENTAN_SHOW(nullptr);
    });
    // The nested window took 3 s, which leaves the first cycle 100 ms to catch up with the
    // datagrams that have waited for it.
    after(3100ms, [&] {
        EXPECT_EQ(value(13), "42.00");
        EXPECT_EQ(time(), "05.03.2024    14.07.13");
    });
    play();
    EXPECT_EQ(secondLogger.udp.requests, 1);
}

TEST_F(UdpCycle, ADatagramThatAStoppedCycleLeftUnreadIsNotShownByTheNext) {
    logger.udp.silent = true;
    clickAfter(0s, "CMDUDP");
    clickAfter(1s, "CMDUDP");
    // 100 ms after the second click the old cycle has stopped and the next one has not started, so
    // this datagram belongs to neither.
    after(100ms, [&] { logger.udp.send(liveAnswer(0, {1})); });
    after(1s, [&] {
        EXPECT_EQ(logger.udp.requests, 2);
        EXPECT_EQ(value(1), "");
        ui->click("CMDEXIT");
        EXPECT_FALSE(ui->isOpen());
    });
    play();
}

TEST_F(UdpCycle, ItsSocketFindsAHostByNameAndWaitsForNothing) {
    UdpSocket socket("localhost", station.UDP_Port);
    EXPECT_EQ(socket.receive(), std::nullopt);
    // The look-up ends in Qt's event loop, so events must be processed here; bind() follows once
    // the address is known.
    while (socket.isLookingUpHost())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(socket.bind());
    ASSERT_TRUE(socket.send("to myself"));
    ASSERT_TRUE(clock.waitUntil([&] { return socket.hasDatagram(); }, 1s));
    EXPECT_EQ(socket.receive(), "to myself");
}

// Another program shares the port number, bound to every address or to the one that the logger sends to, and later.
TEST_F(UdpCycle, ItsSocketTakesItsLoggersDatagramsBeforeAnotherProgramAndLeavesItTheRest) {
    const auto sender = [](const QString& host, quint16 port) {
        auto socket = std::make_unique<QUdpSocket>();
        EXPECT_TRUE(socket->bind(QHostAddress(host), port, QUdpSocket::ShareAddress)) << host.toStdString();
        return socket;
    };
    const auto received = [](QUdpSocket& socket) {
        QByteArrayList datagrams;
        while (socket.hasPendingDatagrams())
            datagrams << socket.receiveDatagram().data();
        return datagrams;
    };
    const quint16 port = station.UDP_Port;
    const auto loggerOnItsPort = sender("127.0.0.5", port);
    const auto loggerOnAnotherPort = sender("127.0.0.5", 0);
    const auto stranger = sender("127.0.0.3", 0);
    for (const QHostAddress otherAddress : {QHostAddress::AnyIPv4, QHostAddress::LocalHost}) {
        UdpSocket socket("127.0.0.5", port);
        ASSERT_TRUE(socket.bind());
        QUdpSocket otherProgram;
        ASSERT_TRUE(otherProgram.bind(otherAddress, port, QUdpSocket::ShareAddress));
        // Each datagram carries its sender's address as text, so the lists below tell who sent
        // what. Both of the logger's ports must reach our socket, and the stranger's datagram the
        // other program.
        for (QUdpSocket* from : {loggerOnItsPort.get(), loggerOnAnotherPort.get(), stranger.get()})
            from->writeDatagram(from->localAddress().toString().toLatin1(), QHostAddress::LocalHost, port);
        clock.advance(1ms);

        QByteArrayList ours;
        while (const auto datagram = socket.receive())
            ours << *datagram;
        EXPECT_THAT(ours, ElementsAre("127.0.0.5", "127.0.0.5")) << otherAddress.toString().toStdString();
        EXPECT_THAT(received(otherProgram), ElementsAre("127.0.0.3")) << otherAddress.toString().toStdString();
    }
}

// The system tells a tied socket that a datagram found nobody listening, as after a logger's restart.
TEST_F(UdpCycle, ItsSocketSendsOnToALoggerThatDidNotListen) {
    UdpSocket socket("127.0.0.5", station.UDP_Port);
    ASSERT_TRUE(socket.bind());
    // Nobody listens at this address, so the refusal of one datagram can come back before the next
    // is sent; the advance gives it time to arrive.
    for (const char* datagram : {"first", "second", "third"}) {
        EXPECT_TRUE(socket.send(datagram)) << datagram;
        clock.advance(1ms);
    }
}

TEST_F(UdpCycle, ItsOwnRequestIsNoAnswer) {
    station.Host = sim::tcpHost;
    clickAfter(0s, "CMDUDP");
    // Even an empty datagram would put a time on display, so an empty field shows that nothing was
    // taken as an answer.
    after(1s, [&] { EXPECT_EQ(time(), ""); });
    play();
}

TEST_F(UdpCycle, EndsQuietlyWithoutAnAddress) {
    for (const char* host : {"", "0.0.0.0", "::1"}) {
        station.Host = host;
        EXPECT_THAT(logOfAStart(), HasText("ERROR  Host Connection KP_SET")) << host;
    }
}

TEST_F(UdpCycle, EndsQuietlyWithoutItsPort) {
    QUdpSocket otherProgram;
    ASSERT_TRUE(otherProgram.bind(QHostAddress(sim::udpHost), 0, QUdpSocket::DontShareAddress));
    // Cut to 16 bits, the second number would be the station's own port again, so it must be
    // refused and not wrapped. Both numbers are worked out before the loop changes the port.
    for (const int port : {int{otherProgram.localPort()}, station.UDP_Port + 65'536}) {
        station.UDP_Port = port;
        EXPECT_THAT(logOfAStart(), HasText("ERROR  Host Connection KP_CONNECT")) << port;
    }
    EXPECT_EQ(logger.udp.requests, 0);
}

} // namespace
} // namespace keldra::test
