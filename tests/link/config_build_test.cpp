/*
 * Checks, byte by byte, the configuration records that are built for the logger from a station,
 * its sensors and its relays. A test changes the fixture's station, assigns sensors to channels,
 * calls build() and compares the records with a RecordImage put together by hand. Fixed values are
 * written into that image at their offsets, and send copies fields over from the source record,
 * each span naming the target offset before the source offset. The flag missing, returned with the
 * records, says that the transfer must not go ahead.
 */
#include "config_offsets.h"
#include "model/database.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

// An entry takes 60 bytes, and 17 of them fill 1020 of the 1024. With fewer entries the second
// loop fills the rest with empty relay rows: 7 entries end at 420, which leaves room for ten rows
// up to 1020.
RecordImage emptyModbusRecord(int entries) {
    RecordImage record(1024);
    for (int at = 0; at < 60 * entries; at += 60)
        record.terminated(at + 8, "0.0.0.0").ints(at + 28, 502).put(at + 46, "\5").ints(at + 48, 1);
    for (int at = 60 * entries; at < 1020; at += 60) {
        record.ints(at + 4, -1).terminated(at + 8, "0.0.0.0").ints(at + 36, -1).ints(at + 40, 255);
        record.ints(at + 52, -1).ints(at + 56, 502);
    }
    return record;
}

RecordImage emptySdiRecord() {
    RecordImage record(1024);
    // 28 entries of 36 bytes end at 1008, and what follows stays zero. An unused entry still
    // carries the address "0".
    for (int at = 0; at < 1008; at += 36)
        record.put(at + 4, "0");
    return record;
}

class BuildRecords : public ConfigurationTest {
protected:
    /// Every number different, but no sensor, no relay and no files.
    void scrambleStation() {
        const Station_Record plain = station;
        station = randomRecord<Station_Record>(random);
        station.Name = " Mühle";
        // Random names here would match no stored sensor, and build() would report each of them as
        // deleted.
        station.Kanal_Sensor = plain.Kanal_Sensor;
        station.Relay_Rows = plain.Relay_Rows;
    }

    /// The fields of the station record that go to the logger as the position in a list of the editor.
    std::vector<Int32*> listChoices() {
        // These point into the fixture's station itself, so they stay valid when a whole new
        // record is assigned to it.
        std::vector choices{&station.Operating_Mode, &station.WAN_Mode, &station.Modbus_Server_Byte_Order,
                            &station.COM_Handshake[0], &station.COM_Handshake[1]};
        for (auto* setting : {&station.COM_Data_Bits, &station.COM_Stop_Bits, &station.COM_Parity, &station.COM_Norm,
                              &station.COM_Protocol}) {
            for (Int32& port : *setting)
                choices.push_back(&port);
        }
        return choices;
    }

    /// What the record of a channel holds whatever its kind.
    RecordImage channelRecord(int slot, const Sensor_Record& sensor) const {
        const QByteArray name = "Sensor " + QByteArray::number(slot);
        RecordImage record(640);
        record.doubles(200, 1).terminated(324, "0.0.0.0").ints(380, -1, 5);
        record.terminated(4, name).terminated(40, name).terminated(76, "Druck").terminated(96, "hPa");
        // The spans for the slot depend on its number, as the station keeps its channel fields in
        // arrays. What belongs to one kind of sensor is added by the test.
        send(record, station, slotSpans(slot));
        send(record, sensor, sensorSpans);
        return record;
    }
};

TEST_F(BuildRecords, NewStationHasEmptyBusesAndNoRelays) {
    const auto [records, missing] = build();
    EXPECT_FALSE(missing);
    for (const MB_Record& record : {records.MB1, records.MB2, records.MB3})
        EXPECT_TRUE(contentIs(record, emptyModbusRecord(17)));
    EXPECT_TRUE(contentIs(records.MB4, emptyModbusRecord(7)));
    EXPECT_TRUE(contentIs(records.SDI1, emptySdiRecord()));
    EXPECT_TRUE(contentIs(records.SDI2, emptySdiRecord()));
    // The 320 blanks are the names of ten relays at 32 characters each, and the ten numbers behind
    // them are zero.
    EXPECT_TRUE(bytesEqual(bytesOf(records.NB).first(360), RecordImage(360).padded(0, 320)));
    EXPECT_THAT(user.takeMessages(), ElementsAre());
}

TEST_F(BuildRecords, StationRecord) {
    scrambleStation();
    // Days are counted so that 25,569 is the first day of 1970. The 2.5 days beyond it make
    // 216,000 seconds, the value expected at 48.
    station.Config_Date = 25'571.5;
    station.Average_Time = 4;
    station.COM_Baud = {0, 6, 8, 10, 11, 12};
    station.IP_Address = " 10.0.0.2";
    // One character more than the longest IPv4 address. The last digit is cut off, which leaves
    // 255.255.255.128.
    station.Subnet_Mask = "255.255.255.1289";
    station.Gateway = "";
    station.NTP_Server = " time.example";
    station.DNS_1 = "\t1.2.3.\xC3\xBF";
    station.DNS_2 = " 9.9.9.9 ";
    station.Ship_Block.reserved_64 = " as is ";
    for (Int32* choice : listChoices())
        *choice = *choice & std::numeric_limits<std::int32_t>::max();

    RecordImage expected(1024);
    send(expected, station, stationSpans);
    // The name keeps its leading blank and goes out with the single byte FC for ü, filled up with
    // blanks to 32.
    expected.padded(4, 32, " M\xFChle").ints(48, 216'000).ints(208, 6);
    expected.ints(252, 150).ints(256, 9600).ints(260, 38'400).ints(264, 115'200).ints(268, 230'400).ints(272, 460'800);
    expected.put(420, "10.0.0.2").put(436, "255.255.255.128").put(484, "time.example");
    expected.put(564, "0.0.0.0").put(580, "9.9.9.9").put(836, " as is ");

    const auto [records, missing] = build();
    EXPECT_TRUE(contentIs(records.SR, expected));
    EXPECT_FALSE(missing);
    // Building also writes to the station: the unusable address is replaced there too, while the
    // usable one keeps its blanks and is trimmed only in the record.
    EXPECT_EQ(station.DNS_1.text(), "0.0.0.0");
    EXPECT_EQ(station.DNS_2.text(), " 9.9.9.9 ");
}

TEST_F(BuildRecords, ChoiceOutsideItsTableGivesZeroAndStopsTheTransfer) {
    // The nearest indexes outside the table, one on each side. Only port 3 drops to 0, and its
    // neighbours keep the 38,400 of a new station.
    for (const int index : {-1, 13}) {
        station = stationNamed("Pier");
        station.COM_Baud[3] = index;
        EXPECT_TRUE(build().missing);
        EXPECT_THAT(build().records.SR.COM_Baud_Rate, ElementsAre(38'400, 38'400, 38'400, 0, 38'400, 38'400));
    }
    for (const int index : {-1, 10}) {
        station = stationNamed("Pier");
        station.Average_Time = index;
        EXPECT_TRUE(build().missing);
        EXPECT_EQ(build().records.SR.Average_Minutes, 0);
    }
    EXPECT_THAT(user.takeMessages(), ElementsAre());
}

TEST_F(BuildRecords, ListWithoutASelectionStopsTheTransfer) {
    station.Modbus_Server_On = 1;
    for (Int32* choice : listChoices()) {
        // One list at a time loses its selection and gets it back afterwards, so each field has to
        // raise the flag by itself.
        const Int32 before = std::exchange(*choice, -1);
        // The pointers carry no names, so a failure prints the field's byte offset within the
        // station record.
        EXPECT_TRUE(build().missing) << "at " << reinterpret_cast<const char*>(choice) - bytesOf(station).data();
        *choice = before;
    }

    // These two have no effect, and the editor has no list in which to correct the second.
    station.Modbus_Server_On = 0;
    station.Modbus_Server_Byte_Order = -1;
    station.COM_Handshake[2] = -1;
    EXPECT_FALSE(build().missing);
}

TEST_F(BuildRecords, Blocks) {
    scrambleStation();
    station.FTP_Block.FTP_Path = "  data\\out ";
    station.DAC_Block.reserved_418 = "note ";

    // The image covers all records at once, so an offset is written as the start of a record plus
    // the place within it, such as 6144 + 468 for the FTP path.
    RecordImage expected(59020);
    send(expected, station, blockSpans());
    send(expected, station, {{4608 + 36, 28044 + 36, 32}});
    expected.terminated(3584 + 664).put(4608 + 418, "note ").terminated(6144 + 468, "/data/out").padded(52864, 320);
    expected.terminated(55936 + 764, "Mühle").ints(55936 + 1016, 1);

    const Cfg_Image records = build().records;
    const auto wanted = recordFrom<Cfg_Image>(expected);
    // The last four bytes of each record are left out, as the image made by hand has no check
    // value there.
    for (const int slot : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 77, 78, 79, 80, 81, 82})
        EXPECT_TRUE(bytesEqual(recordBytes(records, slot).chopped(4), recordBytes(wanted, slot).chopped(4))) << slot;
}

TEST_F(BuildRecords, FtpFolder) {
    // Backslashes become slashes and a leading slash is added where there is none. Only security 3
    // adds one at the end as well: data\out becomes /data/out/.
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "", "/"}, {3, "", "/"}, {3, "data\\out", "/data/out/"}, {3, "/a/", "/a/"}, {2, "\\a\\", "/a/"}};
    for (const auto& [security, typed, sent] : cases) {
        station.FTP_Block.FTP_Security = security;
        station.FTP_Block.FTP_Path = typed;
        EXPECT_EQ(build().records.FTP.FTP_Path.text(), sent);
    }
}

TEST_F(BuildRecords, AnalogueOutputsOfWindChannels) {
    station.Wind_Pairs = {WindPair{.Active = 1, .Direction = 2, .Speed = 1}, {.Active = 1, .Direction = 4, .Speed = 3}};
    station.DAC_Block.DAC_Channel = {1, 2, 3, 4, 1, 2, 3, 4};
    station.DAC_Block.DAC_Data_Type = {1, 1, 1, 1, 2, 2, 2, 2};
    // Type 1 gives 1 for a direction channel and type 2 gives 3. Speed channels get one more and
    // the second pair four more. Channel 3, the speed of the second pair, thus gets 3 + 1 + 4 = 8
    // with type 2.
    EXPECT_THAT(build().records.DAC.DAC_Data_Type, ElementsAre(2, 1, 6, 5, 4, 3, 8, 7));

    station.Wind_Pairs = {WindPair{.Active = 1, .Direction = 1, .Speed = 0}, {.Active = 0, .Direction = 4, .Speed = 3}};
    station.DAC_Block.DAC_Channel = {1, 1, 1, 0, 3, 4, 5, 5};
    station.DAC_Block.DAC_Data_Type = {0, 2, 3, 1, 1, 2, 2, 3};
    // Type 0 stays 0 and type 3 becomes 9, on a wind channel or not. Channels of an inactive pair
    // keep types 1 and 2. Output channel 0 is not taken for a speed channel, although the first
    // pair's speed is 0 too.
    EXPECT_THAT(build().records.DAC.DAC_Data_Type, ElementsAre(0, 3, 9, 1, 1, 2, 2, 9));
}

TEST_F(BuildRecords, MeasuringChannels) {
    scrambleStation();
    for (const int kind : {0, 1, 2}) {
        const Sensor_Record sensor = assignSensor(57 + kind, kind);
        RecordImage expected = channelRecord(57 + kind, sensor);
        send(expected, sensor, measuringSpans);
        EXPECT_TRUE(contentIs(build().records.Kanal[57 + kind], expected)) << kind;
    }
}

TEST_F(BuildRecords, RadiationSensorTakesItsOwnSensitivity) {
    Sensor_Record& sensor = assignSensor(3, ChannelKind::Analog);
    // The sensor is held by reference, so the new type reaches the record that build() reads.
    sensor.Sensor_Type = 19;
    RecordImage expected = channelRecord(3, sensor);
    send(expected, sensor, measuringSpans);
    EXPECT_TRUE(contentIs(build().records.Kanal[3], expected));

    station.Kanal_EMK[3] = 8;
    // A sensitivity of 8 on the channel replaces the sensor's own scaling: the factor at 200
    // becomes 1000 / 8 = 125 and the offset at 208 becomes 0.
    EXPECT_TRUE(contentIs(build().records.Kanal[3], expected.doubles(572, 8).doubles(200, 125).doubles(208, 0)));
}

TEST_F(BuildRecords, BusAndSerialChannels) {
    scrambleStation();
    // These two occupy the first entry of each bus. Channels 10 and 11 therefore land in the
    // second one, and a mix-up of channel number and bus position would show.
    assignSensor(0, ChannelKind::Modbus);
    assignSensor(1, ChannelKind::Sdi12);
    const Sensor_Record modbus = assignSensor(10, ChannelKind::Modbus);
    const Sensor_Record sdi = assignSensor(11, ChannelKind::Sdi12);
    const Sensor_Record serial = assignSensor(12, ChannelKind::Serial);
    station.Kanal_Interface[10] = 7;
    station.Kanal_Modbus_IP[10] = " 10.1.2.3 ";
    station.Kanal_Bus_Address[10] = 17;
    station.Kanal_Modbus_Port[10] = 1502;
    station.Kanal_Bus_Address[11] = 'b';
    station.Kanal_Interface[12] = 3;
    const Cfg_Image records = build().records;

    // The 1 at 320 is the position on the bus, counted from 0. The bus entry repeats it in its
    // last four bytes, which ties the two together.
    EXPECT_TRUE(contentIs(records.Kanal[10], channelRecord(10, modbus).ints(312, 7).ints(320, 1)));
    RecordImage modbusEntry(60);
    modbusEntry.ints(0, 1).ints(4, 7).put(8, "10.1.2.3").ints(24, 17).ints(28, 1502).ints(56, 1);
    send(modbusEntry, modbus, modbusSpans);
    EXPECT_TRUE(bytesEqual(bytesOf(records.MB1).sliced(60, 60), modbusEntry));

    EXPECT_TRUE(contentIs(records.Kanal[11], channelRecord(11, sdi).ints(320, 1).ints(340, sdi.Sensor_SDI_Data_Type)));
    RecordImage sdiEntry(36);
    send(sdiEntry.ints(0, 1).put(4, "b").ints(32, 1), sdi, sdiSpans);
    EXPECT_TRUE(bytesEqual(bytesOf(records.SDI1).sliced(36, 36), sdiEntry));

    RecordImage serialRecord = channelRecord(12, serial);
    send(serialRecord.ints(312, 3), serial, {{320, 380}});
    EXPECT_TRUE(contentIs(records.Kanal[12], serialRecord));
}

TEST_F(BuildRecords, FullBusStopsTheTransfer) {
    struct Bus {
        int kind, capacity, firstRecord, perRecord, entrySize;
    };
    // The Modbus capacity is three records of 17 entries plus the 7 that share the fourth with the
    // relays, 58 in all. SDI-12 has two records of 28, which makes 56.
    for (const Bus bus : {Bus{ChannelKind::Modbus, 58, 8320, 17, 60}, Bus{ChannelKind::Sdi12, 56, 12416, 28, 36}}) {
        station = stationNamed("Pier");
        station.Kanal_Interface.fill(2);
        Sensor_Library.clear();
        for (int slot = 0; slot < bus.capacity; ++slot)
            assignSensor(slot, bus.kind);
        const BuiltConfiguration full = build();
        EXPECT_FALSE(full.missing);
        for (int index = 0; index < bus.capacity; ++index) {
            // Modbus index 20, for example, is entry 3 of the second record: 8320 + 1024 + 180 =
            // 9524, and its index stands in the last four bytes, at 9580.
            const int entry =
                bus.firstRecord + 1024 * (index / bus.perRecord) + bus.entrySize * (index % bus.perRecord);
            EXPECT_EQ(recordFrom<Int32>(bytesOf(full.records).sliced(entry + bus.entrySize - 4)), index);
            EXPECT_EQ(full.records.Kanal[index].Value_Index, index);
        }

        const Sensor_Record extra = assignSensor(59, bus.kind);
        const BuiltConfiguration overfull = build();
        EXPECT_TRUE(overfull.missing);
        // The channel beyond the capacity still gets its general record, but no position on the
        // bus.
        EXPECT_TRUE(contentIs(overfull.records.Kanal[59], channelRecord(59, extra)));
        // 14464 is where the second SDI-12 record ends, 12416 + 2 * 1024. The extra sensor must
        // not change a byte of the buses or of anything before them.
        EXPECT_TRUE(bytesEqual(bytesOf(overfull.records).first(14464), bytesOf(full.records).first(14464)));
    }
    EXPECT_THAT(user.takeMessages(), ElementsAre());
}

TEST_F(BuildRecords, VirtualChannel) {
    scrambleStation();
    Sensor_Record& sensor = assignSensor(2, ChannelKind::Virtual);
    station.Kanal_Description[2] = " QNH";
    station.Kanal_Unit[2] = "K";
    station.Kanal_Formula[2].Formula_Text = " #0 + #1";
    for (const int code : {8, 28, 0}) {
        sensor.Sensor_Formula_Code = code;
        // Built anew in each round, because the code has changed in the sensor and the image is
        // altered below.
        RecordImage expected = channelRecord(2, sensor);
        expected.terminated(40, "QNH").terminated(96, "K").ints(440, code).put(444, "#0 + #1");
        // The source offsets are those of slot 2: 8 bytes into an array of 4-byte fields and 384
        // bytes into the formulas, which take 192 bytes each.
        send(expected, station, {{108, 11704 + 8}, choices(380, 11944 + 384, 5), {400, 11944 + 384 + 20, 40}});
        if (code == 28)
            send(expected, station, {{380, 11944 + 384}});
        if (code == 0)
            send(expected, station, {{592, 6424 + 8}, {104, 6904 + 8}});
        EXPECT_TRUE(contentIs(build().records.Kanal[2], expected)) << code;
    }
}

TEST_F(BuildRecords, MissingSensorIsReportedAndLeavesItsChannelFree) {
    assignSensor(0, ChannelKind::Analog);
    // The library has "Sensor 0", so the look-up tells capitals from small letters and does not
    // find this one. The single blank in the next slot counts as no sensor and is not reported.
    station.Kanal_Sensor[0] = "sensor 0";
    station.Kanal_Sensor[1] = " ";
    const auto [records, missing] = build();
    EXPECT_TRUE(missing);
    EXPECT_EQ(records.Kanal[0].Check, 0x9C2AEDE2u);
    EXPECT_EQ(user.boxes.at(0).style.icon, BoxIcon::Error);
    EXPECT_THAT(user.takeMessages(),
                ElementsAre("Es wurde zwischenzeitlich folgender Sensor in der Datenbank gelöscht:\n\nsensor 0\n"));

    folder.useEnglish();
    // Computing the CRC looks up the sensors as well and so gives the same report. The number
    // itself does not matter here.
    std::ignore = Cfg_Get_Records_CRC(station);
    EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("database:\nsensor 0")));
}

TEST_F(BuildRecords, OnlyActiveRowsWithAKnownRelayAreSent) {
    auto relay = randomRecord<Aktor_Record>(random);
    relay.Aktor_Name = "Horn";
    store(relay);
    station.Relay_Rows[0].Relay_Name = "Horn";
    // Row 0 names a known relay but is not active, and row 1 is active but its relay is unknown.
    // Neither is sent, and neither stops the transfer.
    station.Relay_Rows[1].Relay_Name = "Unknown";
    station.Relay_Rows[1].Relay_Active = 1;
    station.Relay_Rows[9] = randomRecord<RelayRow>(random);
    station.Relay_Rows[9].Relay_Name = "Horn";
    station.Relay_Rows[9].Relay_IP = " 10.0.0.9";

    RecordImage expected = emptyModbusRecord(7);
    // Row 9 starts at 420 + 9 * 60 = 960. Its random active flag goes out as a plain 1, and the
    // address keeps its leading blank.
    expected.ints(960, 1).put(968, " 10.0.0.9");
    send(expected, station.Relay_Rows[9], {{964, 36}, {984, 56}, {1012, 60, 8}});
    send(expected, relay, {{988, 200, 8}, {996, 212, 12}, {1008, 208}});
    const auto [records, missing] = build();
    EXPECT_FALSE(missing);
    EXPECT_TRUE(contentIs(records.MB4, expected));
    EXPECT_TRUE(bytesEqual(bytesOf(records.NB).first(360),
                           RecordImage(360).padded(0, 320).put(288, "Horn").ints(356, relay.Aktor_Factory)));
}

TEST_F(BuildRecords, RelayThatCannotBeReadStopsTheTransfer) {
    station.Relay_Rows[0].Relay_Active = 1;
    station.Relay_Rows[0].Relay_Name = "Horn";
    // With the files closed nobody can tell whether the relay exists. That stops the transfer,
    // whereas a relay known to be absent is merely skipped.
    TRM_Close_Files();
    EXPECT_TRUE(build().missing);
}

TEST_F(BuildRecords, AnyStationGivesIntactRecords) {
    for (int round = 0; round < 30; ++round) {
        station = randomRecord<Station_Record>(random);
        station.Modbus_Server_On = round % 10 == 0;
        // The lowest 32-bit number, from which not even 1 can be subtracted without an overflow.
        station.Wind_Pairs[0].Speed = std::numeric_limits<std::int32_t>::min();
        Sensor_Library.clear();
        for (int slot = 0; slot < channelCount; ++slot) {
            auto& sensor = Sensor_Library.emplace_back(randomRecord<Sensor_Record>(random));
            // The sensor takes the random name that the station holds for this slot, so the
            // look-up has a record to find and the random sensor data gets into the build.
            sensor.Sensor_Name = station.Kanal_Sensor[slot];
            sensor.Sensor_Channel_Type = random() % 8;
        }
        EXPECT_TRUE(isIntact(Build_CFG_Records(BuildMode::SilentAboutFiles, station).records));
    }
}

} // namespace
} // namespace keldra::test
