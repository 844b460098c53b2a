/*
 * Builds the controls of one NMEA page from the sentence table and ties them to the fields of the
 * shared block. Each tie leaves one handler that shows the field and one that reads it back;
 * showBlock and readBlock run through these. The order of the table decides the control names,
 * because rows, transducers and channel lists are numbered as they are declared.
 */
#include "station/output_pages/nmea_page.h"

#include "model/codes.h"
#include "model/vocabulary.h"
#include "shell/messages.h"

namespace keldra {
namespace {

constexpr int lineStep = 25;
constexpr int lineHeight = 21;

struct Column {
    int labelX;
    int fieldX;

    // Leaves a gap of 4 before the field: 178 - 36 - 4 gives 138 in the left column.
    int labelWidth() const { return fieldX - labelX - 4; }
};

constexpr Column leftColumn{36, 178};

Column rightColumn(NmeaPart part) {
    return part == NmeaPart::Three ? Column{516, 658} : Column{500, 602};
}

QString pageName(NmeaPart part) {
    return std::array{"TMNMEA", "TMNMEA2", "TMNMEA3"}[static_cast<int>(part)];
}

QStringList repeatRates(NmeaPart part) {
    // The stored rate is a position in this list, and 1 means 2 Hz on every page.
    return part == NmeaPart::One ? QStringList{"1 Hz", "2 Hz", "0.5 Hz"} : QStringList{"1 Hz", "2 Hz"};
}

QStringList pressureFormats() {
    QStringList formats;
    // The hPa entries keep the positions of C_NMEA_Format, so a stored position below Bar means
    // the same number format as in the other sentences.
    for (const QString& format : C_NMEA_Format)
        formats << "hPa  " + format;
    return formats << "Bar  ";
}

struct TransducerText {
    // A pointer to member, so that one table serves every sensor.
    ZeroText<4> XdrSensor::*field;
    const char* name;
    const char* key;
    const char* german;
    Column column;
    int characters;
};

constexpr std::array<TransducerText, 3> transducerTexts{{
    {&XdrSensor::Type, "XDR_TYPE", "Label1", "Typ:", {500, 535}, 2},
    {&XdrSensor::Unit, "XDR_UNIT", "Label2", "Einheit:", {580, 626}, 2},
    {&XdrSensor::ID, "XDR_ID", "Label3", "ID:", {671, 692}, 3},
}};

} // namespace

NmeaPage::NmeaPage(Form& host, NmeaPart part, NmeaBlock& block, Handler erase)
    : Page(host, pageName(part), "TMNMEA"), part_(part), block_(block) {
    if (part == NmeaPart::One)
        setHelpContext(1107);

    // Counts only the sentences of this page, so control names start at 0 on each page.
    int row = 0;
    // The vector is gone after the loop, but the controls are tied to fields of the block it
    // refers to, so only the block has to outlive them.
    for (const NmeaSentence& sentence : nmeaSentences(block)) {
        if (sentence.part != part)
            continue;
        declareOutput(sentence, row);
        if (sentence.format)
            declareFormat(sentence, row);
        declareValues(sentence);
        declareTransducers(sentence);
        // The address identifies MWV. Its options stand in the right column, which its own values
        // leave free.
        if (&sentence.output == &block.MWV.Output)
            declareWindOptions(sentence.y + lineStep);
        ++row;
    }

    iconButton("ERASE", "clear")
        .at(874, 494, 80, 46)
        .tooltip("TT_Erase_NMEA", "NMEA Einstellungen löschen")
        .onClicked([this, erase = std::move(erase)] {
            if (Msg_Ask_Erase_NMEA(this) == Answer::Yes)
                erase();
        });
}

void NmeaPage::declareOutput(const NmeaSentence& sentence, int row) {
    // Page Three has a single sentence, so its controls go without an index.
    const auto name = [&](const QString& role) { return part_ == NmeaPart::Three ? role : indexed(role, row); };
    const int y = sentence.y;

    const QString caption = sentence.key ? text(sentence.key, sentence.german) : sentence.german;
    tie(fixedCheckBox(name("SENTENCE"), caption).at(10, y, 164, lineHeight), sentence.output.Active);

    for (int port = 0; port < nmeaPortCount; ++port) {
        // The boxes are numbered through the page: row 1 continues where the ports of row 0 end.
        auto& box = fixedCheckBox(indexed("PORT", nmeaPortCount * row + port), QString("COM%1:").arg(port + 1));
        tie(box.at(leftColumn.fieldX + 62 * port, y, 60, lineHeight), sentence.output.Ports[port]);
        portBoxes_[port].push_back(&box);
    }

    const Column right = rightColumn(part_);
    label("lblWiederholrate", "Wiederholrate:").named(name("RATE_LABEL")).at(right.labelX, y, 92, lineHeight);
    choice(name("RATE"), sentence.output.Rate).items(repeatRates(part_)).at(right.fieldX, y, 81, lineHeight);
}

void NmeaPage::declareFormat(const NmeaSentence& sentence, int row) {
    if (part_ == NmeaPart::One)
        label("lblFormat", "Format:").named(indexed("FORMAT_LABEL", row)).at(705, sentence.y, 46, lineHeight);
    choice(indexed("FORMAT", row), *sentence.format)
        .items(sentence.format == &block_.MMB.Format ? pressureFormats() : C_NMEA_Format)
        .at(755, sentence.y, 180, lineHeight);
}

void NmeaPage::declareValues(const NmeaSentence& sentence) {
    int leftY = sentence.y;
    int rightY = sentence.y;
    for (const NmeaValue& value : sentence.values) {
        const Column column = value.inRightColumn ? rightColumn(part_) : leftColumn;
        // The reference to the chosen column's counter is advanced before use, so the columns run
        // down independently and the first value of a sentence at 9 stands at 34 in either.
        const int y = (value.inRightColumn ? rightY : leftY) += lineStep;
        label(value.key, value.german).named(value.labelName).at(column.labelX, y, column.labelWidth(), lineHeight);
        declareChannel(value.channel, column.fieldX, y);
    }
}

void NmeaPage::declareWindOptions(int y) {
    const Column right = rightColumn(part_);
    tie(fixedCheckBox("TRUE_WIND", "True Wind").at(right.labelX, y, 136, lineHeight), block_.MWV.True_Wind);
    y += lineStep;
    label("Label2x", "Ausgabeeinheit:").named("UNIT_LABEL").at(right.labelX, y, right.labelWidth(), lineHeight);
    choice("UNIT", block_.MWV.Output_Unit).items({"kt", "m/s"}).at(right.fieldX, y, 81, lineHeight).select(0);
}

void NmeaPage::declareTransducers(const NmeaSentence& sentence) {
    for (int number = 1; XdrSensor & sensor : sentence.transducers) {
        const int y = sentence.y + number * lineStep;
        // The counter is advanced once, when the lambda is made, so all controls of a sensor share
        // a number. It runs on into the next XDR sentence, which keeps the names on the page
        // distinct.
        const auto name = [row = transducerCount_++](const QString& role) { return indexed(role, row); };
        const auto caption = [&](const QString& role, const QString& key, const QString& german, Column column) {
            label(key, german).named(name(role + "_LABEL")).at(column.labelX, y, column.labelWidth(), lineHeight);
        };

        // The key counts from 0 and the caption from 1: the first sensor has Label30 and "Sensor
        // 1:".
        caption("XDR_SENSOR", QString("Label3%1").arg(number - 1), QString("Sensor %1:").arg(number), leftColumn);
        declareChannel(sensor.Channel, leftColumn.fieldX, y);
        for (const TransducerText& text : transducerTexts) {
            caption(text.name, text.key, text.german, text.column);
            auto& field = edit(name(text.name)).maxTyped(text.characters).trimmed().selectOnFocus().font(9);
            // The width follows the character limit: 2 characters give 34 and 3 give 46, which
            // ends at 738, before the next label at 750.
            tie(field.at(text.column.fieldX, y, 10 + 12 * text.characters, lineHeight), sensor.*text.field);
        }
        constexpr Column decimals{750, 866};
        caption("XDR_DECIMALS", "Label4", "Nachkommastellen:", decimals);
        choice(name("XDR_DECIMALS"), sensor.Decimals)
            .items({"0", "1", "2", "3", "4"})
            .font(9)
            .at(decimals.fieldX, y, 44, lineHeight);
        ++number;
    }
}

void NmeaPage::declareChannel(Int32& field, int x, int y) {
    // The count is taken before this list is added, so the first list gets number 0.
    channelLists_.add(choice(indexed("CHANNEL", channelLists_.count()), field).at(x, y, 284, lineHeight));
}

List& NmeaPage::choice(const QString& name, Int32& field) {
    return tie(list(name).withoutSelectionStores(NoSelection), field);
}

void NmeaPage::showBlock(const Station_Record& station, const PerComPort<int>& protocols) {
    // Has to come before the show handlers, which select the stored channels among these entries.
    channelLists_.refill(station);
    for (const Handler& show : showing_)
        show();
    for (int port = 0; port < nmeaPortCount; ++port) {
        const bool speaksNmea = protocols[port] == Protocol::Nmea;
        for (CheckBox* box : portBoxes_[port]) {
            // The show handlers have just set the box from the block. Clearing it leaves the block
            // alone until the next readBlock, which then stores the port as off.
            box->setChecked(speaksNmea && box->isChecked());
            box->setEnabled(speaksNmea);
        }
    }
}

void NmeaPage::readBlock() const {
    // The handlers write to the block through references, which is why a const method can change
    // it.
    for (const Handler& read : reading_)
        read();
}

} // namespace keldra
