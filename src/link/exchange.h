#pragma once

#include "link/command_table.h"
#include "link/communication.h"
#include "link/snap_transport.h"
#include "platform/fields.h"
#include "shell/program.h"

#include <algorithm>

// What all logger commands are made of. None of them shows a message: the operation that uses them reports.

namespace keldra {

/// Whether an answer's payload passes the checks that its own content carries, such as a byte sum.
using AnswerTest = std::function<bool(QByteArrayView payload)>;

/// Sends the command with its data and answers the payload that came back, with as many tries as the link allows.
/// It first waits for the answers that earlier requests still owe (`awaitOwedAnswers`), and whatever is on the line
/// before a try goes out is dropped, so that no answer to an earlier request can pass for its answer. An answer to an
/// earlier try of the same request still counts, however late. A frame that `isStray` marks cannot be the answer: it
/// is dropped and waited past. An answer that fails `isIntact` is a failed try.
std::optional<QByteArray> exchange(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data = {},
                                   const StrayTest& isStray = {}, const AnswerTest& isIntact = {});

/// `exchange` for a command whose answer is only the acknowledgement.
inline bool KP_SendKonfiguration(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data = {}) {
    return exchange(link, command, data).has_value();
}

/// A stray test for the answer to a request whose answer holds at least `shortest` bytes: a shorter frame answers
/// another request, such as the two bytes of a state or the acknowledgement of a command.
StrayTest shorterThan(qsizetype shortest);

/// `exchange` for a command that is answered with a record. A shorter answer cannot be the record and is waited past;
/// a longer one is cut.
template <Record T>
std::optional<T> KP_GetKonfiguration(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data = {},
                                     const StrayTest& isStray = shorterThan(sizeof(T))) {
    const std::optional<QByteArray> answer = exchange(link, command, data, isStray);
    if (!answer || answer->size() < qsizetype{sizeof(T)})
        return std::nullopt;
    return recordFrom<T>(*answer);
}

/// As `KP_GetKonfiguration`, but an answer of at least `shortest` bytes that is too short for the record is filled
/// with blanks. A shorter one is waited past: it answers another request, and blanks would make a record of it.
template <Record T>
std::optional<T> getFilledWithBlanks(KPKommunikationsStruktur& link, const Command& command, qsizetype shortest,
                                     const StrayTest& isStray = {}) {
    const StrayTest isShort = shorterThan(shortest);
    const auto isOther = [&](const SNAP_Frame& frame) { return isShort(frame) || (isStray && isStray(frame)); };
    const std::optional<QByteArray> answer = exchange(link, command, {}, isOther);
    return answer ? std::optional(recordFrom<T>(*answer, ' ')) : std::nullopt;
}

enum class Reply { Confirmed, Refused, None };

/// `KP_SendKonfiguration` for a command whose refusal is final, such as a code that the logger does not accept: a
/// negative acknowledgement ends it at once, and only tries that went unanswered are repeated.
Reply sendRefusable(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data);

/// Waits until every try of this link that went unanswered has had its answer, or its bound has passed, and drops
/// those answers, each booked to its try in turn. The logger answers in turn, so the bound lies after the last such
/// try and after the last answer, by the longest late delay that the link has shown or the longest that any of those
/// tries would have listened, whichever is longer, and a second for jitter; each answer that comes moves it on. A
/// link on which no answer has come late waits only for tries that the user cut short, as a try that it left
/// unanswered in its time is taken as lost. After a stop, what is owed stays owed. A command of its own, made of
/// `tryOnce` and `withRetries`, calls it before its first try; `exchange` and the closing of a serial operation do so
/// themselves.
void awaitOwedAnswers(KPKommunikationsStruktur& link);

/// How long a try of the command with this pause listens for its answer before it is repeated: its time-out and its
/// pause, or, once an answer has come late on this link, about as long as that one took, up to one more time-out. So
/// a slow link sends each request once, while the retries stay for answers that do not come.
Milliseconds listeningTime(const KPKommunikationsStruktur& link, const Command& command, Milliseconds pause);

/// Notes a try that went out, which the logger owes an answer within `timeout`, of a command with this pause.
void noteSent(KPKommunikationsStruktur& link, Milliseconds timeout, Milliseconds pause);

/// Listens for an answer to the try noted last, as `SNAP_Read` does. A try that the user stops meanwhile stays owed
/// like any other, and is waited for even on a link that has answered in time.
Reception listenForAnswer(KPKommunikationsStruktur& link, Milliseconds timeout, const StrayTest& isStray);

enum class Arrival {
    Now,     ///< the answer has just come, and tells how long it took
    Unknown, ///< something came that may have been it, damaged or misaddressed
};

/// Notes an answer from the logger: it belongs to the oldest try that has had none. A line that answered in time until
/// now can have turned slow, so this holds on every line.
void noteHeard(KPKommunikationsStruktur& link, Arrival arrival = Arrival::Now);

/// Whether the command that ran last on the link put its request on the line.
bool requestWentOut(const KPKommunikationsStruktur& link);

/// Whether the command that ran last was aborted after its request had gone out, so that the logger may have carried
/// it out although no answer said so.
inline bool mayHaveBeenCarriedOut(const KPKommunikationsStruktur& link) {
    return Abbruch_Flag && requestWentOut(link);
}

/// How long a try of the command waits for its answer on this link.
Milliseconds answerTimeout(const KPKommunikationsStruktur& link, const Command& command);

/// The request that carries the command with its data.
QByteArray requestFor(const Command& command, QByteArrayView data);

/// Whether the frame can answer the command: a logger confirms or refuses what was sent with an acknowledgement
/// request, and a frame that does neither answers another request.
bool canAnswer(const Command& command, const SNAP_Frame& frame);

/// One try of `exchange`, with its tests of the answer, and the pause that follows it when it fails; it listens for
/// `listeningTime`, the pause included. It does not wait for owed answers: a late answer to an earlier try counts
/// for it.
std::optional<QByteArray> tryOnce(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data,
                                  Milliseconds pause, const StrayTest& isStray = {}, const AnswerTest& isIntact = {});

/// How many times a command is tried on this link: once, and once more for each retry that it allows.
inline int triesOf(const KPKommunikationsStruktur& link) {
    return std::max(link.Retries, 0) + 1;
}

/// Runs `attempt` until it succeeds, the link's retries are used up or `Abbruch_Flag` is set. A pause between the
/// tries is the attempt's own.
bool withRetries(const KPKommunikationsStruktur& link, const std::function<bool()>& attempt);

/// A pause that `Abbruch_Flag` cuts short.
void pauseUnlessAborted(Milliseconds pause);

/// The code in an answer of the two bytes 23 and a code, by which a logger reports an error or that it has none.
std::optional<int> errorCodeIn(QByteArrayView answer);

} // namespace keldra
