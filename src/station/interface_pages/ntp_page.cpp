/*
 * Lays out the time server settings and binds each control straight to a field of the station
 * record, with no handlers of its own.
 */
#include "station/interface_pages/ntp_page.h"

#include "model/value_tables.h"

namespace keldra {

TCCNTP::TCCNTP(Form& host)
    : RecordPage(host, "TCCNTP"), chkNTPaktiv(bind(checkBox("chkNTPaktiv", "aktiv"), &Station_Record::NTP_Active)) {
    auto& server = bind(edit("TXTNTPSERVER").maxTyped(63).trimOnShow().width(302), &Station_Record::NTP_Server);
    // The offset is kept in two fields, hours here and minutes in the next list. The plus sign
    // between the lists tells the user that they add up: 5 h and 30 min make five and a half
    // hours.
    auto& hours =
        bind(list("CBOFFSETH").values(C_NTP_Offset_Stunden, " h").width(172), &Station_Record::NTP_Time_Offset);
    auto& minutes =
        bind(list("CBOFFSETMIN").values(C_NTP_Offset_Minuten, " min").width(91), &Station_Record::NTP_Time_Offset_2);
    auto& interval =
        bind(list("CBINTERVAL").values(C_NTP_Intervall, " h").width(172), &Station_Record::NTP_Update_Interval);
    auto& plus = fixedLabel("lblPlus", "+").font(14).centered().width(27);

    layOut(column({table({
                       {span(2, chkNTPaktiv)},
                       {label("Label1", "Server Name / IP:"), server},
                       {label("Label2", "Zeit Offset:"), row({hours, plus, minutes, stretch()})},
                       {label("Label3", "Update Intervall:"), interval},
                   }),
                   stretch()}),
           20);
}

} // namespace keldra
