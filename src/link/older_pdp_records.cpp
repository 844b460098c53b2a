#include "link/older_pdp_records.h"

#include "link/config_records.h"

namespace keldra {
namespace {

struct OlderPdp1 {
    Int32 MQTT_Active;
    ZeroText<104> MQTT_Broker;
    Int32 MQTT_Port;
    ZeroText<48> MQTT_User;
    ZeroText<48> MQTT_Password;
    ZeroText<96> MQTT_Topic_Momentary;
    ZeroText<96> MQTT_Topic_Average;
    Int32 MQTT_TLS;
    Int32 MQTT_Interval_Momentary;
    Int32 MQTT_Interval_Average;
    Int32 MQTT_Extremes;
    Int32 HTTPS_Active;
    ZeroText<104> HTTPS_Host;
    ZeroText<104> HTTPS_Resource;
    ZeroText<60> HTTPS_Key_Name;
    ZeroText<52> HTTPS_Key;
    Int32 HTTPS_Interval_Meta;
    Int32 HTTPS_Interval_Momentary;
    Int32 HTTPS_Interval_Average;
    Int32 HTTPS_Extremes;
    Reserved<4> reserved_756;
    ZeroText<16> HTTPS_OK_Reply;
    PerChannel<Int32> Payload_Channel;
    Reserved<4> reserved_1016;
    UInt32 Check;
};
static_assert(sizeof(OlderPdp1) == 1024 && offsetof(OlderPdp1, MQTT_TLS) == 400 &&
              offsetof(OlderPdp1, HTTPS_Key) == 688 && offsetof(OlderPdp1, Payload_Channel) == 776);

struct OlderPdp2 {
    PerChannel<ZeroText<16>> Payload_Name;
    std::array<ZeroText<8>, 4> Payload_Suffix;
    ZeroText<16> Payload_Time_Name;
    Int32 Payload_Time_Zone;
    Reserved<8> reserved_1012;
    UInt32 Check;
};
static_assert(sizeof(OlderPdp2) == 1024 && offsetof(OlderPdp2, Payload_Time_Zone) == 1008);

void convertMqtt(const OlderPdp1& older, Pdp1Block& block) {
    block.MQTT_Active = older.MQTT_Active;
    block.MQTT_Broker = older.MQTT_Broker.text();
    block.MQTT_Port = older.MQTT_Port;
    block.MQTT_User = older.MQTT_User.text();
    block.MQTT_Password = older.MQTT_Password.text();
    block.MQTT_Topic_Momentary = older.MQTT_Topic_Momentary.text();
    block.MQTT_Topic_Average = older.MQTT_Topic_Average.text();
    block.MQTT_TLS = older.MQTT_TLS;
    block.MQTT_Interval_Momentary = older.MQTT_Interval_Momentary;
    block.MQTT_Interval_Average = older.MQTT_Interval_Average;
    block.MQTT_Extremes = older.MQTT_Extremes;
}

void convertHttps(const OlderPdp1& older, Pdp1Block& block) {
    block.HTTPS_Active = older.HTTPS_Active;
    block.HTTPS_Host = older.HTTPS_Host.text();
    block.HTTPS_Resource = older.HTTPS_Resource.text();
    block.HTTPS_Key_Name = older.HTTPS_Key_Name.text();
    block.HTTPS_Key = older.HTTPS_Key.text();
    block.HTTPS_Interval_Meta = older.HTTPS_Interval_Meta;
    block.HTTPS_Interval_Momentary = older.HTTPS_Interval_Momentary;
    block.HTTPS_Interval_Average = older.HTTPS_Interval_Average;
    block.HTTPS_Extremes = older.HTTPS_Extremes;
    block.HTTPS_OK_Reply.assignTerminated(older.HTTPS_OK_Reply.untilZero()); // the server's bytes, not re-encoded
}

void convertNames(const OlderPdp2& older, Pdp2Block& pdp2, Pdp3Block& pdp3) {
    auto name = older.Payload_Name.begin();
    for (PayloadName& target : pdp2.Payload_Name)
        target = name++->text();
    for (PayloadName& target : pdp3.Payload_Name)
        target = name++->text();
    for (std::size_t index = 0; index < older.Payload_Suffix.size(); ++index)
        pdp3.Payload_Suffix[index] = older.Payload_Suffix[index].text();
    pdp3.Payload_Time_Name = older.Payload_Time_Name.text();
    pdp3.Payload_Time_Zone = older.Payload_Time_Zone;
}

} // namespace

void Update_PDP_Records(QByteArrayView older1, QByteArrayView older2, Pdp1Block& pdp1, Pdp2Block& pdp2,
                        Pdp3Block& pdp3) {
    const auto settings = recordFrom<OlderPdp1>(older1);
    const auto names = recordFrom<OlderPdp2>(older2);
    convertMqtt(settings, pdp1);
    convertHttps(settings, pdp1);
    pdp2.Payload_Channel = settings.Payload_Channel;
    convertNames(names, pdp2, pdp3);

    pdp1.PDP1_Text_996 = QString();
    pdp2.PDP2_Text_1008 = QString();
    pdp3.PDP3_Text_828 = QString();
    pdp3.PDP3_Maker_Text = "Orvant";
    pdp3.PDP3_Flag = currentPdpLayout;

    pdp1.Check = Build_Record_Sum(bytesOf(pdp1));
    pdp2.Check = Build_Record_Sum(bytesOf(pdp2));
    pdp3.Check = Build_Record_Sum(bytesOf(pdp3));
}

} // namespace keldra
