#include "live/cycles.h"
#include "live/live_display.h"
#include "platform/udp_socket.h"
#include "shell/dates.h"
#include "shell/program.h"

namespace keldra {
namespace {

const QByteArray request = "MMEWLT";
constexpr Milliseconds longestLookUp = 30s;

/// The port is bound once the logger's address is known, so that it can be tied to that address at once.
bool KP_CONNECT(UdpSocket& socket) {
    programClock().waitUntil([&] { return Abbruch_Flag || !socket.isLookingUpHost(); }, longestLookUp);
    if (Abbruch_Flag)
        return false;
    if (!socket.bind()) {
        qWarning("ERROR  Host Connection KP_CONNECT");
        return false;
    }
    return true;
}

bool KP_SET(UdpSocket& socket) {
    const bool sent = socket.send(request);
    if (!sent)
        qWarning("ERROR  Host Connection KP_SET");
    return sent;
}

/// A datagram of any length, an empty one too, fills the record, and blanks its rest. The request itself arrives here
/// when the station's host is this computer.
std::optional<Live_Value_Record> KP_GET(UdpSocket& socket) {
    const std::optional<QByteArray> datagram = socket.receive();
    if (!datagram || *datagram == request)
        return std::nullopt;
    return recordFrom<Live_Value_Record>(*datagram, ' ');
}

} // namespace

void Do_IP_MomentanWert(const Station_Record& station, LiveDisplay& display) {
    const ChannelList channels = display.beginCycle(station, ValueKind::Measured);
    UdpSocket socket(trimBlanks(station.Host.text()), station.UDP_Port);
    if (!KP_CONNECT(socket) || !KP_SET(socket))
        return;

    bool sentThisMinute = false;
    while (!Abbruch_Flag) {
        const bool minuteBegins = UT_SECOND(UT_NOW()) <= 1;
        if (minuteBegins && !sentThisMinute)
            KP_SET(socket);
        sentThisMinute = minuteBegins;

        programClock().waitUntil([&] { return Abbruch_Flag || socket.hasDatagram(); }, 100ms);
        if (const auto answer = KP_GET(socket)) {
            display.blink();
            display.showChannelValues(datagramReading(*answer, channels));
        }
        UT_DOEVENTS(); // in a flood of datagrams the wait never gets to the window's events
    }
}

} // namespace keldra
