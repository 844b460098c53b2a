#include "link/paced_exchange.h"

#include "link/exchange.h"
#include "link/snap_transport.h"

#include <deque>

namespace keldra {
namespace {

/// Answers come a little earlier or later than the last one did.
constexpr Milliseconds jitter = 500ms;

Reply replyIn(const Command& command, const SNAP_Frame& frame) {
    return command.kind.needsPositive && frame.ack != Ack::Positive ? Reply::Refused : Reply::Confirmed;
}

/// Waits for one answer until `end`, and tells whether it came. The link's ledger gives it to the oldest try that is
/// owed one, and the pace learns how long that try waited for it.
bool listenUntil(KPKommunikationsStruktur& link, const Command& command, Milliseconds end, AnswerPace& pace,
                 PacedAnswer& answer) {
    const Milliseconds left = end - programClock().ticks();
    if (left <= 0ms)
        return false;
    const auto [result, frame, answerArrived] =
        SNAP_Read(link, left, [&command](const SNAP_Frame& candidate) { return !canAnswer(command, candidate); });
    if (result != LinkResult::Ok)
        return false;
    noteHeard(link);
    pace.longest = std::max(pace.longest, link.answers.lastHeard - link.answers.lastAnswerAsked);
    if (answer.reply == Reply::None)
        answer = {replyIn(command, frame), frame.payload};
    return true;
}

} // namespace

PacedAnswer askPaced(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data, int tries,
                     AnswerPace& pace) {
    const Milliseconds timeout = answerTimeout(link, command);
    const Milliseconds usual = timeout + command.kind.pause;
    // However slow the link seemed, a try is not held much longer than two of its time-outs.
    const Milliseconds listening = std::clamp(pace.longest + jitter, usual, usual + timeout);
    const QByteArray payload = requestFor(command, data);

    const std::deque<AnswerLedger::Try>& owed = link.answers.owed;
    PacedAnswer answer;
    awaitOwedAnswers(link);
    dropEarlierAnswers(link, timeout);
    for (int tried = 0; tried < std::max(tries, 1) && answer.reply == Reply::None; ++tried) {
        if (SNAP_Print(link, payload, command.kind.ack, timeout) != LinkResult::Ok) {
            pauseUnlessAborted(command.kind.pause);
            continue;
        }
        noteSent(link, timeout);
        listenUntil(link, command, programClock().ticks() + listening, pace, answer);
    }
    if (!owed.empty()) {
        const Milliseconds end = owed.back().sentAt + listening + timeout;
        while (!owed.empty() && listenUntil(link, command, end, pace, answer)) {
        }
    }
    return answer;
}

} // namespace keldra
