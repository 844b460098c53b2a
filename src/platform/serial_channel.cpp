/*
 * Runs a byte channel over a serial port whose first fatal error ends it for good. Errors arrive
 * by signal, and the handler turns them into a text; whether that text is empty decides the state.
 * The failed port is closed at once, but bytes already received can still be read, once.
 */
#include "platform/serial_channel.h"

#include <QSerialPort>

namespace keldra {
namespace {

class SerialChannel final : public ByteChannel {
public:
    explicit SerialChannel(const SerialSettings& settings) : port_(settings.device) {
        if (settings.baud <= 0) {
            error_ = settings.device + ": no valid baud rate";
            return;
        }
        // Connected before open(), so that a failed open leaves its reason in error_ and the
        // channel starts out broken.
        QObject::connect(&port_, &QSerialPort::errorOccurred, [this](auto error) { handle(error); });
        port_.setBaudRate(settings.baud);
        port_.setDataBits(QSerialPort::Data8);
        port_.setParity(QSerialPort::NoParity);
        port_.setStopBits(QSerialPort::OneStop);
        port_.setFlowControl(settings.rtsCts ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
        port_.setReadBufferSize(receiveBufferSize);
        if (port_.open(QIODevice::ReadWrite))
            port_.setDataTerminalReady(true);
    }

    ~SerialChannel() override {
        // port_ is declared first and so destroyed last: a signal from its closing would otherwise
        // reach strings already gone.
        port_.disconnect();
        if (!port_.isOpen())
            return;
        port_.clear(QSerialPort::Output); // closing would wait for bytes that the handshake holds back
        port_.setDataTerminalReady(false);
    }

    State state() const override { return error_.isEmpty() ? State::Open : State::Broken; }
    QString errorText() const override { return error_; }

    QByteArray read() override { return port_.isOpen() ? port_.readAll() : std::exchange(lastBytes_, {}); }

    void write(const QByteArray& bytes) override {
        if (port_.isOpen())
            port_.write(bytes);
    }

    bool allWritten() const override { return port_.isOpen() && port_.bytesToWrite() == 0; }

    bool clearToSend() override {
        if (!port_.isOpen() || port_.flowControl() != QSerialPort::HardwareControl)
            return true;
        // The query comes first: if it reports an unsupported operation, handle() clears
        // hasModemLines_ before it is read here, and the same call already answers true.
        return port_.pinoutSignals().testFlag(QSerialPort::ClearToSendSignal) || !hasModemLines_;
    }

private:
    void handle(QSerialPort::SerialPortError error) {
        if (error == QSerialPort::NoError || !error_.isEmpty())
            return;
        // Pseudo-terminals and some adapters have neither DTR nor CTS, and work all the same.
        if (error == QSerialPort::UnsupportedOperationError && port_.isOpen()) {
            hasModemLines_ = false;
            return;
        }
        // Set before the closing, so that an error raised by it returns above and the first text
        // stays.
        error_ = port_.portName() + ": " + port_.errorString();
        // An unplugged device that stays open wakes the event loop without end.
        if (port_.isOpen()) {
            // close() discards the receive buffer.
            lastBytes_ = port_.read(port_.bytesAvailable());
            port_.close();
        }
    }

    QSerialPort port_;
    QString error_;
    QByteArray lastBytes_;
    bool hasModemLines_ = true;
};

} // namespace

std::unique_ptr<ByteChannel> openSerialChannel(const SerialSettings& settings) {
    return std::make_unique<SerialChannel>(settings);
}

} // namespace keldra
