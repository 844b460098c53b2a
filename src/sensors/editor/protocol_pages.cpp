/*
 * Provides the sensor editor's pages for Modbus, SDI-12 and serial sensors. Each page stacks
 * captioned controls through `RowsPage` and binds them to fields of the sensor record, mostly in a
 * way that can be locked. The serial page also refills its list of values whenever another
 * protocol is shown or chosen. The page classes stay private to this code: callers get them as
 * `InputPage` from the three functions at the end.
 */
#include "sensors/editor/protocol_pages.h"

#include "model/codes.h"
#include "model/vocabulary.h"

namespace keldra {
namespace {

using S = Sensor_Record;

/// The last row of `C_Berechnung` that Modbus sensors have, and the only one that SDI-12 sensors lack.
constexpr int percentProcessing = 2;

/// One captioned control below the other.
class RowsPage : public InputPage {
protected:
    using InputPage::InputPage;

    // Rows take their place from the order of the calls: the first is at y 9, the second at 36,
    // the third at 63. A row inserted in between moves all later ones down.
    template <typename C>
    C& addRow(const QString& key, const QString& german, C& control, int width) {
        const int y = 9 + 27 * rows_++;
        label(key, german).at(44, y, 123, 21);
        return control.at(171, y, width, 21);
    }

    List& listRow(const QString& key, const QString& german, const QString& name) {
        return addRow(key, german, list(name), 327);
    }

    Edit& numberRow(const QString& key, const QString& german, const QString& name, int digits) {
        return addRow(key, german, edit(name).digitsOnly().maxTyped(digits), 79);
    }

private:
    int rows_ = 0;
};

void fillTimeouts(List& timeouts) {
    constexpr int stepMilliseconds = 250;
    constexpr int namedSteps = 20;
    QStringList texts;
    std::vector<int> steps;
    // Each code counts steps of 250 ms: 4 reads "1000" and 20 reads "5000". Code 21 gets a blank
    // text, so a record that holds it still finds its entry.
    for (int step = 1; step <= namedSteps + 1; ++step) {
        texts << (step <= namedSteps ? QString::number(step * stepMilliseconds) : QString());
        steps.push_back(step);
    }
    timeouts.setItems(texts, std::move(steps));
}

class TCSMODBUS final : public RowsPage {
public:
    explicit TCSMODBUS(Form& host) : RowsPage(host, "TCSMODBUS") {
        bindLockable(numberRow("Label1_M", "Register:", "TXTREGISTER", 5), &S::Sensor_MB_Register);
        bindLockable(listRow("Label2_M", "Datentyp:", "CBODATENTYP"), &S::Sensor_MB_Data_Type)
            .items({"Integer (16 Bit) signed", "Word (16 Bit)  unsigned", "Long Integer (32 Bit) signed",
                    "DoubleWord (32 Bit) unsigned", "Real 4 Byte  abcd    a=MSB  ",
                    "Real 4 byte  dcba    a=MSB  -  byte and word swap", "Real 4 Byte  badc    a=MSB  -  byte swap",
                    "Real 4 Byte  cdab    a=MSB  -  word swap"});
        bindLockable(listRow("Label3_M", "Endian:", "CBOENDIAN"), &S::Sensor_MB_Endian)
            .items({"Little Endian", "Big Endian", "Mixed Endian", "NA  --- ( Real only)"});
        // Pairs each text with its Modbus function code, so "Read Holding Registers" is 3 and not
        // its position 2.
        bindLockable(listRow("Label4_M", "Modbus Befehl:", "CBOBEFEHL"), &S::Sensor_MB_Function)
            .setItems({"(0x01) n/a", "(0x02) Read Discrete Inputs   ", "(0x03) Read Holding Registers ",
                       "(0x04) Read Input Registers "},
                      {1, 2, 3, 4});
        bindLockable(listRow("Label5_M", "Verarbeitung:", "CBOVERARBEITUNG"), &S::Sensor_Bus_Processing)
            .items(C_Berechnung.first(percentProcessing + 1));
        bindLockable(numberRow("Label6_M", "Divisor", "TXTDIVISOR", 5), &S::Sensor_MB_Divisor);
        // The time-out stays open to change on a factory definition.
        fillTimeouts(bind(addRow("Label7_M", "Timeout (ms):", list("CBOTIMEOUT"), 79), &S::Sensor_MB_Timeout));
    }
};

class TCSSDI final : public RowsPage {
public:
    explicit TCSSDI(Form& host) : RowsPage(host, "TCSSDI") {
        // Works on a copy, as `TCSMODBUS` uses the same texts. Rows behind the removed one move up
        // by one, so a stored 2 means percent for a Modbus sensor but the following row for an
        // SDI-12 sensor, although both share `Sensor_Bus_Processing`.
        QStringList processings = C_Berechnung;
        processings.removeAt(percentProcessing);
        bindLockable(listRow("Label1_S", "Datentyp:", "CBODATENTYP").items(C_SDIDatenTyp), &S::Sensor_SDI_Data_Type);
        bindLockable(numberRow("Label2_S", "Messwert-Position:", "TXTMESSWERTPOS", 2), &S::Sensor_SDI_Value_Position);
        bindLockable(numberRow("Label3_S", "Minimum-Position:", "TXTMINPOS", 2), &S::Sensor_SDI_Min_Position);
        bindLockable(numberRow("Label4_S", "Maximum-Position", "TXTMAXPOS", 2), &S::Sensor_SDI_Max_Position);
        bindLockable(listRow("Label5_S", "Verarbeitung:", "CBOVERARBEITUNG").items(processings),
                     &S::Sensor_Bus_Processing);
    }
};

// Keeps every row of `C_Protokoll`, so that an index in the list is still the protocol's number.
// Protocols that a sensor can't use are only renamed.
QStringList sensorProtocols() {
    QStringList names =
        notAvailableAt(C_Protokoll, {Protocol::ModbusRelay, Protocol::ModbusSensor, Protocol::Sdi12, Protocol::Unused,
                                     Protocol::MobileModem, Protocol::Dac, Protocol::TavRec});
    names[Protocol::Snap] = "---";
    return names;
}

class TCSSERIAL final : public RowsPage {
public:
    // The initialisers already create the two rows, in the order in which the members are
    // declared; that puts the protocol above its value.
    explicit TCSSERIAL(Form& host)
        : RowsPage(host, "TCSSERIAL"), protocol_(listRow("Label31", "Protokoll:", "CBOPROTOKOLL")),
          value_(listRow("Label32", "Wert aus Protokoll:", "CBOWERT")) {
        bindLockable(protocol_.items(sensorProtocols()), &S::Sensor_Protocol);
        // Stands between the two bindings on purpose: the protocol has to be selected before its
        // values can be listed, and the values have to be listed before the stored one can be
        // selected.
        onShow([this](const Sensor_Record&) { Show_Protokoll_Werte(); });
        bindLockable(value_, &S::Sensor_Protocol_Value);
        protocol_.onChosen([this] {
            // Choosing the same protocol again must not refill the list, as that would put the
            // selected value back to the first row.
            if (protocol_.index() != listedProtocol_)
                Show_Protokoll_Werte();
        });
    }

private:
    void Show_Protokoll_Werte() {
        // Remembers which protocol the values belong to, for the comparison in `onChosen`.
        listedProtocol_ = protocol_.index();
        // An unknown protocol gets the unnamed values of "---".
        value_.setItems(C_Protokoll_Werte(protocol_.value().value_or(Protocol::Snap)));
        // A position from the previous protocol means nothing in the new list, so the selection
        // starts at the first row.
        value_.select(0);
    }

    List& protocol_;
    List& value_;
    int listedProtocol_ = NoSelection;
};

} // namespace

std::unique_ptr<InputPage> TCSMODBUS_SHOW(Form& host) {
    return std::make_unique<TCSMODBUS>(host);
}

std::unique_ptr<InputPage> TCSSDI_SHOW(Form& host) {
    return std::make_unique<TCSSDI>(host);
}

std::unique_ptr<InputPage> TCSSERIAL_SHOW(Form& host) {
    return std::make_unique<TCSSERIAL>(host);
}

} // namespace keldra
