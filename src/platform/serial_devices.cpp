#include "platform/serial_devices.h"

#include "platform/fields.h"
#include "platform/files.h"

#include <QFileInfo>

namespace keldra {
namespace {

constexpr std::array families{"ttyS", "ttyUSB", "ttyACM"};
constexpr int portsPerFamily = 32;

QString deviceRoot;

QString attribute(const QString& folder, const QString& name) {
    return QString::fromUtf8(readFile(folder + u'/' + name).value_or(QByteArray())).trimmed();
}

/// The kernel makes nodes for more UARTs than there are; those without a chip have the type 0, "unknown".
bool lacksHardware(const QString& ttyFolder) {
    return attribute(ttyFolder, "type") == "0";
}

/// The nearest USB device above the tty is the adapter; those further up are hubs.
QString usbProduct(const QString& ttyFolder) {
    const QString device = QFileInfo(ttyFolder + "/device").canonicalFilePath();
    for (QString folder = device; !folder.isEmpty(); folder.truncate(folder.lastIndexOf(u'/'))) {
        if (FileExists(folder + "/idVendor"))
            return attribute(folder, "product");
    }
    return {};
}

} // namespace

QString standardSerialDevice(int portNumber) {
    if (portNumber < 1)
        return {};
    const auto family = entryAt(families, (portNumber - 1) / portsPerFamily);
    return family ? deviceRoot + "/dev/" + *family + QString::number((portNumber - 1) % portsPerFamily) : QString();
}

std::optional<QString> serialDeviceName(const QString& path) {
    const QFileInfo node(path);
    if (!node.exists() || node.isDir())
        return std::nullopt;
    const QString ttyFolder = deviceRoot + "/sys/class/tty/" + QFileInfo(node.canonicalFilePath()).fileName();
    if (lacksHardware(ttyFolder))
        return std::nullopt;
    const QString product = usbProduct(ttyFolder);
    return product.isEmpty() ? path.mid(path.startsWith(deviceRoot) ? deviceRoot.size() : 0) : product;
}

void setDeviceRoot(const QString& folder) {
    deviceRoot = folder;
}

} // namespace keldra
