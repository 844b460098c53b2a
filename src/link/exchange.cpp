#include "link/exchange.h"

#include "link/snap_transport.h"
#include "shell/program.h"

namespace keldra {
namespace {

/// A logger confirms or refuses what was sent with an acknowledgement request; a frame that does neither answers
/// another request.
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
    if (SNAP_Print(link, payload, command.kind.ack, timeout) != LinkResult::Ok || Abbruch_Flag) {
        pauseUnlessAborted(pause);
        return std::nullopt;
    }
    // The pause after a try is spent listening for its late answer; without a pause the next try goes out at once.
    const Milliseconds listening = timeout + pause;
    const Milliseconds start = programClock().ticks();
    const auto [result, frame] = SNAP_Read(
        link, listening, [&](const SNAP_Frame& candidate) { return isStrayFor(command, candidate, isStray); });
    if (result == LinkResult::Ok && isAnswer(command, frame, isIntact))
        return frame.payload;
    const Milliseconds overtime = std::max(programClock().ticks() - start - timeout, 0ms); // part of the pause
    pauseUnlessAborted(std::max(pause - overtime, 0ms));
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> exchange(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data,
                                   const StrayTest& isStray, const AnswerTest& isIntact) {
    std::optional<QByteArray> answer;
    withRetries(link, 0ms, [&] {
        answer = ask(link, command, data, command.kind.pause, isStray, isIntact);
        return answer.has_value();
    });
    return answer;
}

Reply sendRefusable(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data) {
    bool refused = false;
    const auto noteRefusal = [&refused](const SNAP_Frame& frame) {
        refused = refused || frame.ack == Ack::Negative;
        return false;
    };
    std::optional<QByteArray> answer;
    withRetries(link, 0ms, [&] {
        answer = ask(link, command, data, command.kind.pause, noteRefusal);
        return answer.has_value() || refused;
    });
    if (answer)
        return Reply::Confirmed;
    return refused ? Reply::Refused : Reply::None;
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
