/*
 * Builds a small copy of the /dev and /sys trees in a temporary folder and points the program's
 * device search at it. The files carry just enough for the search to tell ports with a chip from
 * those without, and to find an adapter's product name.
 */
#include "support/fake_serial_devices.h"

#include "link/port_list.h"
#include "model/station_record.h"
#include "platform/files.h"
#include "platform/serial_devices.h"

#include <QDir>
#include <gtest/gtest.h>

namespace keldra::test {

FakeSerialDevices::FakeSerialDevices() {
    setDeviceRoot(root_.path());
}

FakeSerialDevices::~FakeSerialDevices() {
    setDeviceRoot({});
    // The port list and the default port number are global and may stem from the faked devices, so
    // they are reset too.
    g_Port_List.clear();
    newStationPortNumber = fallbackPortNumber;
}

void FakeSerialDevices::addUart(const QString& node, bool hasChip) const {
    write("dev/" + node, "");
    write("sys/class/tty/" + node + "/type", hasChip ? "4" : "0");
}

void FakeSerialDevices::plugIn(const QString& node, const QString& product) const {
    const QString hub = "sys/devices/usb1/";
    const QString adapter = hub + "adapter-" + node;
    const QString tty = "sys/class/tty/" + node;
    write(hub + "idVendor", "0001");
    write(hub + "product", "Hub");
    write(adapter + "/idVendor", "0002");
    // An adapter without a name has no product file at all. The hub above it has one, so a search
    // that climbs too far would answer "Hub".
    if (!product.isEmpty())
        write(adapter + "/product", product);
    write(adapter + "/interface/uevent", "");
    // Also creates the tty's folder, which must exist before the link can be put into it.
    write(tty + "/uevent", "");
    QFile::link(root_.filePath(adapter + "/interface"), root_.filePath(tty + "/device"));
    write("dev/" + node, "");
}

void FakeSerialDevices::unplug(const QString& node) const {
    EXPECT_TRUE(QFile::remove(path(node)));
}

void FakeSerialDevices::write(const QString& file, const QString& line) const {
    QDir(root_.path()).mkpath(QFileInfo(file).path());
    EXPECT_TRUE(replaceFile(root_.filePath(file), line.toUtf8() + '\n'));
}

} // namespace keldra::test
