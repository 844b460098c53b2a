/*
 * Shows that the program's clock moves only when a test or a wait makes it move, whichever
 * transport carries the frames. Exchanges that take real time but no simulated delay leave it at
 * zero, while late or absent answers advance it by exact amounts.
 */
#include "link/clock_commands.h"
#include "link/record_commands.h"
#include "support/logger_test.h"

#include <QUdpSocket>

namespace keldra::test {
namespace {

class VirtualTime : public LoggerTest, public testing::WithParamInterface<Transport> {};

TEST_P(VirtualTime, PassesOnlyWhileNothingIsOnItsWay) {
    connectBy(GetParam());
    // Without retries a missing answer costs a single wait, the 3250 ms expected below.
    station.Retries = 0;
    KPKommunikationsStruktur link = InitKPKommunikationsStruktur(station);
    ASSERT_TRUE(OpenComPort(link));
    Cfg_Image image;
    for (int channel = 0; channel < channelCount; ++channel)
        ASSERT_TRUE(KP_Get_Kanal(link, image, channel) && KP_Set_Kanal(link, image, channel));
    logger.misbehave(fault::garbageFirst(100'000));
    EXPECT_TRUE(KP_GetClock(link));
    // Neither the transfer of all channels nor 100,000 bytes of garbage has cost any time.
    EXPECT_EQ(clock.ticks(), 0ms);

    logger.misbehave(fault::lateAnswer(2999ms));
    EXPECT_TRUE(KP_GetClock(link));
    EXPECT_EQ(clock.ticks(), 2999ms);

    logger.misbehave(fault::silence());
    EXPECT_FALSE(KP_GetClock(link));
    // The waits add up to 6249 ms.
    EXPECT_EQ(clock.ticks(), 2999ms + 3250ms);

    logger.hangUp();
    // The limit of 0 ms means that the break must be noticed without the clock moving on.
    EXPECT_TRUE(clock.waitUntil([&] { return link.channel->state() == ByteChannel::State::Broken; }, 0ms));
}

INSTANTIATE_TEST_SUITE_P(, VirtualTime, testing::Values(Transport::Tcp, Transport::Serial, Transport::RelayHub),
                         testing::PrintToStringParamName());

using SimulatedUdp = LoggerTest;

TEST_F(SimulatedUdp, SendsADatagramEverySecondToAProgramOnTheSamePort) {
    enableUdp();
    QUdpSocket program;
    ASSERT_TRUE(program.bind(QHostAddress::AnyIPv4, station.UDP_Port, QUdpSocket::ShareAddress));
    std::vector<Milliseconds> arrivals;
    QObject::connect(&program, &QUdpSocket::readyRead, [&] {
        program.readDatagram(nullptr, 0);
        arrivals.push_back(clock.ticks());
    });
    program.writeDatagram("MMEWLT", QHostAddress(station.Host.text()), station.UDP_Port);
    // Both ends are included: the first datagram answers at once, the fourth comes at 3 s.
    clock.advance(3s);
    EXPECT_THAT(arrivals, testing::ElementsAre(0s, 1s, 2s, 3s));
}

} // namespace
} // namespace keldra::test
