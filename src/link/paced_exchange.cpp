#include "link/paced_exchange.h"

#include "link/exchange.h"
#include "link/snap_transport.h"

#include <deque>

namespace keldra {
namespace {

Reply replyIn(const Command& command, const SNAP_Frame& frame) {
    return command.kind.needsPositive && frame.ack != Ack::Positive ? Reply::Refused : Reply::Confirmed;
}

/// Waits for one answer until `end`. The link's ledger books it to the oldest try that is owed one.
std::optional<SNAP_Frame> listenUntil(KPKommunikationsStruktur& link, const Command& command, Milliseconds end) {
    const Milliseconds left = end - programClock().ticks();
    if (left <= 0ms)
        return std::nullopt;
    const auto isOther = [&command](const SNAP_Frame& candidate) { return !canAnswer(command, candidate); };
    const auto [result, frame, answerArrived] = listenForAnswer(link, left, isOther);
    if (result != LinkResult::Ok)
        return std::nullopt;
    noteHeard(link);
    return frame;
}

} // namespace

PacedAnswer askPaced(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data, int tries) {
    const Milliseconds timeout = answerTimeout(link, command);
    const Milliseconds pause = command.kind.pause;
    const QByteArray payload = requestFor(command, data);

    awaitOwedAnswers(link);
    dropEarlierAnswers(link, timeout);
    const Milliseconds listening = listeningTime(link, command, pause);
    std::optional<SNAP_Frame> answer;
    for (int tried = 0; tried < std::max(tries, 1) && !answer; ++tried) {
        if (SNAP_Print(link, payload, command.kind.ack, timeout) != LinkResult::Ok) {
            pauseUnlessAborted(pause);
            continue;
        }
        noteSent(link, timeout, pause);
        answer = listenUntil(link, command, programClock().ticks() + listening);
    }
    // What the tries still owe is waited out and dropped, so that the next command does not take it.
    const std::deque<AnswerLedger::Try>& owed = link.answers.owed;
    const Milliseconds end = owed.empty() ? 0ms : owed.back().sentAt + listening + timeout;
    while (!owed.empty()) {
        const std::optional<SNAP_Frame> late = listenUntil(link, command, end);
        if (!late)
            break;
        answer = answer ? answer : late;
    }
    if (!answer)
        return {};
    return {replyIn(command, *answer), answer->payload};
}

} // namespace keldra
