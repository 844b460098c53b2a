#pragma once

#include "link/communication.h"
#include "link/snap_frame.h"

namespace keldra {

struct Reception {
    LinkResult result = LinkResult::Ok;
    SNAP_Frame frame; ///< only of use with `Ok`
    /// Whether what came, if no answer, can have been a damaged or misaddressed one: bytes that made no frame, or a
    /// frame from the logger or to the program. Echoes of requests and traffic between others cannot.
    bool answerArrived = false;
};

/// Sends the payload to the link's logger in one frame.
LinkResult SNAP_Print(KPKommunikationsStruktur& link, const QByteArray& payload, Ack ack, Milliseconds timeout);

/// Drops all that has arrived on the line by now, however much: frames carry no sequence number, so an answer to an
/// earlier request would pass for the answer to the next one. A line that is still busy after `longest` keeps the rest.
void dropEarlierAnswers(KPKommunikationsStruktur& link, Milliseconds longest);

/// Waits for one frame from the link's logger, or with logger address 0 from anyone, to the program. Frames for or
/// from others are passed over; `WrongAddress` means that only such frames came. Bytes that arrived before the call
/// count; those that came with the frame, behind it, are dropped.
Reception SNAP_Read(KPKommunikationsStruktur& link, Milliseconds timeout, const StrayTest& isStray = {});

} // namespace keldra
