#pragma once

#include "model/channel_count.h"
#include "platform/fields.h"

// The station's blocks for MQTT and HTTPS POST, and the two spare ones behind them. Offsets: block_layout.cpp.

namespace keldra {

/// The name under which a value is published.
using PayloadName = Utf8Text<24>;
/// The names of the first payload rows lie in the second block, the others in the third.
inline constexpr int payloadNamesInPdp2 = 32;
/// `PDP3_Flag` of blocks in the layout below; loggers with older firmware send another.
inline constexpr int currentPdpLayout = 1;

struct Pdp1Block {
    Int32 MQTT_Active;
    ZeroText<128> MQTT_Broker;
    Int32 MQTT_Port;
    Utf8Text<96> MQTT_User;
    ZeroText<48> MQTT_Password;
    Utf8Text<128> MQTT_Topic_Momentary;
    Utf8Text<128> MQTT_Topic_Average;
    Int32 MQTT_TLS;
    Int32 MQTT_Interval_Momentary; // seconds; 0: not sent
    Int32 MQTT_Interval_Average;   // minutes; 0: not sent
    Int32 MQTT_Extremes;

    Int32 HTTPS_Active;
    ZeroText<128> HTTPS_Host;
    ZeroText<128> HTTPS_Resource;
    Utf8Text<48> HTTPS_Key_Name;
    Utf8Text<96> HTTPS_Key;
    Int32 HTTPS_Interval_Meta;      // row of C_IOT_Meta_Array; 0: never
    Int32 HTTPS_Interval_Momentary; // seconds; 0: not sent
    Int32 HTTPS_Interval_Average;   // minutes; 0: not sent
    Int32 HTTPS_Extremes;
    Utf8Text<24> HTTPS_OK_Reply;
    ZeroText<24> PDP1_Text_996;
    UInt32 Check;
};

struct Pdp2Block {
    PerChannel<Int32> Payload_Channel; // the row's slot 0 to 59; -1: no row
    std::array<PayloadName, payloadNamesInPdp2> Payload_Name;
    ZeroText<12> PDP2_Text_1008;
    UInt32 Check;
};

struct Pdp3Block {
    std::array<PayloadName, channelCount - payloadNamesInPdp2> Payload_Name;
    std::array<Utf8Text<16>, 4> Payload_Suffix; // momentary value, average, minimum, maximum
    Utf8Text<24> Payload_Time_Name;
    Int32 Payload_Time_Zone;
    Utf8Text<64> PDP3_Maker_Text; // the logger's record carries the station name here
    ZeroText<132> PDP3_Text_828;
    Int32 MQTT_Mode; // MqttMode
    Int32 MQTT_Manual_Client_ID;
    ZeroText<24> MQTT_Client_ID_Momentary;
    ZeroText<24> MQTT_Client_ID_Average;
    Int32 PDP3_Flag;
    UInt32 Check;
};

struct AuxBlock {
    ZeroText<1020> Text;
    UInt32 Check;
};

/// These do not clear their block: `PDP3_Flag` and the bytes behind each text's terminator stay as they are.
void Init_PDP_MQTT(Pdp1Block& block);
void Init_PDP_2(Pdp2Block& block);
void Init_PDP_3(Pdp3Block& block);
void Init_AUX_1(AuxBlock& block);
void Init_AUX_2(AuxBlock& block);

} // namespace keldra
