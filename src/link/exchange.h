#pragma once

#include "link/command_table.h"
#include "link/communication.h"
#include "platform/fields.h"

// What all logger commands are made of. None of them shows a message: the operation that uses them reports.

namespace keldra {

/// Sends the command with its data and answers the payload that came back, with as many tries as the link allows.
std::optional<QByteArray> exchange(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data = {},
                                   const StrayTest& isStray = {});

/// `exchange` for a command whose answer is only the acknowledgement.
inline bool KP_SendKonfiguration(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data = {}) {
    return exchange(link, command, data).has_value();
}

/// `exchange` for a command that is answered with a record. A shorter answer is none; a longer one is cut.
template <Record T>
std::optional<T> KP_GetKonfiguration(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data = {}) {
    const std::optional<QByteArray> answer = exchange(link, command, data);
    if (!answer || answer->size() < qsizetype{sizeof(T)})
        return std::nullopt;
    return recordFrom<T>(*answer);
}

/// As `KP_GetKonfiguration`, but an answer that is too short is filled with blanks.
template <Record T>
std::optional<T> getFilledWithBlanks(KPKommunikationsStruktur& link, const Command& command,
                                     const StrayTest& isStray = {}) {
    const std::optional<QByteArray> answer = exchange(link, command, {}, isStray);
    return answer ? std::optional(recordFrom<T>(*answer, ' ')) : std::nullopt;
}

/// One request and its answer.
std::optional<QByteArray> tryOnce(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data,
                                  const StrayTest& isStray = {});

/// Runs `attempt` until it succeeds, the link's retries are used up or `Abbruch_Flag` is set. Every failure is
/// followed by the pause, the last one too.
bool withRetries(const KPKommunikationsStruktur& link, Milliseconds pause, const std::function<bool()>& attempt);

/// A pause that `Abbruch_Flag` cuts short.
void pauseUnlessAborted(Milliseconds pause);

/// The code in an answer of the two bytes 23 and a code, by which a logger reports an error or that it has none.
std::optional<int> errorCodeIn(QByteArrayView answer);

} // namespace keldra
