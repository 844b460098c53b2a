#include "link/exchange.h"

#include "link/snap_transport.h"
#include "shell/program.h"

namespace keldra {

std::optional<QByteArray> exchange(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data,
                                   const StrayTest& isStray) {
    std::optional<QByteArray> answer;
    withRetries(link, command.kind.pause, [&] {
        answer = tryOnce(link, command, data, isStray);
        return answer.has_value();
    });
    return answer;
}

std::optional<QByteArray> tryOnce(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data,
                                  const StrayTest& isStray) {
    const Milliseconds timeout = link.Timeout * command.patience.factor + command.patience.extra;
    const QByteArray payload = QByteArray(1, static_cast<char>(command.code)).append(command.word).append(data);
    if (SNAP_Print(link, payload, command.kind.ack, timeout) != LinkResult::Ok || Abbruch_Flag)
        return std::nullopt;
    const auto [result, frame] = SNAP_Read(link, timeout, isStray);
    if (result != LinkResult::Ok || (command.kind.needsPositive && frame.ack != Ack::Positive))
        return std::nullopt;
    return frame.payload;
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
