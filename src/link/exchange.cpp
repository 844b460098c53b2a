#include "link/exchange.h"

#include "link/snap_transport.h"
#include "shell/program.h"

namespace keldra {
namespace {

/// How much longer than the longest delay seen an owed answer is waited for: answers on a slow link jitter.
constexpr Milliseconds owedAnswerMargin = 1s;

void noteSent(KPKommunikationsStruktur& link, Milliseconds timeout) {
    link.answers.owed.push_back({programClock().ticks(), timeout});
    link.answers.requestWentOut = true;
}

bool isFast(const AnswerLedger& ledger, const AnswerLedger::Try& latest) {
    return ledger.quickestAnswer && *ledger.quickestAnswer < latest.timeout / 2;
}

/// An answer from the logger belongs to the oldest try that has had none, unless the line is fast.
void noteHeard(KPKommunikationsStruktur& link) {
    AnswerLedger& ledger = link.answers;
    ledger.lastHeard = programClock().ticks();
    if (ledger.owed.empty())
        return;
    const bool alone = ledger.owed.size() == 1;
    if (isFast(ledger, ledger.owed.back())) // the tries before the latest were lost
        ledger.owed.erase(ledger.owed.begin(), ledger.owed.end() - 1);
    const AnswerLedger::Try answered = ledger.owed.front();
    ledger.owed.pop_front();
    ledger.lastAnswerAsked = answered.sentAt;
    const Milliseconds delay = ledger.lastHeard - answered.sentAt;
    if (alone)
        ledger.quickestAnswer = std::min(ledger.quickestAnswer.value_or(delay), delay);
    if (delay > answered.timeout)
        ledger.longestLateDelay = std::max(ledger.longestLateDelay, delay);
}

bool isStrayFor(const Command& command, const SNAP_Frame& frame, const StrayTest& isStray) {
    const bool acknowledges = frame.ack == Ack::Positive || frame.ack == Ack::Negative;
    return (command.kind.needsPositive && !acknowledges) || (isStray && isStray(frame));
}

bool isAnswer(const Command& command, const SNAP_Frame& frame, const AnswerTest& isIntact) {
    if (command.kind.needsPositive && frame.ack != Ack::Positive)
        return false;
    return !isIntact || isIntact(frame.payload);
}

std::optional<QByteArray> ask(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data,
                              Milliseconds pause, const StrayTest& isStray = {}, const AnswerTest& isIntact = {}) {
    const Milliseconds timeout = link.Timeout * command.patience.factor + command.patience.extra;
    const QByteArray payload = QByteArray(1, static_cast<char>(command.code)).append(command.word).append(data);
    dropEarlierAnswers(link, timeout);
    if (Abbruch_Flag) // the user can abort while the line is being cleared
        return std::nullopt;
    if (SNAP_Print(link, payload, command.kind.ack, timeout) != LinkResult::Ok) {
        pauseUnlessAborted(pause);
        return std::nullopt;
    }
    noteSent(link, timeout);
    if (Abbruch_Flag) {
        pauseUnlessAborted(pause);
        return std::nullopt;
    }
    // The pause after a try is spent listening for its late answer; without a pause the next try goes out at once.
    const Milliseconds listening = timeout + pause;
    const Milliseconds start = programClock().ticks();
    const auto passOver = [&](const SNAP_Frame& candidate) {
        const bool stray = isStrayFor(command, candidate, isStray);
        if (!stray) // an answer to this command, if not to this try
            noteHeard(link);
        return stray;
    };
    const auto [result, frame] = SNAP_Read(link, listening, passOver);
    if (result == LinkResult::Ok && isAnswer(command, frame, isIntact))
        return frame.payload;
    const Milliseconds overtime = std::max(programClock().ticks() - start - timeout, 0ms); // part of the pause
    pauseUnlessAborted(std::max(pause - overtime, 0ms));
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> exchange(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data,
                                   const StrayTest& isStray, const AnswerTest& isIntact) {
    awaitOwedAnswers(link);
    std::optional<QByteArray> answer;
    withRetries(link, 0ms, [&] {
        answer = ask(link, command, data, command.kind.pause, isStray, isIntact);
        return answer.has_value();
    });
    return answer;
}

void awaitOwedAnswers(KPKommunikationsStruktur& link) {
    AnswerLedger& ledger = link.answers;
    ledger.requestWentOut = false;
    if (!ledger.owed.empty() && ledger.longestLateDelay > 0ms && link.channel) {
        // A logger that answers in turn sends the next answer no sooner than the delay after the last one.
        const Milliseconds latest =
            std::max(ledger.owed.back().sentAt, ledger.lastHeard) + ledger.longestLateDelay + owedAnswerMargin;
        const auto takeOwed = [&](const SNAP_Frame&) {
            noteHeard(link);
            return !ledger.owed.empty(); // the last one ends the wait
        };
        SNAP_Read(link, std::max(latest - programClock().ticks(), 0ms), takeOwed);
    }
    ledger.owed.clear(); // what has not come by now is taken as lost
}

bool requestWentOut(const KPKommunikationsStruktur& link) {
    return link.answers.requestWentOut;
}

std::optional<QByteArray> tryOnce(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data,
                                  Milliseconds pause) {
    return ask(link, command, data, pause);
}

bool withRetries(const KPKommunikationsStruktur& link, Milliseconds pause, const std::function<bool()>& attempt) {
    for (int retriesLeft = std::max(link.Retries, 0); retriesLeft >= 0 && !Abbruch_Flag; --retriesLeft) {
        if (attempt())
            return true;
        pauseUnlessAborted(pause);
    }
    return false;
}

void pauseUnlessAborted(Milliseconds pause) {
    programClock().waitUntil([] { return Abbruch_Flag; }, pause);
}

std::optional<int> errorCodeIn(QByteArrayView answer) {
    constexpr char errorMark = 23;
    if (answer.size() != 2 || answer.front() != errorMark)
        return std::nullopt;
    return static_cast<std::uint8_t>(answer.back());
}

} // namespace keldra
