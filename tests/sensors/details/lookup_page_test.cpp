/*
 * Checks the page on which a lookup table's signals and values are typed. The fixture gives
 * channels 1 and 2 a sensor for table 1 and table 2. Tests set points in `station` or type them
 * into rows, press OK and check that the used points lie sorted by signal from index 0 and that
 * Lookup_Last holds the index of the last one.
 */
#include "details_test.h"

#include <cmath>

namespace keldra::test {
namespace {

// What both fields of an unused row show.
const QString emptyRow = "99999999.000000";

class LookupPage : public DetailsTest {
protected:
    LookupPage() {
        for (const int table : {1, 2}) {
            Sensor_Record sensor = sensorOf(QString("Table %1").arg(table), ChannelKind::Analog);
            sensor.Sensor_Scaling = table == 1 ? Scaling::LookupTable1 : Scaling::LookupTable2;
            put(table, sensor);
        }
    }

    static void typeRow(const WindowDriver& ui, int row, const QString& signal, const QString& value) {
        ui.type(indexed("TXTSIGNAL", row), signal);
        ui.type(indexed("TXTWERT", row), value);
    }

    static void setPoint(LookupTable& table, int index, double signal, double value) {
        table.X[index] = signal;
        table.Y[index] = value;
    }
};

TEST_F(LookupPage, StoresTheTableOfTheChosenSensorSortedBySignal) {
    Station_Record expected = station;
    onChannel(1, [](WindowDriver& ui) {
        EXPECT_EQ(ui.text("LBLTABLE"), "1");
        // Channel 1 now writes to Lookup_Tables[1]: the sensor's scaling selects the table, not
        // the channel.
        ui.choose("CBSENSOR", "Table 2");
        EXPECT_EQ(ui.text("LBLTABLE"), "2");
        // The signals 5, -1 and 3 stand in rows 0, 6 and 14. OK closes the gaps and sorts them to
        // -1, 3, 5 at the indices 0 to 2, so Lookup_Last becomes 2.
        typeRow(ui, 0, "5", "50");
        typeRow(ui, 6, "-1", "0,5");
        typeRow(ui, 14, "3", "30");
    });
    // The constructor put "Table 2" last, so back() is the sensor that was chosen.
    copySensorIntoSlot(expected, 0, Sensor_Library.back());
    setPoint(expected.Lookup_Tables[1], 0, -1, 0.5);
    setPoint(expected.Lookup_Tables[1], 1, 3, 30);
    setPoint(expected.Lookup_Tables[1], 2, 5, 50);
    expected.Lookup_Last[1] = 2;
    EXPECT_TRUE(recordsEqual(station, expected));
}

TEST_F(LookupPage, KeepsDigitsThatItDoesNotShowAlsoWhenAFilterHidesTheSensor) {
    // Six decimals would show these as 0.000000 and 1.234568, so a row that was not edited must
    // not be stored from its text.
    setPoint(station.Lookup_Tables[0], 0, 0.0000004, 1.23456789);
    Sensor_Record english = Sensor_Library.front();
    // The prefix hides the sensor under the default language filter, but the channel keeps it and
    // the table page must still appear.
    english.Sensor_Name = "E_Table";
    put(1, english);
    const Station_Record before = station;
    onChannel(1, [](WindowDriver& ui) {
        EXPECT_TRUE(ui.isShown("TXTWERT(0)"));
        EXPECT_EQ(ui.text("TXTWERT(0)"), "1.234568");
    });
    EXPECT_TRUE(recordsEqual(station, before));
}

TEST_F(LookupPage, ASignalThatIsNoNumberGoesBehindTheUsedRows) {
    // A NaN compares false with every number, so sorting needs a rule of its own for it. The 7
    // moves to index 0 and the NaN is not counted as used.
    setPoint(station.Lookup_Tables[0], 0, std::nan(""), 1);
    setPoint(station.Lookup_Tables[0], 1, 7, 70);
    applyUnchanged(1);
    EXPECT_EQ(station.Lookup_Tables[0].X[0], 7);
    EXPECT_EQ(station.Lookup_Last[0], 0);
}

TEST_F(LookupPage, FiltersWhatIsTypedButNotByTheSelectedText) {
    setPoint(station.Lookup_Tables[0], 0, -3, -3);
    onChannel(1, [](WindowDriver& ui) {
        ui.click("TXTSIGNAL(0)");
        // The field shows a selected negative number. The new minus sign replaces it and must not
        // be refused as a second one.
        ui.typeOn("-5");
        ui.press(Qt::Key_Tab);
        // The same for the decimal point, after the Tab key has selected the next field's text.
        ui.typeOn(".5");
        // The letter, the second separator and the blank are dropped and the comma becomes a
        // point. The rest is cut to 14 characters.
        ui.type("TXTSIGNAL(1)", "1a2,.3 4567890123456");
        EXPECT_EQ(ui.text("TXTSIGNAL(0)"), "-5");
        EXPECT_EQ(ui.text("TXTWERT(0)"), ".5");
        EXPECT_EQ(ui.text("TXTSIGNAL(1)"), "12.34567890123");
    });
    EXPECT_EQ(station.Lookup_Tables[0].Y[0], 0.5);
}

TEST_F(LookupPage, ClearsARowOnADoubleClickAndAllAfterAQuestion) {
    setPoint(station.Lookup_Tables[0], 0, 1, 10);
    setPoint(station.Lookup_Tables[0], 1, 2, 20);
    onChannel(1, [&](WindowDriver& ui) {
        ui.doubleClick("LBLROW(0)");
        // A single click must not clear the row, which the "20.000000" below confirms.
        ui.click("LBLROW(1)");
        user.willAnswer(Answer::No);
        ui.click("CMDERASE");
        EXPECT_EQ(ui.text("TXTSIGNAL(0)"), emptyRow);
        EXPECT_EQ(ui.text("TXTWERT(0)"), emptyRow);
        EXPECT_EQ(ui.text("TXTWERT(1)"), "20.000000");
        user.willAnswer(Answer::Yes);
        ui.click("CMDERASE");
    });
    EXPECT_TRUE(recordsEqual(station.Lookup_Tables, stationNamed("").Lookup_Tables));
    // No row is used any more, so there is no last index.
    EXPECT_EQ(station.Lookup_Last[0], -1);
}

TEST_F(LookupPage, IsTidyInBothLanguages) {
    onChannel(1, [](WindowDriver& ui) { ui.inspect(); });
    switchToEnglish();
    onChannel(1, [](WindowDriver& ui) { ui.inspect(); });
}

} // namespace
} // namespace keldra::test
