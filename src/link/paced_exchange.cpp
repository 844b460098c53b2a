#include "link/paced_exchange.h"

#include "link/exchange.h"
#include "link/snap_transport.h"
#include "shell/program.h"

#include <deque>

namespace keldra {
namespace {

/// Answers come a little earlier or later than the last one did.
constexpr Milliseconds jitter = 500ms;

bool isReply(const Command& command, const SNAP_Frame& frame) {
    return !command.kind.needsPositive || frame.ack == Ack::Positive || frame.ack == Ack::Negative;
}

Reply replyIn(const Command& command, const SNAP_Frame& frame) {
    return command.kind.needsPositive && frame.ack != Ack::Positive ? Reply::Refused : Reply::Confirmed;
}

/// The tries of one command that are still owed an answer, oldest first, and the answer that came.
class OwedAnswers {
public:
    OwedAnswers(KPKommunikationsStruktur& link, const Command& command, AnswerPace& pace)
        : link_(link), command_(command), pace_(pace) {}

    void trySent() { owed_.push_back(programClock().ticks()); }
    bool any() const { return !owed_.empty(); }
    Milliseconds lastSent() const { return owed_.back(); }
    const PacedAnswer& answer() const { return answer_; }

    /// Waits for one answer until `end`, and tells whether it came. The oldest try that is owed one gets it.
    bool listenUntil(Milliseconds end) {
        const Milliseconds left = end - programClock().ticks();
        if (left <= 0ms || Abbruch_Flag)
            return false;
        const auto [result, frame, answerArrived] =
            SNAP_Read(link_, left, [this](const SNAP_Frame& candidate) { return !isReply(command_, candidate); });
        if (result != LinkResult::Ok)
            return false;
        pace_.longest = std::max(pace_.longest, programClock().ticks() - owed_.front());
        owed_.pop_front();
        if (answer_.reply == Reply::None)
            answer_ = {replyIn(command_, frame), frame.payload};
        return true;
    }

private:
    KPKommunikationsStruktur& link_;
    const Command& command_;
    AnswerPace& pace_;
    std::deque<Milliseconds> owed_;
    PacedAnswer answer_;
};

} // namespace

PacedAnswer askPaced(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data, int tries,
                     AnswerPace& pace) {
    const Milliseconds timeout = link.Timeout * command.patience.factor + command.patience.extra;
    const Milliseconds usual = timeout + command.kind.pause;
    // However slow the link seemed, a try is not held much longer than two of its time-outs.
    const Milliseconds listening = std::clamp(pace.longest + jitter, usual, usual + timeout);
    const QByteArray payload = QByteArray(1, static_cast<char>(command.code)).append(command.word).append(data);

    OwedAnswers owed(link, command, pace);
    awaitOwedAnswers(link);
    dropEarlierAnswers(link, timeout);
    for (int tried = 0; tried < std::max(tries, 1) && owed.answer().reply == Reply::None && !Abbruch_Flag; ++tried) {
        if (SNAP_Print(link, payload, command.kind.ack, timeout) != LinkResult::Ok) {
            pauseUnlessAborted(command.kind.pause);
            continue;
        }
        owed.trySent();
        owed.listenUntil(programClock().ticks() + listening);
    }
    if (owed.any()) {
        const Milliseconds end = owed.lastSent() + listening + timeout;
        while (owed.any() && owed.listenUntil(end)) {
        }
    }
    return owed.answer();
}

} // namespace keldra
