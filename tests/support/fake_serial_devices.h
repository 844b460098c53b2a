#pragma once

#include <QTemporaryDir>

namespace keldra::test {

/// Hides the computer's serial devices while it lives, and shows those that the test adds. They cannot be opened as
/// ports: for that, assign a pseudo-terminal in `settings().serialPorts`.
class FakeSerialDevices {
public:
    FakeSerialDevices();
    ~FakeSerialDevices();

    /// A built-in port such as "ttyS0". The kernel also makes nodes that have no chip behind them.
    void addUart(const QString& node, bool hasChip = true) const;
    /// A USB adapter such as "ttyUSB0", behind a hub; its product name may be empty.
    void plugIn(const QString& node, const QString& product) const;
    void unplug(const QString& node) const;

    QString path(const QString& node) const { return root_.filePath("dev/" + node); }

private:
    void write(const QString& file, const QString& line) const;

    QTemporaryDir root_;
};

} // namespace keldra::test
