#pragma once

#include "link/command_table.h"
#include "link/communication.h"

// What all logger commands are made of. None of them shows a message: the operation that uses them reports.

namespace keldra {

/// Sends the command with its data and answers the payload that came back, with as many tries as the link allows.
std::optional<QByteArray> exchange(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data = {});

/// `exchange` for a command whose answer is only the acknowledgement.
inline bool KP_SendKonfiguration(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data = {}) {
    return exchange(link, command, data).has_value();
}

/// One request and its answer.
std::optional<QByteArray> tryOnce(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data);

/// Runs `attempt` until it succeeds, the link's retries are used up or `Abbruch_Flag` is set. Every failure is
/// followed by the pause, the last one too.
bool withRetries(const KPKommunikationsStruktur& link, Milliseconds pause, const std::function<bool()>& attempt);

/// A pause that `Abbruch_Flag` cuts short.
void pauseUnlessAborted(Milliseconds pause);

/// The code in an answer of the two bytes 23 and a code, by which a logger reports an error or that it has none.
std::optional<int> errorCodeIn(QByteArrayView answer);

} // namespace keldra
