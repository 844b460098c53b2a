/*
 * Tests the page for the COM ports, bus intervals and network settings on its own, without the
 * editor. The fixture shows `station` once; `readBack` turns the controls into a record again, and
 * `line` and `freePorts` condense the state of the ports into short texts. The tests cover the way
 * from control to field, the protocols a port offers, the settings a protocol brings along, the
 * correction of stored values, and the locks that analogue outputs and modules put on ports.
 */
#include "station/interface_pages/interface_page.h"

#include "model/codes.h"
#include "shell/program.h"
#include "support/database_test.h"
#include "support/window_driver.h"

namespace keldra::test {
namespace {

using S = Station_Record;
using testing::ElementsAre;

class InterfacePage : public ProgramTest {
protected:
    InterfacePage() {
        station.COM_Power.fill(1);
        page.showRecord(station);
    }

    S readBack() {
        // Starts from a copy, so fields that the page does not write compare equal to `station`.
        S read = station;
        page.readRecord(read);
        return read;
    }

    /// "38400 8 None 1 RS232"
    QString line(int port) const {
        QStringList texts;
        for (const char* name : {"cboBaud", "cboDataBits", "cboParitaet", "cboStopBits", "cboNorm"})
            texts << ui.text(indexed(name, port));
        return texts.join(u' ');
    }

    /// The numbers of the COM ports whose lists can be used.
    QString freePorts() const {
        QString numbers;
        for (int port = 0; port < comPortCount; ++port) {
            // The protocol list speaks for its port and the five lists below have to agree with
            // it, so a port that is locked by halves fails here.
            const bool free = ui.isEnabled(indexed("cboProtokoll", port));
            for (const char* name : {"cboBaud", "cboDataBits", "cboStopBits", "cboParitaet", "cboNorm"})
                EXPECT_EQ(ui.isEnabled(indexed(name, port)), free) << name;
            numbers += free ? QString::number(port + 1) : QString();
        }
        return numbers;
    }

    // Declared first because `page` and `ui` refer to it. `station` is built after them and can
    // therefore be shown only in the constructor's body.
    PageWindow<TCINTERFACE> window{970, 588};
    TCINTERFACE& page = window.page;
    WindowDriver ui{window};
    S station = stationNamed("Pier");
};

TEST_F(InterfacePage, EachControlReachesItsField) {
    EXPECT_TRUE(recordsEqual(readBack(), station));
    EXPECT_EQ(ui.text("txtHTTPPort"), "0080");

    const struct {
        const char* list;
        const char* text;
        // Refers into `station`, so the loop below enters the expected value in the record while
        // it operates the list.
        Int32& field;
        // For some lists this is the position, as 300 baud gives 1; for the intervals it is the
        // number itself, as "40" gives 40.
        int stored;
    } choices[] = {{"cboBaud(5)", "300", station.COM_Baud[5], 1},
                   {"cboDataBits(4)", "7", station.COM_Data_Bits[4], 0},
                   {"cboStopBits(3)", "2", station.COM_Stop_Bits[3], 1},
                   {"cboParitaet(2)", "Even", station.COM_Parity[2], 2},
                   {"cboHandshake(0)", "RTS/CTS", station.COM_Handshake[0], 1},
                   {"cboNorm(0)", "RS422", station.COM_Norm[0], 1},
                   {"cboProtokoll(1)", "Leuze_OD", station.COM_Protocol[1], 32},
                   {"cboIntervall(1)", "2", station.Bus_Interval[1], 2},
                   {"cboIntervall(5)", "40", station.Bus_Interval[5], 40},
                   {"cboIntervall(6)", "60", station.Bus_Interval[6], 60}};
    for (const auto& [list, text, field, stored] : choices) {
        ui.choose(list, text);
        field = stored;
    }
    ui.choose("cboByteOrder", 3);
    station.Modbus_Server_Byte_Order = 3;

    const auto type = [&](const char* name, const QString& text, auto& field, const auto& stored) {
        ui.type(name, text);
        field = stored;
    };
    type("ipaIPAdresse", "10.0.0.7", station.IP_Address, "10.0.0.7");
    type("ipaSubNet", "255.0.0.0", station.Subnet_Mask, "255.0.0.0");
    type("ipaGateway", "10.0.0.1", station.Gateway, "10.0.0.1");
    type("ipaDNS1", "10.0.0.2", station.DNS_1, "10.0.0.2");
    type("ipaDNS2", "10.0.0.3", station.DNS_2, "10.0.0.3");
    // The hyphen does not count, so 11 is stored.
    type("txtSNAPPort", "1-1", station.SNAP_Port, 11);
    type("txtUDPPort", "12", station.Logger_UDP_Port, 12);
    type("txtHTTPPort", "8080", station.HTTP_Port, 8080);
    type("txtModbusTCPPort", "1502", station.Modbus_TCP_Port, 1502);

    for (const char* box : {"chkEthernetPowerON", "chkModbusTCPServer", "chkPowerON(0)"})
        ui.click(box);
    station.Ethernet_Power = 0;
    station.Modbus_Server_On = 1;

    // A new record does not have the changed values yet, so the page must write them itself.
    S read = stationNamed("Pier");
    page.readRecord(read);
    EXPECT_TRUE(recordsEqual(read, station));
}

TEST_F(InterfacePage, OffersEachProtocolOnItsPorts) {
    const auto offering = [](const WindowDriver& driver, int protocol) {
        QString numbers;
        for (int port = 0; port < comPortCount; ++port) {
            // The number of a protocol is its position in the list. A port that cannot use it
            // shows "n/a" there instead of leaving the entry out, which keeps the positions the
            // same on each port.
            if (driver.find<List>(indexed("cboProtokoll", port)).texts().at(protocol) != "n/a")
                numbers += QString::number(port + 1);
        }
        return numbers;
    };
    const std::pair<std::vector<int>, const char*> offers[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 14, 20, 22, 30, 31}, "123456"},
        {{8, 13, 15, 17, 18, 19, 32}, "26"},
        {{9, 10, 16, 21, 23, 24}, "6"},
        {{27}, "12"},
        {{28}, "36"},
        {{25, 26, 29}, ""}};
    for (const auto& [protocols, ports] : offers) {
        for (const int protocol : protocols)
            EXPECT_EQ(offering(ui, protocol), ports) << protocol;
    }

    // Set before the second page is built. Protocols 23 and 24, limited to COM6 above, are then
    // offered on all six ports, hence the digits twice.
    ModbusRtuOnRs232 = true;
    PageWindow<TCINTERFACE> withModbus{970, 588};
    EXPECT_EQ(offering(WindowDriver(withModbus), 23) + offering(WindowDriver(withModbus), 24), "123456123456");
}

TEST_F(InterfacePage, ClosingAProtocolListGivesThePortThatProtocolsSettings) {
    // A protocol that its port does not offer, such as 9 or 25 on COM1, leads to the settings of
    // protocol 0.
    const struct {
        int port;
        std::vector<int> protocols;
        const char* line;
    } defaults[] = {{0, {0, 9, 25}, "38400 8 None 1 RS232"},
                    {0, {1}, "4800 8 None 1 RS422"},
                    {3, {2, 11, 14, 31}, "9600 8 None 1 RS422"},
                    {4, {3, 30}, "9600 7 Even 1 RS422"},
                    {2, {4, 5, 12}, "1200 8 None 1 RS232"},
                    {2, {6, 7}, "19200 8 None 1 RS232"},
                    {1, {8, 13}, "1200 7 Even 1 RS485"},
                    {5, {9}, "2400 7 Even 1 RS485"},
                    {5, {10, 15, 17, 18, 19, 20}, "9600 8 None 1 RS485"},
                    {5, {16}, "4800 7 Even 1 RS485"},
                    {5, {21}, "9600 8 None 1 ---"},
                    {1, {22}, "19200 8 None 1 RS422"},
                    {5, {22, 23, 28}, "19200 8 None 1 RS485"},
                    {5, {24}, "19200 8 Even 1 RS485"},
                    {1, {27}, "115200 8 None 1 RS232"},
                    {1, {32}, "150 7 Odd 2 RS422"}};
    // The starting values, 150 7 Odd 2 RS422, differ from the usual settings and so show what a
    // protocol sets. Protocol 32 leaves all five alone. Protocol 21 leaves only the RS422, which
    // COM6 does not have and shows as "---".
    station.COM_Baud = station.COM_Data_Bits = {};
    station.COM_Parity = station.COM_Stop_Bits = station.COM_Norm = {1, 1, 1, 1, 1, 1};
    for (const auto& [port, protocols, expected] : defaults) {
        for (const int protocol : protocols) {
            page.showRecord(station);
            ui.choose(indexed("cboProtokoll", port), protocol);
            EXPECT_EQ(line(port), expected) << protocol;
        }
    }

    // Closing the list is enough, even if nothing new is chosen: the port gives up its starting
    // values for the settings of protocol 0.
    ui.dropDownAndCancel("cboProtokoll(0)");
    EXPECT_EQ(line(0), "38400 8 None 1 RS232");
    // The modem cannot stay on COM3 and falls back to 0. The 32 on COM2 is left from the last
    // round of the loop.
    ui.choose("cboProtokoll(2)", Protocol::MobileModem);
    EXPECT_THAT(page.protocols(), ElementsAre(0, 32, 0, 0, 0, 0));
}

TEST_F(InterfacePage, OnlyAModemGetsTheTwoHighestRatesOnCom1AndCom2) {
    for (const int port : {0, 1}) {
        const QString baud = indexed("cboBaud", port);
        page.showRecord(station);
        ui.choose(indexed("cboProtokoll", port), "Mobile modem PPP");
        ui.choose(baud, "460800");
        const S modem = readBack();
        // Choosing the modem also switches RTS/CTS on, but for its own port only.
        EXPECT_EQ(modem.COM_Handshake[port], 1);
        EXPECT_EQ(modem.COM_Handshake[1 - port], 0);

        ui.choose(indexed("cboProtokoll", port), "NMEA");
        // Without a modem the list ends after positions 0 to 10, so 11 and 12 are gone.
        EXPECT_EQ(ui.find<List>(baud).count(), 11);
        // The stored 12 can be selected only if the list has been lengthened for the modem first,
        // so the page must deal with the protocol before the rate.
        page.showRecord(modem);
        EXPECT_EQ(readBack().COM_Baud[port], 12);
    }
    ui.choose("cboProtokoll(1)", "Leuze_OD");
    // 460800 is no longer in the list and protocol 32 brings no rate of its own, so the highest
    // one that remains is taken.
    EXPECT_EQ(ui.text("cboBaud(1)"), "115200");
}

TEST_F(InterfacePage, CorrectsStoredValuesThatItCannotOffer) {
    station.COM_Norm = {2, 2, 2, 1, 1, 1};
    // 28 is not offered on COM1, 27 not on COM3 and 25 nowhere, so these become 0. 33 lies behind
    // the end of the list and becomes -1. 1 and 24 suit their ports and stay.
    station.COM_Protocol = {28, 33, 27, 1, 25, 24};
    // Position 11 exists only with a modem, which this port does not have, so it reads back as -1.
    station.COM_Baud[0] = 11;
    // Neither list offers a 7, yet they fall back to different values: 1 for the bus and 10 for
    // SDI.
    station.Bus_Interval[0] = station.SDI_Interval = 7;
    station.DNS_1 = "1.2.3\u00FF\u00FF";
    page.showRecord(station);

    const S read = readBack();
    EXPECT_THAT(read.COM_Norm, ElementsAre(0, 2, 2, 1, 0, 2));
    EXPECT_THAT(read.COM_Protocol, ElementsAre(0, -1, 0, 1, 0, 24));
    EXPECT_EQ(read.COM_Baud[0], -1);
    EXPECT_EQ(read.Bus_Interval[0], 1);
    EXPECT_EQ(read.SDI_Interval, 10);
    EXPECT_EQ(read.DNS_1.text(), "0.0.0.0");
}

TEST_F(InterfacePage, AnyStationReadsBackUnchangedTheSecondTime) {
    std::mt19937 random(1);
    for (int round = 0; round < 10; ++round) {
        station = randomRecord<S>(random);
        page.showRecord(station);
        // The first reading may correct random values. After that nothing may be left to correct,
        // so the second must give the same record.
        station = readBack();
        page.showRecord(station);
        EXPECT_TRUE(recordsEqual(readBack(), station));
    }
}

TEST_F(InterfacePage, AnalogueOutputsPresetAndLockTheirPorts) {
    station.COM_Protocol = {1, 1, 1, 1, 1, 1};
    // Cleared so that the settings seen below can only come from the preset.
    station.COM_Baud = station.COM_Data_Bits = {};
    page.showRecord(station);

    // This mode puts 28 on COM3, sets COM4 to COM6 to 0 and locks these four. COM1 and COM2 keep
    // their protocol and stay free.
    page.Set_DAC_Enable(true, DacMode::Standard);
    EXPECT_THAT(page.protocols(), ElementsAre(1, 1, 28, 0, 0, 0));
    EXPECT_EQ(line(4), "38400 8 None 1 RS232");
    EXPECT_EQ(freePorts(), "12");

    // The 28 moves to COM6, so COM3 goes back to 0, and COM3 to COM5 are free again.
    page.Set_DAC_Enable(true, DacMode::Com6);
    EXPECT_THAT(page.protocols(), ElementsAre(1, 1, 0, 0, 0, 28));
    EXPECT_EQ(line(5), "38400 8 None 1 ---");
    EXPECT_EQ(freePorts(), "12345");

    page.Set_DAC_Enable(false, DacMode::Com6);
    EXPECT_THAT(page.protocols(), ElementsAre(1, 1, 0, 0, 0, 0));
    EXPECT_EQ(freePorts(), "123456");
}

TEST_F(InterfacePage, ModulesKeepCom6LockedForTheirStationOnly) {
    station.Module_Count = 2;
    page.showRecord(station);
    // Without outputs COM6 would be free, but the modules still hold it.
    page.Set_DAC_Enable(false, DacMode::Standard);
    EXPECT_EQ(freePorts(), "12345");

    // The lock belongs to the station shown and must not pass to the next one.
    page.showRecord(stationNamed("Mast"));
    EXPECT_EQ(freePorts(), "123456");
}

TEST_F(InterfacePage, IsTidyInBothLanguages) {
    EXPECT_EQ(ui.text("frCOM(1)"), " COM2     RS232 / RS485 / RS422 ");
    EXPECT_EQ(ui.text("frCOM(5)"), " COM6     RS232 / RS485 ");
    station.COM_Protocol[1] = Protocol::NimboSdi12;
    page.showRecord(station);
    ui.inspect();
    // Comes before the second page is built, which then takes its texts in English.
    folder.useEnglish();
    PageWindow<TCINTERFACE> english{970, 588};
    english.page.showRecord(station);
    WindowDriver(english).inspect();
}

} // namespace
} // namespace keldra::test
