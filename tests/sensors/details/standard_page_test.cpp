/*
 * Checks the page for channels without a table or formula: which fields appear for a sensor's kind
 * and type, and how offset, sensitivity, interface and bus address are stored. Most tests copy
 * `station` as `expected`, enter the changes there by hand and compare whole records, so a change
 * to any other field fails too. What is set in `station` after that copy is what OK has to undo.
 */
#include "details_test.h"

namespace keldra::test {
namespace {

class StandardPage : public DetailsTest {
protected:
    void putModbusSensor() {
        Sensor_Record sensor = sensorOf("Bus", ChannelKind::Modbus, SensorType::WindSpeed);
        sensor.Sensor_Protocol = Protocol::ModbusSensor;
        put(20, sensor);
        // Index 2 is COM3, which makes the interface list name the protocol there.
        portProtocols[2] = Protocol::ModbusSensor;
    }
};

TEST_F(StandardPage, ShowsWhatTheChannelsKindAndTypeHave) {
    // Neither kind nor type decides alone: radiation brings TXTEMK on an analog channel only, and
    // wind speed brings CBOVEKTOR on a digital but not on a status channel.
    const std::tuple<std::int32_t, std::int32_t, const char*> cases[]{
        {ChannelKind::Analog, SensorType::Temperature, ""},
        {ChannelKind::Analog, SensorType::Radiation, "TXTEMK"},
        {ChannelKind::Analog, SensorType::WindDirection, "CBOVEKTOR"},
        {ChannelKind::Digital, SensorType::Radiation, ""},
        {ChannelKind::Digital, SensorType::WindSpeed, "CBOVEKTOR"},
        {ChannelKind::Status, SensorType::WindSpeed, ""},
        {ChannelKind::Modbus, SensorType::None, "LBLPROTOKOLL CBOSCHNITTSTELLE CBORTU"},
        {ChannelKind::Sdi12, SensorType::WindSpeed, "CBOVEKTOR LBLPROTOKOLL CBOSDI"},
        {ChannelKind::Serial, SensorType::Radiation, "LBLPROTOKOLL CBOSCHNITTSTELLE"},
    };
    for (const auto& [kind, type, expected] : cases) {
        put(20, sensorOf(QString("Sensor %1 %2").arg(kind).arg(type), kind, type));
        onChannel(20, [&](WindowDriver& ui) {
            // The expected texts follow this order. The address and port fields never appear in
            // them, since no case uses Modbus TCP.
            QStringList shown{"TXTEMK",   "CBOVEKTOR", "LBLPROTOKOLL", "CBOSCHNITTSTELLE",
                              "IPMODBUS", "TXTPORT",   "CBORTU",       "CBOSDI"};
            shown.removeIf([&](const QString& name) { return !ui.isShown(name); });
            EXPECT_EQ(shown.join(u' '), expected) << kind << ' ' << type;
        });
    }
}

TEST_F(StandardPage, StoresOffsetAndSensitivity) {
    put(2, sensorOf("Sun", ChannelKind::Analog, SensorType::Radiation));
    Station_Record expected = station;
    // A radiation channel has no partner list, so OK clears the 7. It is set after the copy, and
    // `expected` does not have it.
    station.Kanal_Vector_Partner[1] = 7;
    onChannel(2, [](WindowDriver& ui) {
        ui.click("CHKOFFSET");
        ui.type("TXTA", "-1,5");
        // Only six digits fit in front of the point, so the 7 is dropped and the decimals stay:
        // 123456.25.
        ui.type("TXTB", "1234567.25");
        // This field takes no minus sign, so 8.75 is stored.
        ui.type("TXTEMK", "-8.75");
    });
    expected.Kanal_Offset_Active[1] = 1;
    expected.Kanal_Offset_A[1] = -1.5;
    expected.Kanal_Offset_B[1] = 123456.25;
    expected.Kanal_EMK[1] = 8.75;
    EXPECT_TRUE(recordsEqual(station, expected));
}

TEST_F(StandardPage, StoresAModbusChannelsInterfaceAndAddresses) {
    putModbusSensor();
    put(3, sensorOf("Vane", ChannelKind::Analog));
    Station_Record expected = station;
    onChannel(20, [](WindowDriver& ui) {
        // The position of an item is the interface's number, with "---" for a port without a
        // matching protocol. COM3 is item 3.
        EXPECT_EQ(itemsOf(ui, "CBOSCHNITTSTELLE").join(u','),
                  "---,---,---,COM3  |  Modbus Sensor,---,---,---,Modbus TCP");
        ui.choose("CBOVEKTOR", "S03   Vane");
        // The address and the port can only be typed while Modbus TCP is chosen. They are stored
        // even though the interface then changes to COM3.
        ui.choose("CBOSCHNITTSTELLE", "Modbus TCP");
        ui.type("IPMODBUS", "10.1.2.3");
        ui.type("TXTPORT", "15x02");
        ui.choose("CBORTU", "254");
        ui.choose("CBOSCHNITTSTELLE", 3);
        EXPECT_FALSE(ui.isShown("IPMODBUS") || ui.isShown("TXTPORT"));
    });
    expected.Kanal_Vector_Partner[19] = 3;
    expected.Kanal_Interface[19] = Interface::Com3;
    expected.Kanal_Modbus_IP[19] = "10.1.2.3";
    expected.Kanal_Modbus_Port[19] = 1502;
    expected.Kanal_Bus_Address[19] = 254;
    EXPECT_TRUE(recordsEqual(station, expected));
}

TEST_F(StandardPage, KeepsWhatItCannotShowButGivesABusItsFirstAddress) {
    putModbusSensor();
    // The list has only the items 0 to 7, so it cannot show 9; likewise the partner 61 lies behind
    // the last channel, 60.
    station.Kanal_Interface[19] = 9;
    station.Kanal_Vector_Partner[19] = 61;
    station.Kanal_Offset_A[19] = 0.0000004;
    Station_Record expected = station;
    // Set after the copy: a check box knows only on and off, so OK puts the earlier value back in
    // place of the 5.
    station.Kanal_Offset_Active[19] = 5;
    applyUnchanged(20);
    expected.Kanal_Bus_Address[19] = 1;
    EXPECT_TRUE(recordsEqual(station, expected));

    put(21, sensorOf("Sdi", ChannelKind::Sdi12));
    // An SDI-12 address is a character. Letters keep their case, while a zero byte and "?" are no
    // addresses and become '0'.
    for (const auto& [stored, applied] : {std::pair('\0', '0'), {'a', 'a'}, {'A', 'A'}, {'?', '0'}}) {
        station.Kanal_Bus_Address[20] = stored;
        applyUnchanged(21);
        EXPECT_EQ(station.Kanal_Bus_Address[20], applied);
    }
}

TEST_F(StandardPage, IsTidyInBothLanguages) {
    putModbusSensor();
    // Gives the ship option its caption, and the Modbus TCP interface below brings up the address
    // and port fields, so they are inspected too.
    station.Operating_Mode = OperatingMode::Ship1Hz;
    station.Kanal_Interface[19] = Interface::ModbusTcp;
    put(1, sensorOf("Sun", ChannelKind::Analog, SensorType::Radiation));
    put(21, sensorOf("Sdi", ChannelKind::Sdi12));
    const auto inspectAll = [&] {
        for (const int channel : {1, 20, 21})
            onChannel(channel, [&](WindowDriver& ui) { ui.inspect(QString::number(channel)); });
    };
    inspectAll();
    switchToEnglish();
    inspectAll();
}

} // namespace
} // namespace keldra::test
