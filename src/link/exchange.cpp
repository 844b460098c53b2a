#include "link/exchange.h"

#include "link/snap_transport.h"
#include "shell/program.h"

namespace keldra {
namespace {

/// How much longer than the longest delay seen an owed answer is waited for: answers on a slow link jitter.
constexpr Milliseconds owedAnswerMargin = 1s;
/// How much longer than the longest delay seen a try listens: answers come a little earlier or later than the last.
constexpr Milliseconds listeningMargin = 500ms;

/// The longest that a try of a command with this time-out and pause listens: not much longer than two time-outs.
Milliseconds patienceOf(Milliseconds timeout, Milliseconds pause) {
    return timeout + pause + timeout;
}

bool isStrayFor(const Command& command, const SNAP_Frame& frame, const StrayTest& isStray) {
    return !canAnswer(command, frame) || (isStray && isStray(frame));
}

bool isAnswer(const Command& command, const SNAP_Frame& frame, const AnswerTest& isIntact) {
    if (command.kind.needsPositive && frame.ack != Ack::Positive)
        return false;
    return !isIntact || isIntact(frame.payload);
}

/// Until when the answers that the tries still owe can come; none on a link that has shown no late answer, unless
/// the user cut a try short.
std::optional<Milliseconds> owedUntil(const AnswerLedger& ledger) {
    const auto& owed = ledger.owed;
    const bool cutShort = std::ranges::any_of(owed, &AnswerLedger::Try::cutShort);
    if (owed.empty() || (ledger.longestLateDelay == 0ms && !cutShort))
        return std::nullopt;
    const Milliseconds patience = std::ranges::max(owed, {}, &AnswerLedger::Try::patience).patience;
    return std::max(owed.back().sentAt, ledger.lastHeard) + std::max(ledger.longestLateDelay, patience) +
           owedAnswerMargin;
}

/// Waits for the next answer that the link's unanswered tries owe, until their bound, and books it.
bool awaitOwedAnswer(KPKommunikationsStruktur& link) {
    const std::optional<Milliseconds> latest = owedUntil(link.answers);
    if (!latest || !link.channel)
        return false;
    const Milliseconds left = *latest - programClock().ticks();
    if (left <= 0ms || SNAP_Read(link, left).result != LinkResult::Ok)
        return false;
    noteHeard(link);
    link.answers.lateDelayBefore.reset(); // with no try of ours on its way, it was an owed one: the delay holds
    return true;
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
    noteSent(link, timeout, pause);
    // The pause after a try is spent listening for its late answer; without a pause the next try goes out at once.
    const Milliseconds listening = listeningTime(link, command, pause);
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
    const auto [result, frame, answerArrived] = listenForAnswer(link, listening, passOver);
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

StrayTest shorterThan(qsizetype shortest) {
    return [shortest](const SNAP_Frame& frame) { return frame.payload.size() < shortest; };
}

Milliseconds listeningTime(const KPKommunikationsStruktur& link, const Command& command, Milliseconds pause) {
    const Milliseconds timeout = answerTimeout(link, command);
    const Milliseconds usual = timeout + pause;
    const Milliseconds slowest = link.answers.longestLateDelay;
    return slowest > 0ms ? std::clamp(slowest + listeningMargin, usual, patienceOf(timeout, pause)) : usual;
}

void noteSent(KPKommunikationsStruktur& link, Milliseconds timeout, Milliseconds pause) {
    link.answers.owed.push_back({programClock().ticks(), timeout, patienceOf(timeout, pause)});
    link.answers.requestWentOut = true;
}

Reception listenForAnswer(KPKommunikationsStruktur& link, Milliseconds timeout, const StrayTest& isStray) {
    Reception reception = SNAP_Read(link, timeout, isStray);
    if (reception.result == LinkResult::Aborted && !link.answers.owed.empty())
        link.answers.owed.back().cutShort = true;
    return reception;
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
    const Milliseconds delay = ledger.lastHeard - answered.sentAt;
    if (delay <= answered.timeout || delay <= ledger.longestLateDelay)
        return;
    // With tries behind it still owed, the answer may also have been the last one's own, after lost ones.
    if (!ledger.owed.empty())
        ledger.lateDelayBefore = ledger.longestLateDelay;
    ledger.longestLateDelay = delay;
}

void awaitOwedAnswers(KPKommunikationsStruktur& link) {
    link.answers.requestWentOut = false;
    // Each answer that comes moves the bound on, as the next one can come no sooner.
    while (awaitOwedAnswer(link)) {
    }
    // What has not come by now is taken as lost; after a stop it stays owed, for the close of the line to wait out.
    AnswerLedger& ledger = link.answers;
    if (Abbruch_Flag)
        return;
    // None of the answers that the delay implied came: the tries were lost, and the answer was a later one's own.
    if (!ledger.owed.empty() && ledger.lateDelayBefore)
        ledger.longestLateDelay = *ledger.lateDelayBefore;
    ledger.lateDelayBefore.reset();
    ledger.owed.clear();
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
