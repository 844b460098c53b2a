/*
 * Builds a window for editing Modbus relay definitions on top of the shared library editor. The
 * constructor declares the controls and ties the inputs to fields of Aktor_Record; Read_Data later
 * starts from a copy of the shown record and lets those ties overwrite it. The two switching
 * values go through hexadecimal text, which is ambiguous for 16-bit numbers, so their ties compare
 * before writing.
 */
#include "sensors/relay/relay_editor.h"

#include "sensors/library/library_editor.h"
#include "sensors/relay/switching_value.h"
#include "shell/input_checks.h"

namespace keldra {
namespace {

constexpr int writeSingleCoil = 5;

class KPAKTOR final : public LibraryEditor<Aktor_Record> {
public:
    explicit KPAKTOR(Owner owner);

private:
    std::optional<Aktor_Record> Read_Data(const Aktor_Record& shown) const override;

    void declareModbusFields();
    void declareSwitchingValue(const QString& name, Int32 Aktor_Record::*field, int y);
};

KPAKTOR::KPAKTOR(Owner owner) : LibraryEditor(owner, "KPAKTOR", "Einstellungen Modbus Relais", "CBAKTOR") {
    setSize(617, 319);
    label("Label1", "Modbus Relais:").at(8, 54, 86, 21);
    names_.at(96, 54, 380, 21);
    // Same rectangle as names_ above, so the two must be moved and resized together.
    TXTNAME.at(96, 54, 380, 21).selectOnFocus();
    CHKWLMASTER.at(490, 7, 120, 20);
    LBLNEU.at(504, 52, 108, 26);
    LBLSAVE.at(408, 280, 205, 30);

    frame("frInfo", "Informationen").at(4, 80, 607, 57);
    bindLockable(edit("TXTINFO").maxTyped(160).selectOnFocus().at(11, 103, 594, 21), &Aktor_Record::Aktor_Info);

    declareModbusFields();
    label("Label6", "Cmd_On").at(8, 261, 124, 21);
    declareSwitchingValue("TXTCMDON", &Aktor_Record::Aktor_On_Value, 261);
    label("Label7", "Cmd_OFF").at(8, 288, 124, 21);
    declareSwitchingValue("TXTCMDOFF", &Aktor_Record::Aktor_Off_Value, 288);
}

void KPAKTOR::declareModbusFields() {
    label("Label2", "Register:").at(8, 153, 124, 21);
    bindLockable(edit("TXTREGISTER").digitsOnly().maxTyped(5).at(137, 153, 79, 21), &Aktor_Record::Aktor_Register);

    label("Label3", "Datentyp:").at(8, 180, 124, 21);
    bindLockable(list("CBDATATYPE").at(137, 180, 212, 21), &Aktor_Record::Aktor_Data_Type)
        .items({"Integer  (16Bit)  signed", "Word (16 Bit)  unsigned", "Long Integer  (32 Bit)  signed",
                "Double Word (32 Bit)  unsigned"});

    label("Label4", "Endian:").at(8, 207, 124, 21);
    bindLockable(list("CBENDIAN").at(137, 207, 212, 21), &Aktor_Record::Aktor_Endian)
        .items({"Littel  Endian", "Big  Endian", "Mixed  Endian"});

    label("Label5", "Modbus Befehl:").at(8, 234, 124, 21);
    // The second list makes the single item stand for the value 5 instead of its position 0.
    bindLockable(list("CBCOMMAND").at(137, 234, 212, 21), &Aktor_Record::Aktor_Command)
        .setItems({"(0x05) Write Single Coil  "}, {writeSingleCoil});
}

void KPAKTOR::declareSwitchingValue(const QString& name, Int32 Aktor_Record::*field, int y) {
    // Eight digits fill the 32 bits that switchingValue parses; longer input could overflow there
    // and come back as 0.
    auto& hex = lockable(edit(name).filter(UT_HEX_EditFilter).maxTyped(8).at(137, y, 79, 21));
    fixedLabel(name + "_HEX", "hex").at(223, y, 30, 21);
    // The parameter field must be captured by value, because the handlers run after this function
    // has returned; hex refers to the control itself.
    onShow([&hex, field](const Aktor_Record& relay) { hex.setText(switchingValueText(relay.*field)); });
    onRead([&hex, field](Aktor_Record& relay) {
        // The record still holds the shown value here. Without the comparison an untouched 65280
        // would be saved as -256.
        if (hex.text() != switchingValueText(relay.*field)) // 65280 and -256 both read "FF00"
            relay.*field = switchingValue(hex.text());
    });
}

std::optional<Aktor_Record> KPAKTOR::Read_Data(const Aktor_Record& shown) const {
    Aktor_Record relay = shown;
    relay.reserved_196 = 0;
    relay.reserved_224 = {};
    if (isNewRecord())
        relay.Aktor_Command = writeSingleCoil;
    readRecord(relay);
    return relay;
}

} // namespace

void KPAKTOR_SHOW(Owner owner) {
    KPAKTOR(owner).showModal();
}

} // namespace keldra
