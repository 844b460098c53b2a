/*
 * Checks a station record for contradictions between its settings and corrects a few port settings
 * itself. `Check_Configuration` runs a chain of rules, each a function that answers the message of
 * its fault or nothing, and shows the user the first message it gets. The rules share small
 * predicates on ports, channels and sensors, and most build their message with `firstBroken`,
 * `lastBroken`, `faultIf` or `numberedFault`. The order of the rules matters, since it decides
 * which fault is reported and since the modem rules expect misplaced modems to be gone.
 */
#include "transfer/configuration_check.h"

#include "link/communication.h"
#include "model/channel_texts.h"
#include "model/codes.h"
#include "model/keepers.h"
#include "model/sensor_library.h"
#include "shell/language.h"
#include "shell/messages.h"
#include "shell/settings.h"

#include <QDebug>

#include <vector>

namespace keldra {
namespace {

/// The message of a broken rule.
using Fault = std::optional<QString>;

QString ruleText(const char* key, const char* german) {
    return messageText("KPSTATION", key, german);
}

// `broken` is a finished value: a table of conditions is worked out in full before it is searched.
// Each condition must therefore be computable even when an earlier one is broken.
struct Condition {
    bool broken;
    const char* key;
    const char* german;
};

// The order of the table is the order of precedence, and the text is looked up only for the
// condition that is found.
Fault firstBroken(const std::vector<Condition>& conditions) {
    const auto found = std::ranges::find_if(conditions, &Condition::broken);
    return found == conditions.end() ? Fault() : ruleText(found->key, found->german);
}

// Searches the reversed table, so a later condition takes precedence over an earlier one. Adding a
// condition at the end makes it the most important one.
Fault lastBroken(const std::vector<Condition>& conditions) {
    return firstBroken({conditions.rbegin(), conditions.rend()});
}

Fault faultIf(bool broken, const char* key, const char* german) {
    return firstBroken({{broken, key, german}});
}

/// Names the first of `count` channels or relays that breaks the rule.
Fault numberedFault(int count, const auto& isBroken, const char* key, const char* german) {
    // Rules count slots from 0 and the user counts from 1: a fault in slot 4 is reported with the
    // number 5.
    for (int index = 0; index < count; ++index) {
        if (isBroken(index))
            return ruleText(key, german) + formatDigits(index + 1, 2);
    }
    return std::nullopt;
}

bool isComPort(std::int32_t port) {
    return port >= Interface::Com1 && port <= Interface::Com6;
}

/// False for a number that is no port.
bool portSpeaks(const Station_Record& station, std::int32_t port, std::int32_t protocol) {
    // The port test has to come first, as it keeps `port - 1` within the COM ports; a port number
    // of 0 would otherwise give the index -1.
    return isComPort(port) && station.COM_Protocol[port - 1] == protocol;
}

// A channel number of 0 or less means that nothing is chosen, and that is not a fault here.
// Channel 3 is looked up in slot 2.
bool isUnusedChannel(const Station_Record& station, std::int32_t channel) {
    return channel > 0 && !isSlotInUse(station, channel - 1);
}

bool isSlotOfKind(const Station_Record& station, int slot, std::int32_t kind) {
    return isSlotInUse(station, slot) && station.Kanal_Channel_Type[slot] == kind;
}

// The port has to speak the protocol that this very channel is set to; a channel that is not on a
// COM port never fits.
bool isOnFittingPort(const Station_Record& station, int slot) {
    return portSpeaks(station, station.Kanal_Interface[slot], station.Kanal_Protocol[slot]);
}

// One of the four kinds of control is enough to make the channel count as used.
bool isSwitchingChannelUsed(const OC_Entry& entry) {
    return entry.OC_Process_Active || entry.OC_Cycle_Active || entry.OC_Error_Active || entry.OC_Range_Active;
}

bool isMobileOnDemand(const Station_Record& station) {
    return station.WAN_Mode == WanMode::Mobile && station.GPRS_Block.GPRS_Mode == ModemMode::OnDemand;
}

/// What one channel list has selected, and the `SensorType` that it is for.
struct SensorChoice {
    // Counts from 1, like the items of the channel lists; 0 stands for no channel.
    std::int32_t channel;
    // Without a value, a sensor of any type will do.
    std::optional<std::int32_t> type;
};

using SensorChoices = std::vector<SensorChoice>;

// Says how `sensorsFit` judges a choice that points to no slot: optional inputs allow it, required
// ones refuse it.
enum class NoChannel { Allowed, Refused };

/// Whether each chosen channel is in use and still has the listed sensor, and that is of the right type.
bool sensorsFit(const Station_Record& station, const QStringList& listed, const SensorChoices& choices,
                NoChannel noChannel = NoChannel::Allowed) {
    return std::ranges::all_of(choices, [&](const SensorChoice& choice) {
        // No choice becomes slot -1, which `isIndexOf` rejects together with numbers beyond the
        // last slot. Both cases are then decided by `noChannel` alone, before anything is indexed.
        const int slot = choice.channel > 0 ? choice.channel - 1 : -1;
        if (!isIndexOf(station.Kanal_Sensor, slot))
            return noChannel == NoChannel::Allowed;
        // `listed` is indexed by channel number and the station by slot: channel 3 compares
        // `listed.value(3)` with the present entry and reads the sensor of slot 2. If the channel
        // was given another entry since the list was filled, the texts differ and the choice no
        // longer fits. `value` answers an empty string for a number beyond the list instead of
        // failing.
        return isSlotInUse(station, slot) && listed.value(choice.channel) == channelEntry(station, choice.channel) &&
               (!choice.type || GetSensorTyp(station.Kanal_Sensor[slot].text()) == *choice.type);
    });
}

// Pairs channels and types by position, so the types must stand in the order of the record's
// channels. `N` is deduced from the channels alone: a braced list with too few types still
// compiles, and the remaining types become 0.
template <std::size_t N>
SensorChoices typed(const std::array<Int32, N>& channels, const std::array<std::int32_t, N>& types) {
    SensorChoices choices;
    for (std::size_t index = 0; index < N; ++index)
        choices.push_back({channels[index], types[index]});
    return choices;
}

// The direction comes first and the speed second; both are plain numbers, so the compiler does not
// notice when they are swapped.
SensorChoices windSensors(std::int32_t direction, std::int32_t speed) {
    return {{direction, SensorType::WindDirection}, {speed, SensorType::WindSpeed}};
}

struct Sentence {
    const char* name;
    NmeaOutput output;
    SensorChoices sensors;
};

/// The sentences that are checked, page by page.
std::vector<Sentence> firstPageSentences(const NmeaBlock& nmea) {
    using T = SensorType;
    return {
        {"MWV", nmea.MWV.Output, windSensors(nmea.MWV.Direction_Channel, nmea.MWV.Speed_Channel)},
        {"MWD", nmea.MWD.Output, windSensors(nmea.MWD.Direction_Channel, nmea.MWD.Speed_Channel)},
        {"MTA", nmea.MTA.Output, typed(nmea.MTA.Channels, {T::Temperature})},
        {"MHU", nmea.MHU.Output, typed(nmea.MHU.Channels, {T::Humidity, T::Humidity, T::DewPoint})},
        {"MMB", nmea.MMB.Output, typed(nmea.MMB.Channels, {T::AirPressure})},
        {"MTW", nmea.MTW.Output, typed(nmea.MTW.Channels, {T::Temperature, T::Temperature})},
    };
}

std::vector<Sentence> secondPageSentences(const NmeaBlock& nmea) {
    using T = SensorType;
    return {
        {"TXT", nmea.TXT.Output,
         typed(nmea.TXT.Channels, {T::WindDirection, T::WindDirection, T::State, T::State, T::State})},
        {"CHM", nmea.CHM.Output, typed(nmea.CHM.Channels, {T::CloudHeight, T::CloudHeight, T::CloudHeight})},
    };
}

Fault nmeaPorts(const Station_Record& station, const ListedChannels&) {
    Fault last;
    // The pages are gone through in order and each hit replaces the one before, so a fault on the
    // second page hides one on the first, and within a page the highest port wins.
    for (const auto& page : {firstPageSentences(station.NMEA_Block), secondPageSentences(station.NMEA_Block)}) {
        for (int port = 1; port <= nmeaPortCount; ++port) {
            const auto goesThere = [port](const Sentence& sentence) { return sentence.output.Ports[port - 1] != 0; };
            // The sentence's `Active` flag plays no part here: a port that is ticked for a
            // sentence counts even while the sentence is switched off.
            if (!portSpeaks(station, port, Protocol::Nmea) && std::ranges::any_of(page, goesThere))
                last = "COM" + QString::number(port) + ruleText("msgText_37", " ist keine NMEA Schnittstelle!");
        }
    }
    return last;
}

Fault nmeaSensors(const Station_Record& station, const ListedChannels& listed) {
    for (const auto& page : {firstPageSentences(station.NMEA_Block), secondPageSentences(station.NMEA_Block)}) {
        for (const Sentence& sentence : page) {
            // Only active sentences are checked, and an input without a channel is accepted.
            // Unlike `nmeaPorts`, this rule stops at the first fault, in the order of the two
            // tables.
            if (sentence.output.Active && !sensorsFit(station, listed.nmea, sentence.sensors)) {
                qInfo("Fehler NMEA Sensor %s", sentence.name);
                return ruleText("msgText_38", "Auswahlfehler bei NMEA Sensoren!  ") + "  " + sentence.name;
            }
        }
    }
    return std::nullopt;
}

Fault shipSettings(const Station_Record& station, const ListedChannels& listed) {
    if (!isShipMode(station.Operating_Mode))
        return std::nullopt;
    const ShipBlock& ship = station.Ship_Block;
    // On a ship each of these inputs is required, so a missing channel is a fault as much as a
    // wrong one.
    const auto fit = [&](const SensorChoices& choices) {
        return sensorsFit(station, listed.ship, choices, NoChannel::Refused);
    };
    // The upper limit is needed because a COM port beyond `nmeaPortCount` may be set to NMEA as
    // well; `portSpeaks` takes care of numbers that are too small.
    const auto isNmeaPort = [&](std::int32_t port) {
        return port <= nmeaPortCount && portSpeaks(station, port, Protocol::Nmea);
    };
    // A port matters only when its function is switched on: without `Ship_Redundant`, the second
    // port may hold anything.
    const bool portsFit = (!ship.Ship_Computer_Active || isNmeaPort(ship.Ship_Main_Port)) &&
                          (!ship.Ship_Redundant || isNmeaPort(ship.Ship_Second_Port));
    // Heading and course are both expected to be direction sensors, and the ship's speed a wind
    // speed sensor.
    const bool vesselFits =
        fit({{ship.Ship_Heading, SensorType::WindDirection}}) && fit(windSensors(ship.Ship_Course, ship.Ship_Speed));
    const bool portSideFits = fit(windSensors(ship.Ship_PT_Direction, ship.Ship_PT_Speed));
    // Builds on the result for the port side, so two-sensor operation needs all three pairs to
    // fit.
    const bool bothSidesFit = portSideFits && fit(windSensors(ship.Ship_STB_Direction, ship.Ship_STB_Speed)) &&
                              fit(windSensors(ship.Ship_PTSTB_Direction, ship.Ship_PTSTB_Speed));
    // The results above are computed for every ship, and only here are they tied to the functions
    // in use. With a `Ship_Function` other than `OneSensor` and `TwoSensors`, the wind sensors are
    // not judged.
    return firstBroken({
        {!portsFit, "msgText_40", "Fehler Schnittstelle Bordrechner"},
        {ship.Ship_Computer_Active && !vesselFits, "msgText_41", "Auswahlfehler bei Bordrechner-Sensoren!"},
        {ship.Ship_Function == ShipFunction::OneSensor && !portSideFits, "msgText_39",
         "Auswahlfehler bei Schiffs-Sensoren!"},
        {ship.Ship_Function == ShipFunction::TwoSensors && !bothSidesFit, "msgText_39a",
         "Auswahlfehler bei Schiffs-Wind-Sensoren!"},
    });
}

Fault analogueOutputs(const Station_Record& station, const ListedChannels& listed) {
    SensorChoices choices;
    // Leaves the type open, so an output accepts any kind of sensor, and one without a channel
    // passes.
    for (const Int32 channel : station.DAC_Block.DAC_Channel)
        choices.push_back({channel});
    const auto dacPorts = std::count(station.COM_Protocol.begin(), station.COM_Protocol.end(), Protocol::Dac);
    return firstBroken({
        {!sensorsFit(station, listed.dac, choices), "msgText_42", "Auswahlfehler bei DAC-Sensoren!"},
        {dacPorts > 1, "msgText_42a", "Nur 1 COM-Port mit DAC Protokoll erlaubt!"},
    });
}

// The results are gathered over all channels, and the message does not say which channel is at
// fault. A selection counts only while its own monitoring is active, and one of channel 0 passes.
Fault switchingChannels(const Station_Record& station, const ListedChannels&) {
    bool broken = false;
    for (int index = 0; index < switchingChannelCount; ++index) {
        const OC_Entry& entry = switchingChannel(station, index);
        broken |= entry.OC_Error_Active && isUnusedChannel(station, entry.OC_Error_Channel);
        for (const RangeCondition& range : entry.OC_Range)
            broken |= entry.OC_Range_Active && isUnusedChannel(station, range.Channel);
    }
    return faultIf(broken, "msgText_43", "Auswahlfehler bei OC-Sensoren!");
}

Fault virtualChannels(const Station_Record& station, const ListedChannels&) {
    const auto hasUnusedInput = [&](int slot) {
        const ChannelFormula& formula = station.Kanal_Formula[slot];
        // That formula's first input is a switching channel.
        const int firstChannelInput = formula.Formula_Code == Formula::SwitchingOutputState ? 1 : 0;
        // The kind is tested first, so inputs left over in the formula of a slot that is unused or
        // of another kind do no harm. With `SwitchingOutputState`, the search starts at input 1,
        // because input 0 would otherwise be looked up as a measuring channel.
        return isSlotOfKind(station, slot, ChannelKind::Virtual) &&
               std::any_of(formula.Formula_Input.begin() + firstChannelInput, formula.Formula_Input.end(),
                           [&](Int32 channel) { return isUnusedChannel(station, channel); });
    };
    return numberedFault(channelCount, hasUnusedInput, "msgText_44", "Auswahlfehler bei virtuellem Kanal : S");
}

Fault modbusChannels(const Station_Record& station, const ListedChannels&) {
    const auto isMisplaced = [&](int slot) {
        // A Modbus channel may also use an interface that is no COM port; then there is no port
        // protocol to compare, and the channel passes.
        return isSlotOfKind(station, slot, ChannelKind::Modbus) && isComPort(station.Kanal_Interface[slot]) &&
               !isOnFittingPort(station, slot);
    };
    return numberedFault(channelCount, isMisplaced, "msgText_45M", "COM-Port Auswahlfehler bei Modbus Kanal : S");
}

Fault modbusRelays(const Station_Record& station, const ListedChannels&) {
    const auto isMisplaced = [&](int row) {
        const RelayRow& relay = station.Relay_Rows[row];
        // Interfaces from `ModbusTcp` upwards have no COM port to check. Any smaller number has to
        // be a COM port with the relay protocol, so a number that is no port at all is reported
        // too.
        return relay.Relay_Active && relay.Relay_Interface < Interface::ModbusTcp &&
               !portSpeaks(station, relay.Relay_Interface, Protocol::ModbusRelay);
    };
    return numberedFault(relayRowCount, isMisplaced, "msgText_45A", "COM-Port Auswahlfehler bei Modbus Aktor Kanal: ");
}

Fault serialChannels(const Station_Record& station, const ListedChannels&) {
    const auto isMisplaced = [&](int slot) {
        // Here the interface must be a COM port: in contrast to `modbusChannels`, anything else is
        // reported as misplaced.
        return isSlotOfKind(station, slot, ChannelKind::Serial) && !isOnFittingPort(station, slot);
    };
    return numberedFault(channelCount, isMisplaced, "msgText_45", "COM-Port Auswahlfehler bei seriellem Kanal : S");
}

Fault windAverages(const Station_Record& station, const ListedChannels& listed) {
    const bool broken = std::ranges::any_of(station.Wind_Pairs, [&](const WindPair& pair) {
        // Both choices leave the type open, so only use and list entry are compared, and an active
        // pair without channels passes.
        return pair.Active && !sensorsFit(station, listed.wind, {{pair.Speed}, {pair.Direction}});
    });
    return faultIf(broken, "msgText_46", "Auswahlfehler bei Winddaten!");
}

// Only COM1 and COM2 are looked at. Modems on the higher ports have been removed before this rule
// runs, so a station whose only modem was on COM4 is reported as having none.
Fault mobileModem(const Station_Record& station, const ListedChannels&) {
    if (station.WAN_Mode != WanMode::Mobile)
        return std::nullopt;
    const auto hasModem = [&](int port) { return portSpeaks(station, port, Protocol::MobileModem); };
    // `GPRS_Power` counts relays from 0, as the switching channels are indexed: value 0 is relay 1
    // and collides with switching channel 1 if that is used for anything.
    const auto sharesRelay = [&](int relay) {
        return station.GPRS_Block.GPRS_Power == relay && isSwitchingChannelUsed(switchingChannel(station, relay));
    };
    return firstBroken({
        {!hasModem(1) && !hasModem(2), "msgText_51", "Mobilfunk Modem   PPP wurde keinem COM Port zugeordnet."},
        {hasModem(1) && !station.COM_Power[0], "msgText_52", "Mobilfunk Modem   COM1 ist nicht eingeschaltet."},
        {hasModem(2) && !station.COM_Power[1], "msgText_52a", "Mobilfunk Modem   COM2 ist nicht eingeschaltet."},
        {sharesRelay(0), "msgText_53",
         "Relais 1 wird vom Modem genutzt.\nBitte deaktivieren Sie den Schaltausgang Kanal 1"},
        {sharesRelay(1), "msgText_54",
         "Relais 1 wird vom Modem genutzt.\nBitte deaktivieren Sie den Schaltausgang Kanal 2"},
    });
}

Fault linkMode(const Station_Record& station, const ListedChannels&) {
    constexpr int shortestOnDemandMinutes = 10;
    // An interval of 0 is not too often, while 1 to 9 minutes are; 10 is the first positive value
    // that passes.
    const auto isTooOften = [](std::int32_t minutes) { return minutes > 0 && minutes < shortestOnDemandMinutes; };
    const Pdp1Block& pdp = station.PDP1_Block;
    const bool onDemand = isMobileOnDemand(station);
    // Cannot be true together with `onDemand`, so the SMS condition and the others never compete
    // for the message.
    const bool permanent =
        station.WAN_Mode == WanMode::Ethernet ||
        (station.WAN_Mode == WanMode::Mobile && station.GPRS_Block.GPRS_Mode == ModemMode::LeasedLine);
    // The last broken condition wins: if both the FTP interval and HTTPS are at fault, HTTPS is
    // reported.
    return lastBroken({
        {permanent && station.SMS_Block.SMS_Active, "msgText_60",
         "SMS auf Ethernet oder LTE-Standleitung nicht möglich."},
        {onDemand && pdp.MQTT_Active &&
             (pdp.MQTT_Interval_Momentary > 0 || pdp.MQTT_Interval_Average < shortestOnDemandMinutes),
         "msgText_61", "MQTT Versandintervalle unter 10 Minten erfordern Ethernet oder LTE-Standleitung."},
        {onDemand && station.FTP_Block.FTP_Active && isTooOften(station.FTP_Block.FTP_Interval), "msgText_61a",
         "FTP Versandintervalle unter 10 Minten erfordern Ethernet oder LTE-Standleitung."},
        {onDemand && station.EMail_Block.EMail_Active && isTooOften(station.EMail_Block.EMail_Interval), "msgText_61b",
         "Email Versandintervalle unter 10 Minten erfordern Ethernet oder LTE-Standleitung."},
        {onDemand && pdp.HTTPS_Active, "msgText_62", "HTTPS post erfordert Ethernet oder LTE-Standleitung."},
    });
}

/// The login text carries the identifier in braces only for the relay hub, and the hub reads it up to the first "}".
Fault modemHubId(const Station_Record& station, const ListedChannels&) {
    const std::optional<QString> id = loginHubId(station.GPRS_Block);
    // `id` must be tested before it is dereferenced; a login text without an identifier passes.
    return faultIf(id && !isSendableHubId(*id), "msgText_Hub_ID",
                   "Die DataRelay-ID des Mobilfunkmodems kann nicht in den Login-Text übernommen werden.\n"
                   "Sie darf weder { noch } noch Steuerzeichen enthalten und höchstens 39 Zeichen haben.\n\n"
                   "Bitte korrigieren Sie die ID auf der Seite \"Mobilfunk\" der \"IP-Kommunikation\".");
}

Fault mqtt(const Station_Record& station, const ListedChannels&) {
    const Pdp1Block& pdp = station.PDP1_Block;
    if (!pdp.MQTT_Active)
        return std::nullopt;
    const QString momentaryId = trimBlanks(station.PDP3_Block.MQTT_Client_ID_Momentary.text());
    // Both identifiers are trimmed before they are compared, so blanks around them do not make
    // them different. Two empty ones do not count as identical.
    const QString averageId = trimBlanks(station.PDP3_Block.MQTT_Client_ID_Average.text());
    const bool commonTopic = station.PDP3_Block.MQTT_Mode == MqttMode::CommonTopic;
    const bool separateTopics = station.PDP3_Block.MQTT_Mode == MqttMode::SeparateTopics;
    // As in `linkMode`, the last broken condition wins. A common topic needs both intervals to be
    // set, and it is refused outright on a mobile link that connects on demand.
    return lastBroken({
        {!momentaryId.isEmpty() && momentaryId == averageId, "msgText_63",
         "MQTT - Die Client IDs  für Momentanwert und Mittelwert dürfen nicht identisch sein."},
        {commonTopic && (!pdp.MQTT_Interval_Momentary || !pdp.MQTT_Interval_Average), "msgText_64",
         "In der gewählten Betriebsart darf kein Versand-Intervall  deaktiviert sein!"},
        {isMobileOnDemand(station) && (commonTopic || (separateTopics && pdp.MQTT_Interval_Momentary)), "msgText_65",
         "Momentanwerte können nicht bei Nutzung des Funkmodems im Modus 'Verbindung bei Bedarf' übnertragen werden."},
    });
}

// Stops at the first rule that answers a message, and the later rules do not run. The user
// therefore sees one fault at a time, in the order of the list.
Fault firstFault(std::initializer_list<Fault (*)(const Station_Record&, const ListedChannels&)> rules,
                 const Station_Record& station, const ListedChannels& listed) {
    for (const auto rule : rules) {
        if (Fault fault = rule(station, listed))
            return fault;
    }
    return std::nullopt;
}

// Changes the caller's record and also stores it in the buffer, so the correction remains even if
// a later rule refuses the station.
void removeMisplacedModems(Station_Record& station) {
    if (station.WAN_Mode != WanMode::Mobile)
        return;
    for (int port = Interface::Com3; port <= Interface::Com6; ++port) {
        if (!portSpeaks(station, port, Protocol::MobileModem))
            continue;
        // A modem on COM4, for instance, changes index 3: the port goes to `Snap` and loses its
        // power, while the settings of the modem itself stay.
        station.COM_Protocol[port - 1] = Protocol::Snap;
        station.COM_Power[port - 1] = 0;
        Record_Buffer_Station.store(station);
    }
}

// Switches off the power of a port that is set to Modbus sensors when no channel refers to it with
// that protocol. The port keeps its protocol, and only the caller's record changes: unlike
// `removeMisplacedModems`, this does not store it.
void switchOffIdleModbusPorts(Station_Record& station) {
    for (int port = Interface::Com1; port <= Interface::Com6; ++port) {
        bool polled = false;
        for (int slot = 0; slot < channelCount; ++slot)
            polled |= station.Kanal_Interface[slot] == port && station.Kanal_Protocol[slot] == Protocol::ModbusSensor;
        if (!polled && portSpeaks(station, port, Protocol::ModbusSensor))
            station.COM_Power[port - 1] = 0;
    }
}

} // namespace

CheckResult Check_Configuration(Owner owner, Station_Record& station, const ListedChannels& listed) {
    // These rules leave the record as it is, so a fault found here means that nothing has been
    // changed.
    Fault fault = firstFault({nmeaPorts, nmeaSensors, shipSettings, analogueOutputs, switchingChannels, virtualChannels,
                              modbusChannels, modbusRelays, serialChannels, windAverages},
                             station, listed);
    if (!fault) {
        // Has to run before `mobileModem`, which says nothing about modems on the higher ports.
        removeMisplacedModems(station);
        fault = firstFault({mobileModem, linkMode, modemHubId, mqtt}, station, listed);
    }
    if (fault) {
        showMessage(owner, *fault, {BoxIcon::Error, BoxButtons::Ok});
        return CheckResult::Refused;
    }
    // Comes last, so that the power settings are touched only in a station that passed every rule.
    switchOffIdleModbusPorts(station);
    return CheckResult::Passed;
}

} // namespace keldra
