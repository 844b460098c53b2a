/*
 * Resets the station's MQTT, HTTPS POST and spare blocks to their defaults, assigning field by
 * field in place. Each function leaves `Check` at 0, so no check value is computed here. The
 * payload names span two blocks: they are all empty only after both Init_PDP_2 and Init_PDP_3 have
 * run.
 */
#include "model/pdp_blocks.h"

#include "model/codes.h"

namespace keldra {
namespace {

// Not `fill`, which would also overwrite the bytes behind the terminators.
template <typename Texts>
void emptyEach(Texts& texts) {
    // By reference, since otherwise only copies would be emptied and the block would keep its
    // texts.
    for (auto& text : texts)
        text = QString();
}

} // namespace

void Init_PDP_MQTT(Pdp1Block& block) {
    block.MQTT_Active = 0;
    block.MQTT_Broker = QString();
    // The registered port for MQTT without TLS, which goes with `MQTT_TLS` at 0 below.
    block.MQTT_Port = 1883;
    block.MQTT_User = QString();
    block.MQTT_Password = QString();
    block.MQTT_Topic_Momentary = QString();
    block.MQTT_Topic_Average = QString();
    block.MQTT_TLS = 0;
    block.MQTT_Interval_Momentary = 0;
    block.MQTT_Interval_Average = 0;
    block.MQTT_Extremes = 0;

    block.HTTPS_Active = 0;
    block.HTTPS_Host = QString();
    block.HTTPS_Resource = QString();
    block.HTTPS_Key_Name = "Key";
    block.HTTPS_Key = QString();
    block.HTTPS_Interval_Meta = 0;
    block.HTTPS_Interval_Momentary = 0;
    block.HTTPS_Interval_Average = 0;
    block.HTTPS_Extremes = 0;
    block.HTTPS_OK_Reply = QString();
    block.PDP1_Text_996 = QString();
    block.Check = 0;
}

void Init_PDP_2(Pdp2Block& block) {
    // Not 0, which is a valid slot and would tie every row to it.
    block.Payload_Channel.fill(-1);
    emptyEach(block.Payload_Name);
    block.PDP2_Text_1008 = QString();
    block.Check = 0;
}

void Init_PDP_3(Pdp3Block& block) {
    emptyEach(block.Payload_Name);
    emptyEach(block.Payload_Suffix);
    block.Payload_Time_Name = QString();
    block.Payload_Time_Zone = 0;
    block.PDP3_Maker_Text = QString();
    block.PDP3_Text_828 = QString();
    block.MQTT_Mode = MqttMode::SeparateTopics;
    block.MQTT_Manual_Client_ID = 0;
    block.MQTT_Client_ID_Momentary = QString();
    block.MQTT_Client_ID_Average = QString();
    block.Check = 0;
}

void Init_AUX_1(AuxBlock& block) {
    block.Text = QString();
    block.Check = 0;
}

void Init_AUX_2(AuxBlock& block) {
    Init_AUX_1(block);
}

} // namespace keldra
