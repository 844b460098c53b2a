#include "link/exchange.h"

#include "link/snap_transport.h"
#include "shell/program.h"

namespace keldra {
namespace {

/// How much longer than the longest delay seen an owed answer is waited for: answers on a slow link jitter.
constexpr Milliseconds owedAnswerMargin = 1s;

bool isStrayFor(const Command& command, const SNAP_Frame& frame, const StrayTest& isStray) {
    return !canAnswer(command, frame) || (isStray && isStray(frame));
}

bool isAnswer(const Command& command, const SNAP_Frame& frame, const AnswerTest& isIntact) {
    if (command.kind.needsPositive && frame.ack != Ack::Positive)
        return false;
    return !isIntact || isIntact(frame.payload);
}

} // namespace

Milliseconds answerTimeout(const KPKommunikationsStruktur& link, const Command& command) {
    return link.Timeout * command.patience.factor + command.patience.extra;
}

QByteArray requestFor(const Command& command, QByteArrayView data) {
    return QByteArray(1, static_cast<char>(command.code)).append(command.word).append(data);
}

bool canAnswer(const Command& command, const SNAP_Frame& frame) {
    return !command.kind.needsPositive || frame.ack == Ack::Positive || frame.ack == Ack::Negative;
}

std::optional<QByteArray> tryOnce(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data,
                                  Milliseconds pause, const StrayTest& isStray, const AnswerTest& isIntact) {
    const Milliseconds timeout = answerTimeout(link, command);
    const QByteArray payload = requestFor(command, data);
    dropEarlierAnswers(link, timeout);
    if (SNAP_Print(link, payload, command.kind.ack, timeout) != LinkResult::Ok) {
        pauseUnlessAborted(pause);
        return std::nullopt;
    }
    noteSent(link, timeout);
    // The pause after a try is spent listening for its late answer; without a pause the next try goes out at once.
    const Milliseconds listening = timeout + pause;
    const Milliseconds start = programClock().ticks();
    bool heard = false;
    const auto passOver = [&](const SNAP_Frame& candidate) {
        const bool stray = isStrayFor(command, candidate, isStray);
        if (!stray) { // an answer to this command, if not to this try
            noteHeard(link);
            heard = true;
        }
        return stray;
    };
    const auto [result, frame, answerArrived] = SNAP_Read(link, listening, passOver);
    if (result == LinkResult::Ok && isAnswer(command, frame, isIntact))
        return frame.payload;
    if (!heard && answerArrived) // it came damaged or misaddressed, and is not owed
        noteHeard(link, Arrival::Unknown);
    const Milliseconds overtime = std::max(programClock().ticks() - start - timeout, 0ms); // part of the pause
    pauseUnlessAborted(std::max(pause - overtime, 0ms));
    return std::nullopt;
}

std::optional<QByteArray> exchange(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data,
                                   const StrayTest& isStray, const AnswerTest& isIntact) {
    awaitOwedAnswers(link);
    std::optional<QByteArray> answer;
    withRetries(link, [&] {
        answer = tryOnce(link, command, data, command.kind.pause, isStray, isIntact);
        return answer.has_value();
    });
    return answer;
}

Reply sendRefusable(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data) {
    awaitOwedAnswers(link);
    bool refused = false;
    const auto noteRefusal = [&refused](const SNAP_Frame& frame) {
        refused = refused || frame.ack == Ack::Negative;
        return false;
    };
    std::optional<QByteArray> answer;
    withRetries(link, [&] {
        answer = tryOnce(link, command, data, command.kind.pause, noteRefusal);
        return answer.has_value() || refused;
    });
    if (answer)
        return Reply::Confirmed;
    return refused ? Reply::Refused : Reply::None;
}

void noteSent(KPKommunikationsStruktur& link, Milliseconds timeout) {
    std::deque<AnswerLedger::Try>& owed = link.answers.owed;
    if (owed.size() > 1)
        owed.erase(owed.begin(), owed.end() - 1);
    owed.push_back({programClock().ticks(), timeout});
    link.answers.requestWentOut = true;
}

void noteHeard(KPKommunikationsStruktur& link, Arrival arrival) {
    AnswerLedger& ledger = link.answers;
    if (ledger.owed.empty())
        return;
    const AnswerLedger::Try answered = ledger.owed.front();
    ledger.owed.pop_front();
    if (arrival == Arrival::Unknown)
        return;
    ledger.lastHeard = programClock().ticks();
    ledger.lastAnswerAsked = answered.sentAt;
    if (const Milliseconds delay = ledger.lastHeard - answered.sentAt; delay > answered.timeout)
        ledger.longestLateDelay = std::max(ledger.longestLateDelay, delay);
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

bool withRetries(const KPKommunikationsStruktur& link, const std::function<bool()>& attempt) {
    for (int tried = 0; tried < triesOf(link) && !Abbruch_Flag; ++tried) {
        if (attempt())
            return true;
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
