/*
 * Places the controls for two phone numbers and a series of triggered messages at fixed positions
 * and binds them to the station's SMS_Block.
 */
#include "station/interface_pages/sms_page.h"

#include "station/interface_pages/dispatch_controls.h"

namespace keldra {

TCCSMS::TCCSMS(Form& host) : RecordPage(host, "TCCSMS") {
    constexpr auto block = &Station_Record::SMS_Block;
    bind(checkBox("chkSMSaktiv", "aktiv").at(16, 16, 160, 21), block, &SmsBlock::SMS_Active);
    label("Label7", "Rufnummer 1:").at(16, 50, 92, 21);
    bind(edit("TXTRUF1").maxTyped(31).trimOnShow().at(112, 50, 302, 21), block, &SmsBlock::SMS_Number_1);
    label("Label8", "Rufnummer 2:").at(16, 76, 92, 21);
    bind(edit("TXTRUF2").maxTyped(31).trimOnShow().at(112, 76, 302, 21), block, &SmsBlock::SMS_Number_2);
    bind(checkBox("chkRuf2aktiv", "Rufnummer 2 aktiv").at(426, 76, 200, 21), block, &SmsBlock::SMS_Number_2_Active);

    // `index` selects the same entry in SMS_Message and SMS_Trigger, so a text and its trigger
    // stay paired. Both fields must hold at least triggeredMessageCount entries.
    for (int index = 0; index < triggeredMessageCount; ++index) {
        const TriggeredMessage message = triggeredMessage(*this, index, 120, "Label1", "Label2");
        bind(message.text.maxTyped(99).trimOnShow(), block, &SmsBlock::SMS_Message, index);
        bind(message.trigger, block, &SmsBlock::SMS_Trigger, index);
    }
}

} // namespace keldra
