/*
 * Tests the link below the commands: how a station's settings become a link record, how
 * OpenComPort turns that into a channel, and how sending, reading and closing behave on it. Real
 * local sockets, a TLS server and a serial device serve as the other end, and a scripted channel
 * takes over where line states must be timed exactly. Abbruch_Flag is shared by the whole program
 * and cuts waits short, so a test has to clear it before it expects traffic again. lap() checks
 * how long each step took on the test's clock.
 */
#include "link/snap_transport.h"

#include "link/clock_commands.h"
#include "open_link_test.h"
#include "shell/program.h"
#include "shell/settings.h"

#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace keldra::test {
namespace {

using Communication = OpenLinkTest;

TEST_F(Communication, RecordFollowsTheStation) {
    station.Station_Number = 12;
    // Address -1 means that none is set, and the station number 12 steps in. Address 0 further
    // down is a real address and is kept. A time-out index of -1 gives the same second as index 0.
    station.Link_Address = -1;
    station.Timeout_Index = 0;
    station.Baud_Index = 6;
    station.Retries = 2;
    link = InitKPKommunikationsStruktur(station);
    EXPECT_EQ(std::tuple(link.Logger_Address, link.Timeout, link.Baud, link.Retries), std::tuple(12, 1s, 9600, 2));

    station.Link_Address = 0;
    station.Timeout_Index = -1;
    link = InitKPKommunikationsStruktur(station);
    EXPECT_EQ(std::tuple(link.Logger_Address, link.Timeout), std::tuple(0, 1s));

    settings().DataRelay_Host = "HUB.EXAMPLE";
    // Blanks and capitals do not matter when the host is compared, but the whole name must match,
    // not just its beginning.
    for (const auto& [host, isHub] : {std::pair{"  hub.example ", true}, {"hub.example1", false}}) {
        station.Host = host;
        EXPECT_EQ(InitKPKommunikationsStruktur(station).Hub_Mode, isHub) << host;
    }
}

TEST_F(Communication, OnlyTheRelayHubIsGreeted) {
    station.Hub_ID = " aB ";
    reopen(Transport::Tcp);
    EXPECT_TRUE(KP_GetClock(link));
    reopen(Transport::RelayHub);
    EXPECT_TRUE(KP_GetClock(link));
    station.Hub_ID = "";
    station.Link_Address = 12345;
    reopen(Transport::RelayHub);
    clock.advance(1ms);
    // The address is filled up to four digits but not cut when it is longer. The identifier loses
    // its outer blanks and keeps its capitals.
    EXPECT_THAT(logger.greetings, testing::ElementsAre("0001{aB}", "12345{}"));

    // Not even a connection for an identifier that the hub would misread, or that Windows-1252 lacks.
    const int connections = logger.acceptedConnections;
    for (const QString& id : {u"a}b"_qs, u"Ω"_qs, u"a\nb"_qs}) {
        link.Hub_ID = id;
        EXPECT_FALSE(OpenComPort(link)) << id.toStdString();
    }
    // The identifier from the last round, with its line break, is still set, which shows that only
    // the kind of port decides here.
    link.Port_Number = serialPortNumber;
    EXPECT_TRUE(hubHeaderIsSendable(link)); // a serial line sends no header
    clock.advance(1ms);
    EXPECT_EQ(logger.acceptedConnections, connections);
    EXPECT_EQ(logger.greetings.size(), 2U);
}

TEST_F(Communication, ClosesOnceAndWithItsRecord) {
    {
        KPKommunikationsStruktur second = InitKPKommunikationsStruktur(station);
        CloseComPort(second);
        CloseComPort(link);
        // The system hands out the lowest free descriptor, so this one gets the number that the
        // link has just given up. If the next CloseComPort closed by that old number, it would cut
        // the second connection.
        ASSERT_TRUE(OpenComPort(second)); // takes over the descriptor
        CloseComPort(link);
        EXPECT_FALSE(KP_GetClock(link));
        EXPECT_TRUE(KP_GetClock(second));
    }
    // The second link left its scope without a CloseComPort, so its end must have closed the
    // connection. The logger needs a moment to notice.
    clock.advance(1ms);
    EXPECT_EQ(logger.openTcpConnections(), 0);
}

TEST_F(Communication, DoesNotOpenWithUnusableSettings) {
    // Each case changes its own copy, so none affects the next, and the attempt is closed again
    // when the lambda ends.
    const auto opens = [&](const std::function<void(Station_Record&)>& change) {
        Station_Record changed = station;
        change(changed);
        KPKommunikationsStruktur attempt = InitKPKommunikationsStruktur(changed);
        const bool opened = OpenComPort(attempt);
        EXPECT_EQ(attempt.channel != nullptr, opened);
        return opened;
    };
    EXPECT_TRUE(opens([](auto& s) { s.Baud_Index = -1; }));
    EXPECT_TRUE(opens([](auto& s) { s.Host = "  127.0.0.1"; }));
    // Reduced to 16 bits this would be the correct port again, so the range has to be checked
    // before the number is narrowed.
    EXPECT_FALSE(opens([](auto& s) { s.TCP_Port = s.TCP_Port + 65536; }));
    EXPECT_FALSE(opens([](auto& s) { s.Port_Number = -1; }));
    logger.stopListening();
    EXPECT_FALSE(opens([](auto&) {}));

    connectBy(Transport::Serial);
    EXPECT_TRUE(opens([](auto&) {}));
    // The same index was harmless over TCP, where no baud rate is needed.
    EXPECT_FALSE(opens([](auto& s) { s.Baud_Index = -1; }));
    EXPECT_FALSE(opens([](auto& s) { s.Baud_Index = 13; }));
    // The fixture's link now holds the port, so a second opening has to fail although the settings
    // are sound.
    reopen(Transport::Serial);
    EXPECT_FALSE(opens([](auto&) {})) << "in use";
    logger.hangUp();
    CloseComPort(link);
    settings().serialPorts[serialPortNumber] = programFile("no such device");
    EXPECT_FALSE(opens([](auto&) {}));
    EXPECT_EQ(lap(), 0ms);
}

TEST_F(Communication, SerialPortRunsAsTheStationSays) {
    station.Baud_Index = 7;
    station.Handshake = 1;
    connectBy(Transport::Serial);
    // Line settings belong to the device and not to a descriptor, so this second descriptor can
    // read what OpenComPort has set. O_NOCTTY keeps the device from becoming the controlling
    // terminal of the test.
    const int device = open(qPrintable(settings().serialPorts[serialPortNumber]), O_RDONLY | O_NOCTTY);
    link = InitKPKommunikationsStruktur(station);
    ASSERT_TRUE(OpenComPort(link));

    termios line{};
    tcgetattr(device, &line);
    close(device);
    EXPECT_EQ(cfgetospeed(&line), speed_t{B19200});
    // Eight data bits and RTS/CTS are on. As PARENB and CSTOPB are in the mask but not in the
    // result, there is no parity and only one stop bit.
    EXPECT_EQ(line.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), CS8 | CRTSCTS);
    EXPECT_TRUE(KP_GetClock(link)) << "a device without a CTS line holds nothing back";
}

TEST_F(Communication, ConnectsFromTheChosenAdapter) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    link.TCP_Port = server.serverPort();
    link.Local_Adapter_IP = "127.0.0.9";
    for (const auto& [multihoming, origin] : {std::pair{false, "127.0.0.1"}, {true, "127.0.0.9"}}) {
        link.Multihoming = multihoming;
        ASSERT_TRUE(OpenComPort(link));
        ASSERT_TRUE(clock.waitUntil([&] { return server.hasPendingConnections(); }, 1s));
        EXPECT_EQ(server.nextPendingConnection()->peerAddress().toString(), origin);
    }
    // Multihoming is still on from the last round. An address that cannot be parsed makes the
    // opening fail instead of falling back to the default adapter.
    link.Local_Adapter_IP = "no address";
    EXPECT_FALSE(OpenComPort(link));
}

// Creates a new key and certificate on each run by calling openssl, which must be installed. Both
// are printed as PEM to the same output, from which Qt picks the block it needs. The alternative
// name has to be the address that the client connects to, or the host check would fail even with a
// known issuer.
QSslConfiguration selfSignedIdentity() {
    QProcess openssl;
    openssl.startCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout - "
                         "-subj /CN=logger -addext subjectAltName=IP:127.0.0.1");
    EXPECT_TRUE(openssl.waitForFinished(-1));
    const QByteArray pem = openssl.readAllStandardOutput();
    QSslConfiguration identity = QSslConfiguration::defaultConfiguration();
    identity.setLocalCertificate(QSslCertificate(pem));
    identity.setPrivateKey(QSslKey(pem, QSsl::Ec));
    identity.setPeerVerifyMode(QSslSocket::VerifyNone);
    return identity;
}

TEST_F(Communication, SecureConnectionNeedsATrustedCertificate) {
    QSslServer server;
    server.setSslConfiguration(selfSignedIdentity());
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, [&] {
        QTcpSocket* logger = server.nextPendingConnection();
        QObject::connect(logger, &QIODevice::readyRead, [logger] {
            logger->readAll();
            // One canned frame answers whatever is sent. Its four data bytes 00000001 are read
            // back below as second 1.
            logger->write(QByteArray::fromHex("54 A0 24 FFFF 0001 00000001 C4"));
        });
    });
    station.TCP_Port = server.serverPort();
    station.Connect_Option = 1;
    link = InitKPKommunikationsStruktur(station);
    EXPECT_FALSE(OpenComPort(link));

    const QSslConfiguration usual = QSslConfiguration::defaultConfiguration();
    QSslConfiguration trusting = usual;
    trusting.addCaCertificate(server.sslConfiguration().localCertificate());
    // The default configuration applies to the whole process and is restored at the end. Only
    // EXPECTs stand in between, because a failing ASSERT would leave the test before that.
    QSslConfiguration::setDefaultConfiguration(trusting);
    link.Multihoming = true;
    link.Local_Adapter_IP = "127.0.0.9";
    EXPECT_TRUE(OpenComPort(link));
    EXPECT_EQ(KP_GetClock(link), KP_Clock_From_Unix(1));
    QSslConfiguration::setDefaultConfiguration(usual);
}

TEST_F(Communication, GivesUpOnAPeerThatDoesNotRead) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // The system still completes the connection, but nobody reads from it, so the buffers fill up
    // and the write stalls.
    server.pauseAccepting();
    link.TCP_Port = server.serverPort();
    constexpr qsizetype moreThanSocketsHold = 12'000'000;

    ASSERT_TRUE(OpenComPort(link));
    EXPECT_EQ(sendBytes(link, QByteArray(moreThanSocketsHold, 'x'), 1s), LinkResult::SendError);
    EXPECT_EQ(SNAP_Print(link, "x", Ack::Requested, 3s), LinkResult::SendError);
    // One second for the raw bytes and three for the frame: each call uses up its own time-out, as
    // the first bytes still block the second call.
    EXPECT_EQ(lap(), 4s);
    Timer user;
    user.once(40ms, [] { Abbruch_Flag = true; });
    EXPECT_EQ(SNAP_Print(link, "x", Ack::Requested, 3s), LinkResult::Aborted);
    EXPECT_EQ(lap(), 40ms);

    // A header that long is not even tried: the hub's takes 39 characters of identifier.
    Abbruch_Flag = false;
    link.Hub_Mode = true;
    link.Hub_ID = QString(moreThanSocketsHold, 'x');
    EXPECT_FALSE(OpenComPort(link));
    EXPECT_EQ(lap(), 0ms);
    EXPECT_FALSE(link.channel);
}

struct HandshakeChannel final : ByteChannel {
    State state() const override { return State::Open; }
    QString errorText() const override { return {}; }
    QByteArray read() override { return {}; }
    void write(const QByteArray& bytes) override { written += bytes; }
    bool allWritten() const override { return true; }
    bool clearToSend() override { return programClock().ticks() >= clearFrom; }

    QByteArray written;
    // Falls 5 ms into the third wait of WaitsForCts, after two waits of 2 s each have run out.
    Milliseconds clearFrom = 4005ms;
};

TEST_F(Communication, WaitsForCts) {
    link.channel = std::make_unique<HandshakeChannel>();
    // The link owns the channel, so this reference lasts only until link.channel is replaced.
    const QByteArray& written = static_cast<HandshakeChannel&>(*link.channel).written;
    EXPECT_EQ(SNAP_Print(link, "\x0e", Ack::NotRequested, 2s), LinkResult::CtsTimeout);
    EXPECT_EQ(SNAP_Read(link, 2s).result, LinkResult::CtsTimeout);
    EXPECT_EQ(lap(), 4s);
    EXPECT_EQ(SNAP_Print(link, "\x0e", Ack::NotRequested, 2s), LinkResult::Ok);
    EXPECT_LE(lap(), 25ms);
    EXPECT_EQ(SNAP_Print(link, QByteArray(2039, 'x'), Ack::NotRequested, 2s), LinkResult::SendError) << "too long";
    // Just one frame was written: the one that timed out was not sent late, and the one that was
    // too long was refused before its first byte.
    EXPECT_EQ(written, QByteArray::fromHex("54 A0 21 0001 FFFF 0E CE"));
}

TEST_F(Communication, AnAbortSendsNothingAndEndsEveryWaitAtOnce) {
    link.channel = std::make_unique<HandshakeChannel>();
    auto& channel = static_cast<HandshakeChannel&>(*link.channel);
    channel.clearFrom = 0ms;
    Abbruch_Flag = true;
    EXPECT_EQ(sendBytes(link, "x", 2s), LinkResult::Aborted);
    EXPECT_EQ(SNAP_Print(link, "\x0e", Ack::NotRequested, 2s), LinkResult::Aborted);
    // The condition holds from the start and the result is still Aborted, so the flag is looked at
    // before the condition.
    EXPECT_EQ(waitOnLink(
                  link, [] { return true; }, 2s, LinkResult::ReceiveError),
              LinkResult::Aborted)
        << "a wait that was over already";
    EXPECT_EQ(SNAP_Read(link, 2s).result, LinkResult::Aborted);
    EXPECT_EQ(lap(), 0ms);
    EXPECT_TRUE(channel.written.isEmpty());

    Abbruch_Flag = false;
    EXPECT_EQ(sendBytes(link, "x", 2s), LinkResult::Ok);
    EXPECT_EQ(channel.written, "x");
}

} // namespace
} // namespace keldra::test
