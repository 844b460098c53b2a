#pragma once

#include "link/exchange.h"

// For commands whose tries must never be confused: a block of an upload, which the logger appends to what it has,
// and a text for the SDI-12 bus, which the sensors carry out each time it comes.

namespace keldra {

struct PacedAnswer {
    Reply reply = Reply::None;
    QByteArray payload;
};

/// Sends the command up to `tries` times, until an answer comes. Each try listens for `listeningTime`, so for as
/// long as answers on this link have taken, within its bound. Its tries and their answers are counted in the link's
/// ledger (`noteSent`, `noteHeard`), as those of `exchange` are. Before it returns, the answers still owed by tries
/// that went unanswered are waited for, one time-out at most after the last try was given up, and dropped; if none
/// came before, the first of them is the answer. What is still owed after that stays in the ledger, so the next
/// command waits for it (`awaitOwedAnswers`). So no answer to this command can be taken for that of the next one. A
/// command that needs an acknowledgement is `Refused` by a negative one; for the others any answer confirms.
PacedAnswer askPaced(KPKommunikationsStruktur& link, const Command& command, QByteArrayView data, int tries);

} // namespace keldra
