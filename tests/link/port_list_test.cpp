/*
 * Checks how port numbers map to device paths and how Get_Com_Ports() turns the devices present
 * into g_Port_List. That list is shared state: Init_Station() takes the default port of a new
 * station from it, and PortListWatcher refreshes it as time passes. Plugging a simulated device in
 * or out therefore shows up only after one of the two has looked again.
 */
#include "link/port_list.h"

#include "model/station_record.h"
#include "platform/serial_devices.h"
#include "shell/settings.h"
#include "support/program_test.h"

namespace keldra::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

const Port_List_Entry tcp{0, "TCP/IP Communication"};

int portOfANewStation() {
    Station_Record station;
    Init_Station(station);
    return station.Port_Number;
}

using PortList = ProgramTest;

TEST_F(PortList, NumbersNameDevicesUnlessTheSettingsAssignOthers) {
    // The expected paths begin at the real /dev, so the device root of the fixture is cleared.
    setDeviceRoot({});
    settings().serialPorts = {{7, "/dev/pts/3"}, {200, "/dev/rfcomm0"}};
    // Blocks of 32 numbers belong to ttyS, ttyUSB and ttyACM, counted from 0 within the block: 64
    // is 64 - 33 = ttyUSB31. An assignment replaces the built-in device, as 7 shows, and numbers
    // outside the blocks have a path only if one is assigned.
    const std::pair<int, QString> cases[] = {{1, "/dev/ttyS0"},
                                             {32, "/dev/ttyS31"},
                                             {33, "/dev/ttyUSB0"},
                                             {64, "/dev/ttyUSB31"},
                                             {65, "/dev/ttyACM0"},
                                             {96, "/dev/ttyACM31"},
                                             {7, "/dev/pts/3"},
                                             {200, "/dev/rfcomm0"},
                                             {97, ""},
                                             {0, ""},
                                             {-1, ""}};
    for (const auto& [port, path] : cases)
        EXPECT_EQ(serialDevicePath(port), path) << port;
}

TEST_F(PortList, ListsRealDevicesByNumberBehindTcp) {
    Get_Com_Ports();
    EXPECT_THAT(g_Port_List, ElementsAre(tcp));

    serialDevices.plugIn("ttyACM0", "");
    // The entry for this adapter is cut after 40 characters, number included.
    serialDevices.plugIn("ttyUSB1", "A very talkative adapter with a long product name");
    // The port number in brackets is removed, since it would contradict the COM33 in front of it.
    serialDevices.plugIn("ttyUSB0", "USB Serial Port (COM3)");
    serialDevices.addUart("ttyS9");
    serialDevices.addUart("ttyS1");
    // Not listed below: the device node exists, but no real UART is behind it.
    serialDevices.addUart("ttyS2", false);
    Get_Com_Ports();
    EXPECT_THAT(g_Port_List, ElementsAre(tcp, FieldsAre(2, "COM2  /dev/ttyS1"), FieldsAre(10, "COM10  /dev/ttyS9"),
                                         FieldsAre(33, "COM33  USB Serial Port"),
                                         FieldsAre(34, "COM34  A very talkative adapter with a l"),
                                         FieldsAre(65, "COM65  /dev/ttyACM0")));
}

TEST_F(PortList, AnAssignedNumberIsListedWhileItsOwnDeviceExists) {
    serialDevices.addUart("ttyS0");
    serialDevices.plugIn("ttyUSB0", "Adapter");
    ASSERT_TRUE(QFile::link(serialDevices.path("ttyUSB0"), folder.path("by-id")));
    // Number 1 now means the missing path, so ttyS0 is not listed although it exists. Number 7
    // leads through a link to ttyUSB0 and shows its description, and that adapter keeps its own
    // entry 33 as well.
    settings().serialPorts = {{1, folder.path("missing")}, {7, folder.path("by-id")}, {256, "/dev/null"}};
    Get_Com_Ports();
    EXPECT_THAT(g_Port_List, ElementsAre(tcp, FieldsAre(7, "COM7  Adapter"), FieldsAre(33, "COM33  Adapter"),
                                         FieldsAre(256, "COM256  /dev/null")));
}

TEST_F(PortList, TheFirstServicePortIsTheDefault) {
    serialDevices.plugIn("ttyUSB0", "Blue Cable 2");
    serialDevices.plugIn("ttyACM0", "The KELDRA Serial Service Port II");
    // Both adapters are plugged in already, but the list has not been read yet, so the default is
    // still 1.
    EXPECT_EQ(portOfANewStation(), 1);

    Get_Com_Ports();
    EXPECT_EQ(g_Port_List.back().Name, "COM65  ORVANT Service Port");
    EXPECT_EQ(portOfANewStation(), 65);

    // The setting needs to match only part of the description, here "Blue Cable 2".
    folder.write("keldra.conf", "ServiceAdapterName=Blue Cable");
    loadSettings();
    Get_Com_Ports();
    EXPECT_EQ(portOfANewStation(), 33);

    serialDevices.unplug("ttyUSB0");
    serialDevices.unplug("ttyACM0");
    Get_Com_Ports();
    EXPECT_EQ(portOfANewStation(), 1);
}

TEST_F(PortList, TheWatcherReportsEachChangeOnce) {
    std::vector<std::size_t> sizes;
    // The condition is never met, so this waits the full five seconds and gives the watcher time
    // to look.
    const auto letTimePass = [&] { clock.waitUntil([] { return false; }, 5s); };
    serialDevices.addUart("ttyS0");
    {
        const PortListWatcher watcher([&] { sizes.push_back(g_Port_List.size()); });
        letTimePass();
        serialDevices.plugIn("ttyUSB0", "Adapter");
        // The shared list is up to date before the watcher looks, yet the change must still be
        // reported.
        Get_Com_Ports(); // another window looks first
        letTimePass();
        serialDevices.unplug("ttyUSB0");
        letTimePass();
    }
    serialDevices.unplug("ttyS0");
    letTimePass();
    // Three entries after plugging in, two after unplugging. The devices present at the start
    // cause no report, and neither does the change made after the watcher is gone.
    EXPECT_THAT(sizes, ElementsAre(3, 2));
}

} // namespace
} // namespace keldra::test
