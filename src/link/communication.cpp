/*
 * Opens and closes the link to a logger, over a serial port or TCP, and sends bytes on it. The
 * link's settings are taken from the station record; opening starts the channel, waits for it and,
 * for a relay hub, sends the identification before any other bytes. Opening and sending share
 * waitOnLink, which ends on success, time-out, a broken or closed channel, or the global
 * Abbruch_Flag.
 */
#include "link/communication.h"

#include "link/port_list.h"
#include "model/station_record.h"
#include "model/value_tables.h"
#include "platform/serial_channel.h"
#include "platform/tcp_channel.h"
#include "shell/program.h"
#include "shell/settings.h"

namespace keldra {
namespace {

constexpr qsizetype longestHost = 63;
constexpr qsizetype longestHubId = decltype(Station_Record::Hub_ID)::width - 1;

// The channel may still be opening when it is returned; establish does the waiting.
std::unique_ptr<ByteChannel> startChannel(const KPKommunikationsStruktur& link) {
    if (link.isSerial())
        return openSerialChannel({serialDevicePath(link.Port_Number), link.Baud, link.Handshake});
    return openTcpChannel({.host = link.Host,
                           .port = link.TCP_Port,
                           .localAddress = link.Multihoming ? link.Local_Adapter_IP : QString(),
                           .tls = link.Secure_Connect});
}

/// Tells the relay hub which logger is wanted.
QByteArray hubIdentification(const KPKommunikationsStruktur& link) {
    // Address 1234 with the ID ABC gives "1234{ABC}". The braces mark the ID's bounds, which is
    // why isHubIdCharacter refuses them.
    return toAnsi(formatDigits(link.Logger_Address, 4) + '{' + link.Hub_ID + '}');
}

LinkResult establish(KPKommunikationsStruktur& link) {
    // Checked before the channel is started, so an ID that cannot be sent costs no connection.
    if (!hubHeaderIsSendable(link)) {
        qWarning("==> OpenComPort    The DataRelay-ID cannot be sent to the relay hub");
        return LinkResult::SendError;
    }
    link.channel = startChannel(link);
    const auto isOpen = [&] { return link.channel->state() == ByteChannel::State::Open; };
    const LinkResult opened = waitOnLink(link, isOpen, link.Timeout, LinkResult::SendError);
    // Only a TCP link to a relay hub has a further step; for the others the result of opening is
    // final.
    if (opened != LinkResult::Ok || link.isSerial() || !link.Hub_Mode)
        return opened;
    return sendBytes(link, hubIdentification(link), link.Timeout);
}

} // namespace

KPKommunikationsStruktur InitKPKommunikationsStruktur(const Station_Record& station) {
    const QString host = trimBlanks(station.Host.text().left(longestHost));
    return {
        .Port_Number = station.Port_Number,
        .Baud = entryAt(g_Baud_Table, station.Baud_Index).value_or(0),
        .Handshake = station.Handshake != 0,
        .Timeout = std::chrono::seconds(std::max(station.Timeout_Index.value(), 0)) + 1s,
        // While a new station number has not been sent, the logger still listens to its old one.
        .Logger_Address = station.Link_Address >= 0 ? station.Link_Address : station.Station_Number,
        .Retries = station.Retries,
        .Multihoming = station.Multihoming != 0,
        .Local_Adapter_IP = trimBlanks(station.Local_Adapter_IP.text()),
        .Secure_Connect = station.Connect_Option != 0,
        .Host = host,
        .TCP_Port = station.TCP_Port,
        .Hub_ID = trimBlanks(station.Hub_ID.text()),
        .Hub_Mode = isDataRelayHost(host),
    };
}

bool isHubIdCharacter(QChar character) {
    return character != u'{' && character != u'}' && character.category() != QChar::Other_Control;
}

bool isSendableHubId(const QString& id) {
    return id.size() <= longestHubId &&
           std::ranges::all_of(id, [](QChar character) { return isHubIdCharacter(character) && isAnsi(character); });
}

bool hubHeaderIsSendable(const KPKommunikationsStruktur& link) {
    return link.isSerial() || !link.Hub_Mode || isSendableHubId(link.Hub_ID);
}

bool OpenComPort(KPKommunikationsStruktur& link) {
    // Opening an open link starts afresh, with no record of answers left from the former
    // connection.
    CloseComPort(link);
    if (establish(link) == LinkResult::Ok)
        return true;
    // The log entry needs the channel's state and error text, so it is written before the channel
    // is closed.
    logLinkFailure("OpenComPort", link);
    CloseComPort(link);
    return false;
}

void CloseComPort(KPKommunikationsStruktur& link) {
    link.channel.reset();
    link.answers = {};
}

void logLinkFailure(const char* procedure, const KPKommunikationsStruktur& link) {
    // An open channel means that the connection itself did not fail, and without a channel there
    // is no state to report.
    if (!link.channel || link.channel->state() == ByteChannel::State::Open)
        return;
    const bool opening = link.channel->state() == ByteChannel::State::Opening;
    qWarning("==> %s    %s", procedure, opening ? "No connection in time" : qUtf8Printable(link.channel->errorText()));
}

LinkResult sendBytes(KPKommunikationsStruktur& link, const QByteArray& bytes, Milliseconds timeout) {
    if (Abbruch_Flag)
        return LinkResult::Aborted;
    if (link.channel)
        link.channel->write(bytes);
    // The channel is used without a test because waitOnLink checks it before each call; a link
    // without a channel thus ends in SendError.
    const auto written = [&] { return link.channel->allWritten(); };
    const LinkResult result = waitOnLink(link, written, timeout, LinkResult::SendError);
    // Bytes that the system took are on their way whatever came meanwhile; the caller must know that they went out.
    const bool wentOut = result == LinkResult::Aborted && link.channel && link.channel->allWritten();
    return wentOut ? LinkResult::Ok : result;
}

LinkResult waitOnLink(KPKommunikationsStruktur& link, const std::function<bool()>& done, Milliseconds timeout,
                      LinkResult failure) {
    if (Abbruch_Flag)
        return LinkResult::Aborted;
    bool succeeded = false;
    programClock().waitUntil(
        [&] {
            // Success is kept once seen, and `done` is asked before the state is looked at, so
            // work finished just as the channel breaks still counts. A break ends the wait at once
            // instead of using up the time-out.
            succeeded = succeeded || (link.channel && done());
            return succeeded || Abbruch_Flag || !link.channel || link.channel->state() == ByteChannel::State::Broken;
        },
        timeout);
    // An abort outranks success here, so a caller that must know whether the work was done has to
    // look for itself, as sendBytes does.
    if (Abbruch_Flag)
        return LinkResult::Aborted;
    return succeeded ? LinkResult::Ok : failure;
}

} // namespace keldra
