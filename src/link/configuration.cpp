/*
 * Turns a station into the logger's configuration records and reads such records back into a
 * station. A build looks up the channels' sensors once, hands that same set to the steps that need
 * it, fills the records and seals them last, so that the check values cover the final contents. A
 * step that cannot deliver everything returns Partial, which ends up in `missing`. A rebuild goes
 * the other way and adds sensors to the database, starting with the channels that hide least of
 * theirs.
 */
#include "link/configuration.h"

#include "link/conversion/directions.h"
#include "link/conversion/subjects.h"
#include "link/modbus_definition.h"
#include "model/sensor_library.h"
#include "model/stores.h"
#include "shell/language.h"
#include "shell/messages.h"

#include <numeric>

namespace keldra {
namespace {

bool namesSensor(const FixedText<32>& sensorName) {
    const QString name = trimBlanks(sensorName.text());
    return !name.isEmpty() && name != noEntryName;
}

ChannelSensors findSensors(const Station_Record& station) {
    ChannelSensors sensors;
    for (int slot = 0; slot < channelCount; ++slot) {
        const auto& name = station.Kanal_Sensor[slot];
        const auto found = std::ranges::find(Sensor_Library, name, &Sensor_Record::Sensor_Name);
        // The name is tested as well, so that a library entry with a blank or placeholder name is
        // not taken for the sensor of an empty slot.
        if (namesSensor(name) && found != Sensor_Library.end())
            sensors[slot] = *found;
    }
    return sensors;
}

void showMissingSensor(Owner owner, const QString& name) {
    const QString text = isGerman()
                             ? "Es wurde zwischenzeitlich folgender Sensor in der Datenbank gelöscht:\n\n" + name + "\n"
                             : UT_GETMSG_Text("KPSTATION", "msgText_23") + "\n" + name;
    showMessage(owner, text, {BoxIcon::Error});
}

Completeness reportMissingSensors(const Station_Record& station, const ChannelSensors& sensors, Owner owner) {
    Completeness result = Completeness::Whole;
    for (int slot = 0; slot < channelCount; ++slot) {
        if (namesSensor(station.Kanal_Sensor[slot]) && !sensors[slot]) {
            showMissingSensor(owner, trimBlanks(station.Kanal_Sensor[slot].text()));
            result = Completeness::Partial;
        }
    }
    return result;
}

/// Whether the sensor has a name; only then is it added to the database, unless that has one of this name.
bool Create_Sensor(Sensor_Record sensor) {
    sensor.Sensor_Name = stripped(sensor.Sensor_Name);
    if (!namesSensor(sensor.Sensor_Name))
        return false;
    Write_Record_Sensor_New(sensor);
    return true;
}

/// Of the channels that share a new sensor, the first creates it. Only the one that hides least of the sensor gives a
/// definition from which all of them are built again with the logger's check values.
PerChannel<int> slotsBestKnownSensorFirst(const Cfg_Image& records) {
    PerChannel<int> order;
    std::iota(order.begin(), order.end(), 0);
    // Ascending and stable, so channels that hide equally much stay in slot order. With 3, 0, 1, 0
    // hidden in slots 0 to 3 the order is 1, 3, 2, 0.
    std::ranges::stable_sort(order, {}, [&](int slot) { return hiddenOfSensor(records.Kanal[slot]); });
    return order;
}

} // namespace

BuiltConfiguration Build_CFG_Records(BuildMode mode, Station_Record& station, Owner owner) {
    const ChannelSensors sensors = findSensors(station);
    // The definition is written in either mode once the server is on. The mode only decides
    // whether a failure is shown, so its test has to stay last.
    if (station.Modbus_Server_On != 0 && !writeModbusDefinition(station, sensors) && mode == BuildMode::ReportFiles)
        Msg_MB_TCP_Server_No_Info_File_possible(owner);
    resetShortDnsAddresses(station);

    Cfg_Image records;
    Init_Modbus_Record(records.MB1, records.MB2, records.MB3, records.MB4);
    Init_SDI12_Record(records.SDI1, records.SDI2);
    // Braces evaluate from left to right, so missing sensors are reported before channels and
    // relays are built. A Partial result does not stop the steps after it.
    const std::array results{
        reportMissingSensors(station, sensors, owner),
        buildChannels(station, sensors, records),
        buildRelays(station, records),
        buildStationRecord(station, records.SR),
    };
    buildOutputs(station, records);
    buildBlocks(station, records);

    for (int slot = 0; slot < cfgRecordCount; ++slot)
        sealRecord(records, slot);
    sealImage(records);
    return {records, std::ranges::count(results, Completeness::Partial) > 0};
}

// Does a full build with its side effects: DNS addresses in the station may change, the Modbus
// definition may be written and missing sensors are still reported. The `missing` flag is dropped.
Record_CRC_List Cfg_Get_Records_CRC(Station_Record& station, Owner owner) {
    return checkValuesOf(Build_CFG_Records(BuildMode::SilentAboutFiles, station, owner).records);
}

RebuildResult Rebuild_STAT_SEN(Station_Record& station, const Cfg_Image& records, const Ident_Record& identity,
                               const Station_Status_Record& status) {
    rebuildFromStationRecord(station, records.SR);
    rebuildIdentity(station, identity, status);
    rebuildOutputs(station, records);
    rebuildBlocks(station, records);

    RebuildResult result;
    for (const int slot : slotsBestKnownSensorFirst(records)) {
        const Sensor_Record sensor = rebuildChannel(station, slot, records);
        // Tested after `rebuildChannel`, which has just written this slot's fields. `|=` does not
        // short-circuit, so further sensors are still created after the first success.
        if (isSlotInUse(station, slot))
            result.created |= Create_Sensor(sensor);
    }
    rebuildRelays(station, records);
    return result;
}

} // namespace keldra
