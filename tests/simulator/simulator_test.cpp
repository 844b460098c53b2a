/*
 * Checks the simulator from outside, against bytes written down by hand and as a separate program.
 * The frame test runs encoder and decoder on the same cases. The program tests start the simulator
 * on free ports, read the addresses from its output and then talk to it through real sockets and a
 * serial device. They run in real time, so each wait has a generous limit.
 */
#include "simulator/simulated_logger.h"
#include "support/program_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>

namespace keldra::test::sim {
namespace {

constexpr int patience = 60'000; // milliseconds of real time

TEST(SimulatorFrames, MatchBytesWorkedOutByHand) {
    const QByteArray counting = QByteArray::fromHex("01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e");
    // The payload travels in reverse, so 01 to 0e is sent as 0e to 01. Fourteen bytes are filled
    // up with two spaces, which the decoder cannot tell from data and hands back; this is the
    // padding column. Thirteen bytes go with their length, 000d, and come back exact. The plain
    // check is the low byte of the sum after the leading 54: in the first case a0 + 21 + 00 + 01 +
    // ff + ff + 0e = 2ce, hence ce.
    const struct {
        Frame frame;
        const char* bytes;
        const char* padding = "";
    } cases[] = {
        {{1, 0xFFFF, Ack::None, Check::Sum, "\x0e"}, "54 a0 21 0001 ffff 0e ce"},
        {{1, 0xFFFF, Ack::None, Check::Crc16, "\x0e"}, "54 a0 41 0001 ffff 0e b159"},
        {{0xFFFF, 0x0102, Ack::Positive, Check::Sum, ""}, "54 a2 20 ffff 0102 c3"},
        {{1, 0xFFFF, Ack::Requested, Check::Sum, QByteArray("\0RESTART", 8)}, "54 a1 28 0001 ffff 5452415453455200 ed"},
        {{1, 0xFFFF, Ack::None, Check::Sum, counting}, "54 a0 29 0001 ffff 2020 0e0d0c0b0a090807060504030201 71", "  "},
        {{1, 0xFFFF, Ack::None, Check::Sum, counting.first(13)},
         "54 a8 2f 0001 ffff 000d 0d0c0b0a090807060504030201 3e"},
    };
    for (const auto& [frame, hex, padding] : cases) {
        SCOPED_TRACE(hex);
        const QByteArray bytes = QByteArray::fromHex(hex);
        EXPECT_EQ(encode(frame), bytes);

        QByteArray spoiled = bytes;
        // This changes the low byte of the destination, so the check at the end no longer fits.
        ++spoiled[4];
        // The letter T is the byte 54 that starts a frame, so the decoder meets a false start
        // first. It must also wait, as the last byte is still to come, and keep what it has.
        QByteArray received = "T?" + bytes.chopped(1);
        EXPECT_FALSE(takeFrame(received));
        received += bytes.back();
        const std::optional<Frame> read = takeFrame(received);
        ASSERT_TRUE(read);
        EXPECT_EQ(std::tie(read->destination, read->source, read->ack),
                  std::tie(frame.destination, frame.source, frame.ack));
        EXPECT_EQ(read->payload, frame.payload + padding);
        // The junk before the frame is used up together with it.
        EXPECT_EQ(received, "");
        EXPECT_FALSE(takeFrame(spoiled));
    }
    // This is the well-known check value of CRC-32.
    EXPECT_EQ(crc32("123456789"), 0xCBF43926);
}

/// Writes the request and answers the first bytes that come back.
QByteArray exchange(QIODevice& device, const QByteArray& request, qsizetype size) {
    device.write(request);
    // An answer may come in several parts. After a timeout the loop ends and fewer bytes are
    // returned, which makes the caller's comparison fail.
    while (device.bytesAvailable() < size && device.waitForReadyRead(patience)) {
    }
    return device.read(size);
}

TEST(SimulatorProgram, SaysWhereItListensAndAnswersThere) {
    const TemporaryProgramFolder folder;
    QProcess program;
    // The program runs in an empty folder, so that the end of the test can show that it left no
    // files behind.
    program.setWorkingDirectory(folder.path(""));
    program.start(QCoreApplication::applicationDirPath() + "/keldra-logger-sim",
                  {"--tcp-port", "0", "--udp-port", "0", "--station", "7"});
    // The three places stand on different lines, which the dot must cross. The space after the
    // serial path matters: without it a path that has only been read in part would match already.
    const QRegularExpression announcement(R"(Station 7 .*TCP +127.0.0.1:(\d+).*UDP +127.0.0.2:(\d+).*Serial +(\S+) )",
                                          QRegularExpression::DotMatchesEverythingOption);
    QString output;
    while (!output.contains(announcement) && program.waitForReadyRead(patience))
        output += program.readAll();
    const QRegularExpressionMatch places = announcement.match(output);
    ASSERT_TRUE(places.hasMatch()) << output.toStdString();

    // The request goes to station 7, and its check is again a sum: 2de gives de.
    const QByteArray askForErrors = QByteArray::fromHex("54 a0 21 0007 ffff 18 de");
    const QByteArray noError = QByteArray::fromHex("54 a0 42 ffff 0007 00 17"); // and a CRC
    QTcpSocket tcp;
    tcp.connectToHost(tcpHost, places.captured(1).toInt());
    // Only the nine bytes before the CRC are read and compared.
    EXPECT_EQ(exchange(tcp, askForErrors, noError.size()), noError);

    QSerialPort serial(places.captured(3));
    ASSERT_TRUE(serial.open(QIODevice::ReadWrite));
    EXPECT_EQ(exchange(serial, askForErrors, noError.size()), noError);
    serial.close();

    QUdpSocket udp;
    const int udpPort = places.captured(2).toInt();
    // The port number is the logger's own, which works because the two sides use different
    // addresses.
    ASSERT_TRUE(udp.bind(QHostAddress(tcpHost), udpPort));
    udp.writeDatagram("MMEWLT", QHostAddress(udpHost), udpPort);
    ASSERT_TRUE(udp.waitForReadyRead(patience));
    // The datagram holds a UInt32 and one Double for each of the six sample channels, 52 bytes in
    // all.
    EXPECT_EQ(udp.pendingDatagramSize(), 4 + 6 * 8);

    program.terminate();
    EXPECT_TRUE(program.waitForFinished(patience));
    EXPECT_TRUE(QDir(folder.path("")).isEmpty());
}

TEST(SimulatorProgram, MisbehavesAsItsOptionsSay) {
    const TemporaryProgramFolder folder;
    const auto start = [&](QProcess& program, const QStringList& misbehaviour) {
        program.setWorkingDirectory(folder.path(""));
        program.start(QCoreApplication::applicationDirPath() + "/keldra-logger-sim",
                      QStringList{"--tcp-port", "0", "--udp-port", "0", "--station", "7"} + misbehaviour);
    };

    QProcess refused;
    // A valid option comes first, so the test shows that one bad option is enough to refuse the
    // start and that the message names it.
    start(refused, {"--misbehave", "wrong-sender@24*1", "--misbehave", "stutter"});
    ASSERT_TRUE(refused.waitForFinished(patience));
    EXPECT_NE(refused.exitCode(), 0);
    EXPECT_THAT(refused.readAllStandardError().toStdString(), testing::HasSubstr("\"stutter\""));

    QProcess program;
    // The first rule strikes command 24 once: the first answer names station 8 as its sender, the
    // second station 7 again. The other rule has command 14 refused.
    start(program, {"--misbehave", "wrong-sender@24*1", "--misbehave", "refusal@14"});
    const QRegularExpression announcement(R"(TCP +127.0.0.1:(\d+))");
    QString output;
    while (!output.contains(announcement) && program.waitForReadyRead(patience))
        output += program.readAll();
    QTcpSocket tcp;
    tcp.connectToHost(tcpHost, announcement.match(output).captured(1).toInt());

    const auto request = [](char command) {
        return encode({7, programAddress, Ack::None, Check::Sum, QByteArray(1, command)});
    };
    const auto answer = [](std::uint16_t source, Ack ack, const QByteArray& payload) {
        return encode({programAddress, source, ack, Check::Crc16, payload});
    };
    const QByteArray noError = QByteArray::fromHex("17 00");
    const QByteArray fromStranger = answer(8, Ack::None, noError);
    EXPECT_EQ(exchange(tcp, request(code::GetCriticalError), fromStranger.size()), fromStranger);
    const QByteArray fromLogger = answer(7, Ack::None, noError);
    EXPECT_EQ(exchange(tcp, request(code::GetCriticalError), fromLogger.size()), fromLogger);
    // A refusal has no payload, only the negative acknowledgement.
    const QByteArray refusal = answer(7, Ack::Negative, {});
    EXPECT_EQ(exchange(tcp, request(code::GetClock), refusal.size()), refusal);

    program.terminate();
    EXPECT_TRUE(program.waitForFinished(patience));
}

} // namespace
} // namespace keldra::test::sim
