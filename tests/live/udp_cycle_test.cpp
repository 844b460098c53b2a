#include "live/live_test.h"
#include "platform/udp_socket.h"

#include <QCoreApplication>
#include <QUdpSocket>

namespace keldra::test {
namespace {

using testing::IsEmpty;

class UdpCycle : public LiveTest {
protected:
    UdpCycle() { enableUdp(); }

    /// What the cycle logs when it is started; it must leave the window open and show no box.
    QString logOfAStart() {
        clickAfter(0s, "CMDUDP");
        after(40s, [&] { EXPECT_TRUE(ui->isOpen()); });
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
    after(1s, [&] { logger.udp.send(liveAnswer(0, {1, 2, 3, 4, 5, 6}) + QByteArray(9000, 'x')); });
    after(1s, [&] {
        EXPECT_EQ(value(13), "6.00");
        logger.udp.send({});
        for (int count = 0; count < 50; ++count)
            logger.udp.sendAsStranger(liveAnswer(60, {9, 9, 9, 9, 9, 9}));
    });
    after(1s, [&] {
        EXPECT_EQ(value(13), "6.00");
        EXPECT_EQ(time(), "01.01.1970    00.00.00");
        logger.udp.send(liveAnswer(1, {7, 8, 9}).chopped(1));
    });
    after(1s, [&] {
        EXPECT_EQ(value(2), "8");
        EXPECT_EQ(value(3), "");
        EXPECT_EQ(value(13), "");
    });
    play();
}

TEST_F(UdpCycle, ADatagramThatAStoppedCycleLeftUnreadIsNotShownByTheNext) {
    logger.udp.silent = true;
    clickAfter(0s, "CMDUDP");
    clickAfter(1s, "CMDUDP");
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
    while (socket.isLookingUpHost())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_TRUE(socket.send("to myself"));
    ASSERT_TRUE(clock.waitUntil([&] { return socket.hasDatagram(); }, 1s));
    EXPECT_EQ(socket.receive(), "to myself");
}

TEST_F(UdpCycle, ItsOwnRequestIsNoAnswer) {
    station.Host = sim::tcpHost;
    clickAfter(0s, "CMDUDP");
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
    for (const int port : {int{otherProgram.localPort()}, station.UDP_Port + 65'536}) {
        station.UDP_Port = port;
        EXPECT_THAT(logOfAStart(), HasText("ERROR  Host Connection KP_CONNECT")) << port;
    }
    EXPECT_EQ(logger.udp.requests, 0);
}

} // namespace
} // namespace keldra::test
