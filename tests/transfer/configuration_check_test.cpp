/*
 * Exercises Check_Configuration with a station that passes every rule and is then broken in one
 * small way at a time. A table pairs each change with the German message it must bring up, and two
 * tests run through it, one in German and one in English. The other tests cover channel lists that
 * have gone stale, and the corrections that the check itself makes to the caller's record and to
 * the stored one. The sensor library lies outside the station record, so building the station also
 * sets the library that the rules consult.
 */
#include "transfer/configuration_check.h"

#include "model/channel_texts.h"
#include "model/codes.h"
#include "model/keepers.h"
#include "model/sensor_library.h"
#include "shell/language.h"
#include "shell/settings.h"
#include "support/database_test.h"

namespace keldra::test {
namespace {

using S = Station_Record;

// The channels of the station under test. `Stray` has a sensor that the library lacks.
enum : int { Vane = 1, Cups, Temp, Hygro, Dew, Baro, Flag, Cloud, Stray, Free };

// Entry 0 is COM1. All ports get power, so a case that wants one off has to clear it itself.
void usePorts(S& s, const PerComPort<Int32>& protocols) {
    s.COM_Protocol = protocols;
    s.COM_Power.fill(1);
}

// Channels count from 1 and the arrays from 0, so channel 22 fills entry 21. The sensor name is
// left as it was.
void useChannel(S& s, int channel, int kind, int port = 0, int protocol = 0) {
    s.Kanal_Active[channel - 1] = 1;
    s.Kanal_Channel_Type[channel - 1] = kind;
    s.Kanal_Interface[channel - 1] = port;
    s.Kanal_Protocol[channel - 1] = protocol;
}

/// A station that uses everything that the check looks at, and passes.
S soundStation() {
    S s = stationNamed("Pier");
    SensorList library;
    int slot = 0;
    // The types follow the order of the channel names above: Vane gets 18, Cups 7, and so on to
    // Stray with 20. Stray thus has the same type as Temp, and only its absence from the library
    // sets it apart.
    for (const int type : {18, 7, 20, 8, 4, 16, 26, 3, 20}) {
        Sensor_Record sensor = sensorNamed("Sensor " + QString::number(slot));
        sensor.Sensor_Type = type;
        s.Kanal_Sensor[slot] = sensor.Sensor_Name;
        // The increment turns the index just used into the channel number, so the comparison with
        // Stray below already sees a number that counts from 1.
        useChannel(s, ++slot, ChannelKind::Analog);
        if (slot != Stray)
            library.push_back(sensor);
    }
    setSensorLibrary(library);
    // COM1 has the modem, COM2 and COM4 speak NMEA, COM3 serves the DAC, COM5 the relay and COM6
    // the Modbus channel. Many cases move something to a port of the wrong kind and depend on this
    // layout.
    usePorts(s, {27, 1, 28, 1, 23, 24});

    // The first number switches the sentence on; the five that follow stand for COM1 to COM5.
    const NmeaOutput onCom2{1, {0, 1, 0, 0, 0}};
    NmeaBlock& nmea = s.NMEA_Block;
    nmea.MWV = {.Output = onCom2, .Direction_Channel = Vane, .Speed_Channel = Cups};
    nmea.MWD = {.Output = onCom2, .Direction_Channel = Vane, .Speed_Channel = Cups};
    nmea.MTA = {onCom2, 0, {Temp}};
    nmea.MHU = {onCom2, 0, {Hygro, Hygro, Dew}};
    nmea.MMB = {onCom2, 0, {Baro}};
    nmea.MTW = {onCom2, 0, {Temp, Temp}};
    nmea.CHM = {onCom2, 0, {Cloud, Cloud, Cloud}};
    nmea.TXT = {onCom2, {Vane, Vane, Flag, Flag, Flag}};

    s.Operating_Mode = OperatingMode::Ship2Hz;
    ShipBlock& ship = s.Ship_Block;
    // With Ship_Function at 1 the PT, STB and PT/STB sensors all have to be right; the cases with
    // a single sensor set it to 0.
    ship.Ship_Computer_Active = ship.Ship_Redundant = ship.Ship_Function = 1;
    ship.Ship_Main_Port = 2;
    ship.Ship_Second_Port = 4;
    ship.Ship_Heading = ship.Ship_Course = Vane;
    ship.Ship_PT_Direction = ship.Ship_STB_Direction = ship.Ship_PTSTB_Direction = Vane;
    ship.Ship_Speed = ship.Ship_PT_Speed = ship.Ship_STB_Speed = ship.Ship_PTSTB_Speed = Cups;

    // Stray is good enough here and in the wind pair below, although the library lacks its sensor:
    // these rules want a channel in use, whereas an NMEA sentence also wants a sensor of a fitting
    // type.
    s.DAC_Block.DAC_Channel[7] = Stray;
    OC_Entry& alarm = switchingChannel(s, 9);
    alarm.OC_Error_Active = alarm.OC_Range_Active = 1;
    alarm.OC_Range[0].Channel = Temp;
    useChannel(s, 20, ChannelKind::Virtual);
    s.Kanal_Formula[19].Formula_Input = {Temp, Hygro};
    useChannel(s, 21, ChannelKind::Modbus, 6, 24);
    useChannel(s, 22, ChannelKind::Serial, 4, 1);
    // Row 9 belongs to relay channel 10, the number that the message shows.
    s.Relay_Rows[9] = {.Relay_Active = 1, .Relay_Interface = 5};
    s.Wind_Pairs[1] = {1, Stray, Temp};

    s.WAN_Mode = WanMode::Mobile;
    s.GPRS_Block.GPRS_Mode = ModemMode::OnDemand;
    s.GPRS_Block.GPRS_Power = ModemPower::SwitchedByRelay1;
    s.SMS_Block.SMS_Active = s.FTP_Block.FTP_Active = s.EMail_Block.EMail_Active = s.PDP1_Block.MQTT_Active = 1;
    // An interval of 10 is just long enough for a modem that connects on demand; the cases with 5
    // and 6 are refused.
    s.FTP_Block.FTP_Interval = s.EMail_Block.EMail_Interval = s.PDP1_Block.MQTT_Interval_Average = 10;
    // Momentary values have to stay off while the modem connects on demand. That in turn calls for
    // separate topics, because a common topic allows no interval to be off.
    s.PDP1_Block.MQTT_Interval_Momentary = 0;
    s.PDP3_Block.MQTT_Mode = MqttMode::SeparateTopics;
    s.PDP3_Block.MQTT_Client_ID_Momentary = "now";
    s.PDP3_Block.MQTT_Client_ID_Average = "mean";
    return s;
}

// Ethernet with SMS on is refused by itself, so SMS goes off too and leaves the rule under test as
// the only broken one.
void useEthernet(S& s) {
    s.WAN_Mode = WanMode::Ethernet;
    s.SMS_Block.SMS_Active = 0;
}

// A null text, which equals what `check` answers when no message was shown.
const QString passes;
// The texts are compared character by character, so the blanks at the end belong to the message.
// The name of the sentence follows them.
const QString nmeaSensors = "Auswahlfehler bei NMEA Sensoren!    ";
const QString computerPort = "Fehler Schnittstelle Bordrechner";
const QString computerSensors = "Auswahlfehler bei Bordrechner-Sensoren!";
const QString shipWindSensors = "Auswahlfehler bei Schiffs-Wind-Sensoren!";
const QString dacSensors = "Auswahlfehler bei DAC-Sensoren!";
const QString switchSensors = "Auswahlfehler bei OC-Sensoren!";
const QString virtual20 = "Auswahlfehler bei virtuellem Kanal : S20";
const QString relay10 = "COM-Port Auswahlfehler bei Modbus Aktor Kanal: 10";
const QString serial22 = "COM-Port Auswahlfehler bei seriellem Kanal : S22";
const QString windSensors = "Auswahlfehler bei Winddaten!";
// The number of the relay completes this text, whereas the name of the service goes in front of
// `tooOften`.
const QString modemRelay = "Relais 1 wird vom Modem genutzt.\nBitte deaktivieren Sie den Schaltausgang Kanal ";
const QString noSms = "SMS auf Ethernet oder LTE-Standleitung nicht möglich.";
const QString tooOften = " Versandintervalle unter 10 Minten erfordern Ethernet oder LTE-Standleitung.";
const QString modemHubId = "Die DataRelay-ID des Mobilfunkmodems kann nicht in den Login-Text übernommen werden.\n"
                           "Sie darf weder { noch } noch Steuerzeichen enthalten und höchstens 39 Zeichen haben.\n\n"
                           "Bitte korrigieren Sie die ID auf der Seite \"Mobilfunk\" der \"IP-Kommunikation\".";

/// The modem's leased line goes to the relay hub, which it tells the identifier.
void viaHub(S& station, const QByteArray& id) {
    // The host gets a leading blank and lower case, and the cases with a bad identifier still
    // expect a refusal, so the hub has to be recognised in this spelling.
    station.GPRS_Block.GPRS_Host = " " + settings().DataRelay_Host.toLower();
    station.GPRS_Block.GPRS_Hub_ID.assign(id);
}

// One row of the table: a name for the failure output, a change to the sound station, and the
// message expected, empty if the station still passes. `change` is a plain function pointer, so
// its lambda can capture nothing and works on its argument alone. The table must stay below the
// message constants, as the globals of a file are initialised from top to bottom.
struct Case {
    const char* what;
    void (*change)(S&);
    QString message;
};

// clang-format off
const Case cases[] = {
    {"as it is", [](S&) {}, passes},

    {"inactive sentence on a modem port", [](S& s) { s.NMEA_Block.MTW.Output = {0, {1}}; },
     "COM1 ist keine NMEA Schnittstelle!"},
    {"last port is named", [](S& s) { s.NMEA_Block.MWV.Output.Ports[4] = s.NMEA_Block.MMB.Output.Ports[0] = 1; },
     "COM5 ist keine NMEA Schnittstelle!"},
    {"second page counts last", [](S& s) { s.NMEA_Block.MWV.Output.Ports[4] = s.NMEA_Block.CHM.Output.Ports[2] = 1; },
     "COM3 ist keine NMEA Schnittstelle!"},
    {"XDR and MDA go anywhere", [](S& s) { NmeaBlock& n = s.NMEA_Block;
         // All three are sent to COM1, the modem's port, which is refused for the other sentences.
         n.XDR[0].Output = n.XDR_Salinity.Output = n.MDA.Output = {1, {1}}; }, passes},

    {"MWV direction", [](S& s) { s.NMEA_Block.MWV.Direction_Channel = Temp; }, nmeaSensors + "MWV"},
    {"MWD speed", [](S& s) { s.NMEA_Block.MWD.Speed_Channel = Vane; }, nmeaSensors + "MWD"},
    {"MTA not in the library", [](S& s) { s.NMEA_Block.MTA.Channels[0] = Stray; }, nmeaSensors + "MTA"},
    {"MHU dew point", [](S& s) { s.NMEA_Block.MHU.Channels[2] = Hygro; }, nmeaSensors + "MHU"},
    {"MMB not in use", [](S& s) { s.Kanal_Active[Baro - 1] = 0; }, nmeaSensors + "MMB"},
    {"MTW free", [](S& s) { s.NMEA_Block.MTW.Channels[1] = Free; }, nmeaSensors + "MTW"},
    {"TXT before CHM", [](S& s) { s.NMEA_Block.TXT.Channels[4] = s.NMEA_Block.CHM.Channels[0] = Vane; },
     nmeaSensors + "TXT"},
    {"CHM", [](S& s) { s.NMEA_Block.CHM.Channels[2] = Flag; }, nmeaSensors + "CHM"},
    {"sentence without sensors", [](S& s) { s.NMEA_Block.MHU.Channels = {0, -1, 0}; }, passes},
    {"inactive sentence", [](S& s) { s.NMEA_Block.MTA = {{}, 0, {Free}}; }, passes},

    {"computer without a port", [](S& s) { s.Ship_Block.Ship_Main_Port = 0; }, computerPort},
    {"computer without a selection", [](S& s) { s.Ship_Block.Ship_Main_Port = -1; }, computerPort},
    {"computer on COM6", [](S& s) { s.Ship_Block.Ship_Main_Port = 6; s.COM_Protocol[5] = 1; }, computerPort},
    {"computer on port 7", [](S& s) { s.Ship_Block.Ship_Main_Port = 7; }, computerPort},
    {"second computer off NMEA", [](S& s) { s.Ship_Block.Ship_Second_Port = 3; }, computerPort},
    {"no second computer", [](S& s) { s.Ship_Block.Ship_Second_Port = s.Ship_Block.Ship_Redundant = 0; }, passes},
    {"no heading", [](S& s) { s.Ship_Block.Ship_Heading = 0; }, computerSensors},
    {"course", [](S& s) { s.Ship_Block.Ship_Course = Cups; }, computerSensors},
    {"vessel speed", [](S& s) { s.Ship_Block.Ship_Speed = Vane; }, computerSensors},
    {"no computer", [](S& s) { ShipBlock& b = s.Ship_Block;
         // The missing port and the missing heading would each be refused if the computer were on.
         b.Ship_Computer_Active = b.Ship_Main_Port = b.Ship_Heading = 0; }, passes},
    {"one sensor, none chosen", [](S& s) { s.Ship_Block.Ship_Function = s.Ship_Block.Ship_PT_Speed = 0; },
     "Auswahlfehler bei Schiffs-Sensoren!"},
    {"one sensor needs no STB", [](S& s) { s.Ship_Block.Ship_Function = s.Ship_Block.Ship_STB_Speed = 0; }, passes},
    {"two sensors, PT", [](S& s) { s.Ship_Block.Ship_PT_Direction = Cups; }, shipWindSensors},
    {"two sensors, STB", [](S& s) { s.Ship_Block.Ship_STB_Speed = 0; }, shipWindSensors},
    {"two sensors, PT/STB", [](S& s) { s.Ship_Block.Ship_PTSTB_Direction = 61; }, shipWindSensors},
    {"not a ship", [](S& s) { s.Operating_Mode = 1; s.Ship_Block.Ship_Main_Port = 0; }, passes},

    {"output of a free channel", [](S& s) { s.DAC_Block.DAC_Channel[7] = Free; }, dacSensors},
    {"two DAC ports", [](S& s) { s.COM_Protocol[5] = 28; }, "Nur 1 COM-Port mit DAC Protokoll erlaubt!"},

    {"monitored channel", [](S& s) { switchingChannel(s, 9).OC_Error_Channel = Free; }, switchSensors},
    {"range of channel 61", [](S& s) { switchingChannel(s, 9).OC_Range[2].Channel = 61; }, switchSensors},
    {"monitoring off", [](S& s) { OC_Entry& e = switchingChannel(s, 3);
         // This entry, unlike number 9, has neither kind of monitoring switched on, so its free
         // channels do not matter.
         e.OC_Error_Channel = e.OC_Range[0].Channel = Free; }, passes},

    {"free input", [](S& s) { s.Kanal_Formula[19].Formula_Input[0] = Free; }, virtual20},
    {"input 61", [](S& s) { s.Kanal_Formula[19].Formula_Input[4] = 61; }, virtual20},
    {"switching channel as input", [](S& s) { s.Kanal_Formula[19] = {{Free}, {}, 28}; }, passes},
    {"but only the first", [](S& s) { s.Kanal_Formula[19] = {{0, Free}, {}, 28}; }, virtual20},
    {"input of another kind", [](S& s) { s.Kanal_Formula[0].Formula_Input[0] = Free; }, passes},

    {"Modbus channel", [](S& s) { useChannel(s, 7, 3, 5, 24); }, "COM-Port Auswahlfehler bei Modbus Kanal : S07"},
    {"Modbus TCP channel", [](S& s) { useChannel(s, 7, 3, 7, 24); }, passes},
    {"relay on a sensor port", [](S& s) { s.Relay_Rows[9].Relay_Interface = 6; }, relay10},
    {"relay without a port", [](S& s) { s.Relay_Rows[9].Relay_Interface = -1; }, relay10},
    {"relay on TCP", [](S& s) { s.Relay_Rows[9].Relay_Interface = 7; }, passes},
    {"serial channel", [](S& s) { s.Kanal_Protocol[21] = 3; }, serial22},
    {"serial on port 0", [](S& s) { useChannel(s, 22, 5, 0, 0); }, serial22},
    {"serial on port 7", [](S& s) { s.Kanal_Interface[21] = 7; }, serial22},
    {"relays before serial channels", [](S& s) { s.Kanal_Interface[21] = s.Relay_Rows[9].Relay_Interface = 0; },
     relay10},

    {"wind speed", [](S& s) { s.Wind_Pairs[1].Speed = Free; }, windSensors},
    {"wind direction", [](S& s) { s.Wind_Pairs[0] = {1, Free, 0}; }, windSensors},
    {"inactive and empty pairs", [](S& s) { s.Wind_Pairs = {{{0, Free, Free}, {1, 0, -1}}}; }, passes},

    {"no modem", [](S& s) { s.COM_Protocol[0] = 0; }, "Mobilfunk Modem   PPP wurde keinem COM Port zugeordnet."},
    {"COM1 off", [](S& s) { s.COM_Power[0] = 0; }, "Mobilfunk Modem   COM1 ist nicht eingeschaltet."},
    {"COM2 off", [](S& s) { s.NMEA_Block = {}; s.Operating_Mode = s.COM_Power[1] = 0; s.COM_Protocol[1] = 27; },
     "Mobilfunk Modem   COM2 ist nicht eingeschaltet."},
    {"relay 1 taken", [](S& s) { switchingChannel(s, 0).OC_Cycle_Active = 1; }, modemRelay + '1'},
    {"relay 2 taken", [](S& s) { s.GPRS_Block.GPRS_Power = switchingChannel(s, 1).OC_Process_Active = 1; },
     modemRelay + '2'},
    {"modem not switched", [](S& s) { s.GPRS_Block.GPRS_Power = -1; switchingChannel(s, 0).OC_Range_Active = 1; },
     passes},
    {"Ethernet needs no modem", [](S& s) { useEthernet(s); s.COM_Protocol[0] = 0; s.PDP1_Block.HTTPS_Active = 1; },
     passes},

    {"SMS on Ethernet", [](S& s) { s.WAN_Mode = 1; }, noSms},
    {"SMS on a leased line", [](S& s) { s.GPRS_Block.GPRS_Mode = 1; }, noSms},
    {"leased line", [](S& s) { s.GPRS_Block.GPRS_Mode = s.FTP_Block.FTP_Interval = 1; s.SMS_Block = {}; }, passes},
    {"MQTT momentary", [](S& s) { s.PDP1_Block.MQTT_Interval_Momentary = 900; }, "MQTT" + tooOften},
    {"MQTT averages", [](S& s) { s.PDP1_Block.MQTT_Interval_Average = 6; }, "MQTT" + tooOften},
    {"FTP", [](S& s) { s.FTP_Block.FTP_Interval = 5; }, "FTP" + tooOften},
    {"e-mail after FTP", [](S& s) { s.FTP_Block.FTP_Interval = s.EMail_Block.EMail_Interval = 5; }, "Email" + tooOften},
    {"times of day", [](S& s) { s.FTP_Block.FTP_Interval = 0; s.EMail_Block.EMail_Interval = -60; }, passes},
    {"HTTPS after FTP", [](S& s) { s.FTP_Block.FTP_Interval = s.PDP1_Block.HTTPS_Active = 1; },
     "HTTPS post erfordert Ethernet oder LTE-Standleitung."},

    {"hub ID with a brace", [](S& s) { viaHub(s, "a}b"); }, modemHubId},
    {"hub ID with a tab", [](S& s) { viaHub(s, "a\tb"); }, modemHubId},
    {"hub ID filling its field", [](S& s) { viaHub(s, QByteArray(40, 'x')); }, modemHubId},
    {"hub ID of 39 characters", [](S& s) { viaHub(s, " " + QByteArray(39, 'x')); }, passes},
    {"brace without the hub", [](S& s) { viaHub(s, "a}b"); s.GPRS_Block.GPRS_Host = "peer.example"; }, passes},

    {"equal client IDs", [](S& s) { s.PDP3_Block.MQTT_Client_ID_Average = " now "; },
     "MQTT - Die Client IDs  für Momentanwert und Mittelwert dürfen nicht identisch sein."},
    {"empty client IDs", [](S& s) { s.PDP3_Block = {}; }, passes},
    {"common topic, an interval off", [](S& s) { useEthernet(s); s.PDP3_Block.MQTT_Mode = 1; },
     "In der gewählten Betriebsart darf kein Versand-Intervall  deaktiviert sein!"},
    {"common topic on demand", [](S& s) { s.PDP3_Block.MQTT_Mode = 1; },
     "Momentanwerte können nicht bei Nutzung des Funkmodems im Modus 'Verbindung bei Bedarf' übnertragen werden."},
    {"MQTT off", [](S& s) { s.PDP3_Block.MQTT_Mode = 1; s.PDP1_Block = {}; }, passes},
};
// clang-format on

/// For a station whose lists were all filled just now.
ListedChannels listedChannelsOf(const Station_Record& station) {
    // The same entries serve as the NMEA, ship, DAC and wind list, so no channel looks changed
    // since its list was filled.
    const QStringList entries = channelEntries(station);
    return {entries, entries, entries, entries};
}

// Gives each test a newly built sound station, as GoogleTest creates a fixture object for every
// test. The base class is constructed before the member, so its set-up in the constructor is done
// when soundStation fills the sensor library.
class ConfigurationCheck : public ProgramTest {
protected:
    /// The message of the broken rule, if any.
    QString check(S& checked, const std::optional<ListedChannels>& listed = {}) {
        // `checked` is passed on by reference, so corrections that the check makes reach the
        // test's own record.
        const CheckResult result = Check_Configuration(nullptr, checked, listed.value_or(listedChannelsOf(checked)));
        const QStringList messages = user.takeMessages();
        // A refusal must show exactly one message, and any other result none; a rule that refuses
        // silently, or two that both speak up, fail here.
        EXPECT_EQ(messages.size(), result == CheckResult::Refused ? 1 : 0);
        return messages.value(0);
    }

    S station = soundStation();
};

// Some cases break two rules to pin down which message wins. With both TXT and CHM wrong, TXT is
// named; with FTP and e-mail both at 5, the message names e-mail. Changing the order of the rules
// in the check therefore fails here even if each rule still works.
TEST_F(ConfigurationCheck, ShowsTheFirstBrokenRule) {
    for (const auto& [what, change, message] : cases) {
        // Each case starts from a fresh copy, so neither its change nor a correction by the check
        // carries over to the next.
        S changed = station;
        change(changed);
        EXPECT_EQ(check(changed), message) << what;
    }
}

TEST_F(ConfigurationCheck, HasAnEnglishTextForEveryRule) {
    folder.useEnglish();
    for (const auto& [what, change, message] : cases) {
        S changed = station;
        change(changed);
        const QString english = check(changed);
        EXPECT_THAT(english, testing::Not(HasText(MissingTextMarker))) << what;
        // Both sides are true for a station that passes, and both false for a refused one, whose
        // English text must differ from the German. A rule that was left in German gives true
        // against false and fails.
        EXPECT_EQ(english == message, message.isEmpty()) << what;
    }
}

TEST_F(ConfigurationCheck, RefusesAChannelThatGotAnotherSensorSinceItsListWasFilled) {
    S before = station;
    // Two channels are enough for all four pages: Vane serves MWV and the ship's heading, Stray
    // the DAC output and the wind pair.
    before.Kanal_Sensor[Vane - 1] = before.Kanal_Sensor[Stray - 1] = "Former sensor";
    const std::pair<QStringList ListedChannels::*, QString> pages[] = {{&ListedChannels::nmea, nmeaSensors + "MWV"},
                                                                       {&ListedChannels::ship, computerSensors},
                                                                       {&ListedChannels::dac, dacSensors},
                                                                       {&ListedChannels::wind, windSensors}};
    for (const auto& [page, message] : pages) {
        ListedChannels listed = listedChannelsOf(station);
        // Only one list is out of date at a time, so the message proves which list the rule
        // consults. The station itself is sound, and with four current lists it would pass.
        listed.*page = listedChannelsOf(before).*page;
        EXPECT_EQ(check(station, listed), message);
    }
}

TEST_F(ConfigurationCheck, TakesAModemOffTheOtherPortsAndStoresThatAtOnce) {
    // COM1 already has the modem, so COM3 becomes a second one, and it is the later port that
    // loses its protocol and power.
    station.COM_Protocol[2] = Protocol::MobileModem;
    // HTTPS is refused over a modem that connects on demand. The check thus ends in a refusal,
    // which shows that the correction is stored even then.
    station.PDP1_Block.HTTPS_Active = 1;
    S expected = station;
    expected.COM_Protocol[2] = expected.COM_Power[2] = 0;

    EXPECT_THAT(check(station), HasText("HTTPS"));
    EXPECT_TRUE(recordsEqual(station, expected));
    // The test never stores the station itself, so the record found here has to come from the
    // check.
    EXPECT_TRUE(recordsEqual(Record_Buffer_Station.fetch(), expected));
}

TEST_F(ConfigurationCheck, SwitchesOffAModbusPortWithoutChannelsInTheCallersCopyOnly) {
    // No channel uses COM3: the Modbus channel is on COM6 and the serial one on COM4.
    station.COM_Protocol[2] = Protocol::ModbusSensor;
    // The record is stored before the check, so that the last line can tell whether the check
    // wrote to it.
    Record_Buffer_Station.store(station);
    const S current = station;
    S expected = station;
    // Only the power goes off; the protocol stays, unlike that of a surplus modem.
    expected.COM_Power[2] = 0;

    EXPECT_EQ(check(station), passes);
    EXPECT_TRUE(recordsEqual(station, expected));
    EXPECT_TRUE(Record_Buffer_Station.holds(current));
}

} // namespace
} // namespace keldra::test
