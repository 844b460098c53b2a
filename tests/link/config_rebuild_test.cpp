#include "config_offsets.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;

class RebuildStation : public ConfigurationTest {
protected:
    RebuildResult rebuild() { return Rebuild_STAT_SEN(station, records, identity, status); }

    /// Makes the slot's record one of that kind, its numbers all different.
    Kanal_Record& receiveChannel(int slot, int kind) {
        Kanal_Record& record = records.Kanal[slot] = randomRecord<Kanal_Record>(random);
        record.Sensor_Name = "\tSensor " + QString::number(slot);
        record.Description = " Luftdruck\r\n";
        record.Short_Name = " Druck";
        record.Unit = "hPa\xC3\xBF";
        record.Channel_Type = kind;
        return record;
    }

    /// The station as it is now, with what the slot takes from its record whatever the kind.
    RecordImage stationWithChannel(int n) const {
        const QByteArray name = "Sensor " + QByteArray::number(n);
        RecordImage image = imageOf(station);
        image.padded(2584 + 32 * n, 32, name).padded(4504 + 16 * n, 16, "Druck");
        image.padded(9304 + 32 * n, 32, name).padded(11224 + 8 * n, 8, "hPa");
        receive(image, records.Kanal[n], slotSpans(n));
        receive(image, records.Kanal[n], {{572, 23464 + 8 * n, 8}, {104, 6904 + 4 * n}, {592, 6424 + 4 * n}});
        receive(image, records.Kanal[n], {{112, 9064 + 4 * n}, {108, 11704 + 4 * n}, {316, 8344 + 4 * n}});
        return image;
    }

    RecordImage sensorOfChannel(int n) const {
        RecordImage image = imageOf(sensorNamed("Sensor " + QString::number(n)));
        image.padded(56, 32, "Luftdruck").padded(88, 16, "Druck").padded(104, 8, "hPa");
        receive(image, records.Kanal[n], sensorSpans);
        return image;
    }

    void expectChannel(int slot, const RecordImage& expectedStation, const RecordImage& expectedSensor) {
        EXPECT_TRUE(rebuild().created);
        EXPECT_TRUE(bytesEqual(bytesOf(station), expectedStation));
        EXPECT_TRUE(bytesEqual(bytesOf(Read_Record_Sensor("Sensor " + QString::number(slot)).value()), expectedSensor));
    }

    void SetUp() override { rebuild(); }

    Cfg_Image records = build().records;
    Ident_Record identity;
    Station_Status_Record status;
};

TEST_F(RebuildStation, StationRecordFromAMediumAndFromALogger) {
    station = randomRecord<Station_Record>(random);
    SR_Record& sr = records.SR = randomRecord<SR_Record>(random);
    sr.Name = "\t Pier 4\n";
    sr.Config_Time = 216'000;
    sr.Average_Minutes = 6;
    sr.COM_Baud_Rate = {150, 9600, 115'200, 230'400, 460'800, 14'400};
    sr.IP_Address = " 10.0.0.2";
    sr.Subnet_Mask.assign("255.255.255.1289");
    sr.Gateway = "";
    sr.DNS_1 = "1.2.3";
    sr.DNS_2 = " 9.9.9.9\t";
    sr.NTP_Server = " time.example";
    sr.reserved_836 = " as is ";

    RecordImage expected = imageOf(station);
    receive(expected, sr, stationSpans);
    expected.padded(0, 32, "Pier 4").ints(36, sr.Station_Number).doubles(48, 25'571.5).padded(56, 64).ints(624, 4);
    expected.ints(712, 0).ints(716, 6).ints(720, 10).ints(724, 11).ints(728, 12);
    expected.padded(880, 16, "10.0.0.2").put(896, "255.255.255.1289").padded(912, 16);
    expected.terminated(944, "0.0.0.0").terminated(960, "9.9.9.9").padded(1012, 64, " time.example");
    expected.terminated(1324, " as is ");
    rebuild();
    EXPECT_TRUE(bytesEqual(bytesOf(station).first(1504), QByteArrayView(expected).first(1504)));

    identity = randomRecord<Ident_Record>(random);
    identity.Serial_Number = " 4711";
    status = recordFrom<Station_Status_Record>(RecordImage(364, ' ').ints(0, 0).put(21, "00:11").put(80, "V2.300"));
    expected.padded(56, 12, "4711").padded(68, 20, "00:11").padded(88, 32, "V2.300");
    const Spans identityWords{{112, 152}, {120, 136}, {116, 132}, {108, 148}, {36, 156, 12}, {48, 416}};
    receive(expected, identity, identityWords);
    rebuild();
    EXPECT_TRUE(bytesEqual(bytesOf(station).first(1504), QByteArrayView(expected).first(1504)));

    // A status answer that came short is filled with blanks: it names no MAC address, but it is a logger's
    identity = randomRecord<Ident_Record>(random);
    identity.Serial_Number = "";
    status = recordFilledWith<Station_Status_Record>(' ');
    receive(expected.padded(56, 64), identity, identityWords);
    rebuild();
    EXPECT_TRUE(bytesEqual(bytesOf(station).first(1504), QByteArrayView(expected).first(1504)));
}

TEST_F(RebuildStation, UnknownAveragingIntervalKeepsTheChoice) {
    records.SR.Average_Minutes = 7;
    rebuild();
    EXPECT_EQ(station.Average_Time, 5);
}

TEST_F(RebuildStation, Protocol29OnCom6BecomesTheNextBaudRate) {
    records.SR.COM_Protocol.fill(29);
    for (const auto& [rate, index] : {std::pair{9600, 7}, {460'800, 12}}) {
        records.SR.COM_Baud_Rate.back() = rate;
        rebuild();
        EXPECT_THAT(station.COM_Baud, ElementsAre(8, 8, 8, 8, 8, index));
        EXPECT_THAT(station.COM_Protocol, ElementsAre(29, 29, 29, 29, 29, 0));
        EXPECT_THAT(station.COM_Power, testing::Each(1));
    }
}

TEST_F(RebuildStation, Blocks) {
    station = randomRecord<Station_Record>(random);
    records = randomRecord<Cfg_Image>(random);
    records.Kanal = {};
    records.PDP3.PDP3_Flag = 1;
    RecordImage expected = imageOf(station);
    receive(expected, records, blockSpans());
    rebuild();
    EXPECT_TRUE(bytesEqual(bytesOf(station).sliced(24664), QByteArrayView(expected).sliced(24664)));
}

TEST_F(RebuildStation, AnalogueOutputTypes) {
    records.DAC.DAC_Data_Type = {1, 2, 3, 4, 5, 6, 7, 8};
    rebuild();
    EXPECT_THAT(station.DAC_Block.DAC_Data_Type, ElementsAre(1, 1, 2, 2, 1, 1, 2, 2));
    records.DAC.DAC_Data_Type = {0, 9, 10, -1, 0, 0, 0, 0};
    rebuild();
    EXPECT_THAT(station.DAC_Block.DAC_Data_Type, ElementsAre(0, 3, 2, 2, 0, 0, 0, 0));
}

TEST_F(RebuildStation, FtpFolder) {
    const std::tuple<int, const char*, const char*> cases[] = {
        {3, " /data\\out/ ", "/data/out"}, {3, "/", "/"}, {0, " /a\\b/", " /a\\b/"}};
    for (const auto& [security, received, stored] : cases) {
        records.FTP.FTP_Security = security;
        records.FTP.FTP_Path = received;
        rebuild();
        EXPECT_EQ(station.FTP_Block.FTP_Path.text(), stored);
    }
}

TEST_F(RebuildStation, MqttRecordsOfOlderFirmwareAreConverted) {
    records.PDP1 = randomRecord<Pdp1Block>(random);
    records.PDP2 = randomRecord<Pdp2Block>(random);
    records.PDP3 = randomRecord<Pdp3Block>(random);
    // Offsets from the start of the first record: the older one, the current one, and whether that is UTF-8
    std::vector<std::tuple<int, int, bool>> texts{
        {4, 4, false},     {112, 136, true}, {160, 232, false}, {208, 280, true},  {304, 408, true},  {420, 556, false},
        {524, 684, false}, {628, 812, true}, {688, 860, true},  {760, 972, false}, {2016, 2784, true}};
    for (int row = 0; row < 60; ++row)
        texts.emplace_back(1024 + 16 * row, row < 32 ? 1264 + 24 * row : 2048 + 24 * (row - 32), true);
    for (int suffix = 0; suffix < 4; ++suffix)
        texts.emplace_back(1984 + 8 * suffix, 2720 + 16 * suffix, true);

    RecordImage received = imageOf(records);
    for (const auto& [from, to, isUtf8] : texts)
        received.terminated(53888 + from, "\xB0" + QByteArray::number(from));
    records = recordFrom<Cfg_Image>(received);

    RecordImage expected(3072);
    expected.put(0, bytesOf(records).sliced(53888, 3072));
    for (const auto& [from, to, isUtf8] : texts)
        expected.terminated(to, (isUtf8 ? "°" : "\xB0") + QByteArray::number(from));
    receive(expected, records.PDP1, {{108, 132}, {400, 536, 20}, {740, 956, 16}, {776, 1024, 240}});
    receive(expected, records.PDP2, {{1008, 2808}});
    expected.terminated(996).terminated(2032).terminated(2812, "Orvant").terminated(2876).ints(3064, 1);
    for (const int block : {0, 1024, 2048})
        expected.ints(block + 1020, Build_Record_Sum(QByteArrayView(expected).sliced(block, 1024)));

    rebuild();
    EXPECT_TRUE(bytesEqual(bytesOf(station).sliced(32756, 3072), expected));
}

TEST_F(RebuildStation, OlderNameThatOutgrowsItsFieldIsCutBetweenCharacters) {
    records.PDP3.PDP3_Flag = 0;
    records.PDP2 = recordFrom<Pdp2Block>(QByteArray(15, '\xE4'));
    rebuild();
    EXPECT_TRUE(bytesEqual(payloadName(station, 0).untilZero(), QByteArray("ä").repeated(11)));
}

TEST_F(RebuildStation, MeasuringChannels) {
    for (const int kind : {0, 1, 2}) {
        const int slot = 57 + kind;
        const Kanal_Record& record = receiveChannel(slot, kind);
        RecordImage sensor = sensorOfChannel(slot);
        receive(sensor, record, measuringSpans);
        expectChannel(slot, stationWithChannel(slot), sensor);
    }
}

TEST_F(RebuildStation, ModbusChannel) {
    Kanal_Record& record = receiveChannel(1, ChannelKind::Modbus);
    record.Value_Index = 57;
    Modbus_Entry& entry = records.MB4.Entries[6] = randomRecord<Modbus_Entry>(random);
    entry.IP = " 10.1.2.3";
    RecordImage expected = stationWithChannel(1), sensor = sensorOfChannel(1);
    receive(expected.terminated(7384 + 16, " 10.1.2.3"), record, {{312, 7144 + 4}});
    receive(expected, entry, {{24, 8584 + 4}, {28, 8824 + 4}});
    receive(sensor, entry, modbusSpans);
    expectChannel(1, expected, sensor);
}

TEST_F(RebuildStation, SdiChannel) {
    receiveChannel(1, ChannelKind::Sdi12).Value_Index = 28;
    SDI_Entry& entry = records.SDI2.Entries[0] = randomRecord<SDI_Entry>(random);
    entry.Address = "ä";
    RecordImage sensor = sensorOfChannel(1);
    receive(sensor, entry, sdiSpans);
    expectChannel(1, stationWithChannel(1).ints(8584 + 4, 0xE4), sensor);
}

TEST_F(RebuildStation, SerialChannel) {
    const Kanal_Record& record = receiveChannel(1, ChannelKind::Serial);
    RecordImage expected = stationWithChannel(1), sensor = sensorOfChannel(1);
    receive(expected, record, {{312, 7144 + 4}});
    receive(sensor, record, {{320, 380}});
    expectChannel(1, expected, sensor);
}

TEST_F(RebuildStation, VirtualChannelKeepsTheUsersDescription) {
    for (const auto& [slot, code] : {std::pair{1, 8}, {2, 28}}) {
        Kanal_Record& record = receiveChannel(slot, ChannelKind::Virtual);
        record.Formula_Code = code;
        record.Formula_Text = " #0";
        record.Unit.assign("hPa");
        const int formula = 11944 + 192 * slot;
        RecordImage expected = stationWithChannel(slot);
        expected.padded(9304 + 32 * slot, 32, "Luftdruck").padded(formula + 64, 128, " #0");
        receive(expected, record, {choices(380, formula, 5), {400, formula + 20, 44}});
        if (code == 28)
            receive(expected, record, {{380, formula}});
        expectChannel(slot, expected, sensorOfChannel(slot).ints(384, code));
    }
}

TEST_F(RebuildStation, ASharedNewSensorComesFromTheChannelThatReplacedLeastOfIt) {
    const auto receiveShared = [&](int slot, int kind, const char* name) -> Kanal_Record& {
        Kanal_Record& record = receiveChannel(slot, kind);
        record.Sensor_Name = name;
        return record;
    };
    receiveShared(0, ChannelKind::Analog, "Radiation").EMK = 12.5;
    receiveShared(1, ChannelKind::Analog, "Radiation").EMK = 0;
    records.Kanal[1].Factor = 3;
    receiveShared(20, ChannelKind::Virtual, "Formula").Unit.assign("mbar");
    receiveShared(21, ChannelKind::Virtual, "Formula").Unit.assign({"%\0Pa", 4});
    rebuild();
    EXPECT_EQ(Read_Record_Sensor("Radiation").value().Sensor_Factor, 3);
    EXPECT_TRUE(bytesEqual(Read_Record_Sensor("Formula").value().Sensor_Unit.view(), {"%\0Pa    ", 8}));
}

TEST_F(RebuildStation, EntryOutOfRangeIsNotThatOfAnEarlierChannel) {
    records.MB1.Entries[0].Address = 9;
    int slot = 0;
    for (const int index : {0, 58, -1})
        receiveChannel(slot++, ChannelKind::Modbus).Value_Index = index;
    for (const int index : {0, 56, -1})
        receiveChannel(slot++, ChannelKind::Sdi12).Value_Index = index;
    rebuild();
    EXPECT_THAT(std::vector(&station.Kanal_Bus_Address[0], &station.Kanal_Bus_Address[6]),
                ElementsAre(9, 0, 0, '0', 0, 0));
    EXPECT_EQ(station.Kanal_Modbus_IP[1].text(), "");
    EXPECT_EQ(station.Kanal_Modbus_Port[1], 0);
}

TEST_F(RebuildStation, CreatesOnlyNamedActiveSensorsAndOverwritesNone) {
    receiveChannel(0, ChannelKind::Analog).Active = 0;
    receiveChannel(1, ChannelKind::Analog).Sensor_Name = "---";
    receiveChannel(2, ChannelKind::Analog).Sensor_Name = "\n";
    EXPECT_FALSE(rebuild().created);
    EXPECT_TRUE(Read_List_Sensor().isEmpty());

    store(sensorNamed("Sensor 3"));
    receiveChannel(3, ChannelKind::Analog);
    EXPECT_TRUE(rebuild().created);
    EXPECT_TRUE(recordsEqual(Read_Record_Sensor("Sensor 3").value(), sensorNamed("Sensor 3")));
}

TEST_F(RebuildStation, Relays) {
    Relay_Entry& entry = records.MB4.Relays[9] = randomRecord<Relay_Entry>(random);
    entry.IP = " 10.0.0.9";
    records.NB.Relay_Name[9] = " Horn";
    records.NB.Relay_Factory[9] = 1;
    RecordImage row(84), relay = imageOf(aktorNamed("Horn"));
    receive(row.padded(4, 32, " Horn").put(40, " 10.0.0.9"), entry, {{0, 0}, {4, 36}, {24, 56}, {52, 60, 8}});
    receive(relay.ints(32, 1), entry, {{24, 196, 12}, {48, 208}, {36, 212, 12}});

    rebuild();
    EXPECT_TRUE(bytesEqual(bytesOf(station.Relay_Rows[9]), row));
    EXPECT_EQ(station.Relay_Rows[0].Relay_Name.text(), "");
    EXPECT_EQ(Read_List_Aktor().size(), 1);
    EXPECT_TRUE(bytesEqual(bytesOf(Read_Record_Aktor("Horn").value()), relay));
}

TEST_F(RebuildStation, GettingAndSendingAgainChangesNoCheckValue) {
    station = stationNamed("Pier");
    for (int kind = 0; kind <= ChannelKind::Virtual; ++kind)
        assignSensor(kind, kind);
    station.Kanal_Description[ChannelKind::Virtual] = "QNH";
    station.Kanal_Unit[ChannelKind::Virtual] = "mbar";
    station.COM_Baud[1] = 12;
    records = build().records;

    station = stationNamed("Another");
    rebuild();
    EXPECT_EQ(Cfg_Get_Records_CRC(station), checkValuesOf(records));

    // Nor on a computer that has only the sensors which the get created
    ASSERT_EQ(Load_All_Sensors(), StoreResult::Done);
    EXPECT_EQ(Cfg_Get_Records_CRC(station), checkValuesOf(records));
}

TEST_F(RebuildStation, AnyChannelsComeBackWithTheCheckValuesTheLoggerHolds) {
    // A unit of eight characters loses its last one on the way, and a blank before that with it; these have none.
    const auto text = [&](int longest, char lowest) {
        QString result;
        for (auto size = random() % (longest + 1); size > 0; --size)
            result += QChar(static_cast<char16_t>(lowest + random() % ('~' + 1 - lowest)));
        return result;
    };
    for (int round = 0; round < 5; ++round) {
        Sensor_Library.clear();
        station = randomRecord<Station_Record>(random);
        station.Modbus_Server_On = 0;
        for (int slot = 0; slot < channelCount; ++slot) {
            Sensor_Record& sensor = assignSensor(slot, static_cast<int>(random() % (ChannelKind::Virtual + 1)));
            sensor.Sensor_Name = QString("S%1.%2 ").arg(round).arg(slot) + text(25, ' ');
            sensor.Sensor_Unit = text(8, '!');
            if (random() % 3 == 0)
                sensor.Sensor_Type = SensorType::Radiation;
            station.Kanal_Sensor[slot] = sensor.Sensor_Name;
            station.Kanal_Short_Name[slot] = text(16, ' ');
            station.Kanal_Description[slot] = text(32, ' ');
            station.Kanal_Unit[slot] = text(8, '!');
            station.Kanal_Modbus_IP[slot] = text(15, ' ');
            station.Kanal_Formula[slot].Formula_Text = text(127, ' ');
        }
        records = build().records;
        const Record_CRC_List sent = checkValuesOf(records);

        station = stationNamed("Another");
        Sensor_Library.clear();
        rebuild();
        ASSERT_EQ(Load_All_Sensors(), StoreResult::Done);
        const Record_CRC_List again = checkValuesOf(build().records);
        for (int slot = cfg::MB.firstSlot; slot < cfg::NB.firstSlot; ++slot)
            EXPECT_EQ(again[slot], sent[slot]) << "round " << round << ", slot " << slot;
    }
}

TEST_F(RebuildStation, AnyRecordsGiveAStationThatCanBeBuilt) {
    for (int round = 0; round < 30; ++round) {
        // The first round has no terminator anywhere and the largest numbers. Only two write to the database.
        const QByteArray unterminated = QByteArray("\xFF\xFF\xFF\x7F").repeated(sizeof(Cfg_Image) / 4);
        records = round == 0 ? recordFrom<Cfg_Image>(unterminated) : randomRecord<Cfg_Image>(random);
        identity = randomRecord<Ident_Record>(random);
        status = randomRecord<Station_Status_Record>(random);
        for (Kanal_Record& record : records.Kanal) {
            record.Active = round < 2;
            record.Channel_Type = random() % 8;
            record.Value_Index = static_cast<int>(random() % 70) - 5;
        }
        if (round >= 2)
            records.NB.Relay_Name = {};
        records.SR.Modbus_Server_On = 0;
        rebuild();
        Load_All_Sensors();
        EXPECT_TRUE(isIntact(build().records));
    }
}

} // namespace
} // namespace keldra::test
