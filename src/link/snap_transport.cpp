#include "link/snap_transport.h"

#include "shell/program.h"

namespace keldra {
namespace {

constexpr qsizetype longestFrameSent = 2048;
constexpr Milliseconds ctsPollInterval = 10ms;

LinkResult awaitClearToSend(KPKommunikationsStruktur& link, Milliseconds timeout) {
    if (!link.channel || link.channel->clearToSend())
        return LinkResult::Ok;
    Timer wakeUp; // no event announces CTS
    wakeUp.every(ctsPollInterval, [] {});
    const auto isClear = [&] { return link.channel->clearToSend(); };
    return waitOnLink(link, isClear, timeout, LinkResult::CtsTimeout);
}

bool isFromLoggerOf(const KPKommunikationsStruktur& link, const SNAP_Frame& frame) {
    return link.Logger_Address == 0 || frame.source == link.Logger_Address;
}

bool isAnswerOn(const KPKommunikationsStruktur& link, const SNAP_Frame& frame) {
    return frame.destination == programAddress && isFromLoggerOf(link, frame);
}

} // namespace

LinkResult SNAP_Print(KPKommunikationsStruktur& link, const QByteArray& payload, Ack ack, Milliseconds timeout) {
    const QByteArray bytes =
        Build_SNAP({.destination = static_cast<std::uint16_t>(link.Logger_Address), .ack = ack, .payload = payload});
    if (bytes.size() > longestFrameSent)
        return LinkResult::SendError;
    if (const LinkResult clear = awaitClearToSend(link, timeout); clear != LinkResult::Ok)
        return clear;
    const LinkResult result = sendBytes(link, bytes, timeout);
    if (result != LinkResult::Ok)
        logLinkFailure("SNAP_Print", link);
    return result;
}

void dropEarlierAnswers(KPKommunikationsStruktur& link, Milliseconds longest) {
    // One read delivers at most a buffer's worth; the system hands over the rest while the event loop runs.
    const Milliseconds end = programClock().ticks() + longest;
    bool dropped = true;
    while (dropped && link.channel && !Abbruch_Flag && programClock().ticks() <= end) {
        UT_DOEVENTS();
        dropped = link.channel && !link.channel->read().isEmpty();
    }
}

Reception SNAP_Read(KPKommunikationsStruktur& link, Milliseconds timeout, const StrayTest& isStray) {
    if (const LinkResult clear = awaitClearToSend(link, timeout); clear != LinkResult::Ok)
        return {clear};

    // On a shared line, or one that echoes, frames for and from others come and go beside our answer.
    bool othersSeen = false;
    bool answerLikeSeen = false;
    bool trafficOfOthersSeen = false;
    const auto passOver = [&](const SNAP_Frame& candidate) {
        const bool isOthers = !isAnswerOn(link, candidate);
        othersSeen = othersSeen || isOthers;
        const bool answerLike = candidate.destination == programAddress ||
                                (candidate.source != programAddress && isFromLoggerOf(link, candidate));
        answerLikeSeen = answerLikeSeen || answerLike;
        trafficOfOthersSeen = trafficOfOthersSeen || !answerLike;
        return isOthers || (isStray && isStray(candidate));
    };
    SNAP_Buffer buffer;
    std::optional<SNAP_Frame> frame;
    bool bytesArrived = false;
    const auto frameArrived = [&] {
        const QByteArray bytes = link.channel->read();
        bytesArrived = bytesArrived || !bytes.isEmpty();
        frame = Decode_SNAP_Record(buffer.append(bytes), passOver);
        return frame.has_value();
    };
    const LinkResult result = waitOnLink(link, frameArrived, timeout, LinkResult::ReceiveError);
    if (result == LinkResult::Ok)
        return {result, *frame, true};
    logLinkFailure("SNAP_Read", link);
    return {.result = result == LinkResult::ReceiveError && othersSeen ? LinkResult::WrongAddress : result,
            .answerArrived = answerLikeSeen || (bytesArrived && !trafficOfOthersSeen)};
}

} // namespace keldra
