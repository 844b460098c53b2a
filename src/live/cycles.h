#pragma once

#include "link/communication.h"

// A cycle shows a station's live values until `Abbruch_Flag` is set. The window's handlers run during its waits.
// A poll that fails is not reported: the last values stay, beside the time at which they were measured.

namespace keldra {

class LiveDisplay;

/// Asks once a second for the values of the page that is in front.
void Do_MomentanWert(KPKommunikationsStruktur& link, const Station_Record& station, LiveDisplay& display);
/// Asks once a second for the channels' unscaled signals.
void Do_RohWert(KPKommunikationsStruktur& link, const Station_Record& station, LiveDisplay& display);

/// Asks once a minute by UDP, without a link or an opening check, and shows every datagram from the logger's address.
/// Ends at once, with a line in the log, if the port cannot be had or the first request cannot be sent.
void Do_IP_MomentanWert(const Station_Record& station, LiveDisplay& display);

} // namespace keldra
