/*
 * Checks how CSV files of averages are read, how their values become day series and axes, and how
 * the table, graph and format windows behave with them. Most tests put a file into the fixture's
 * scratch folder and then either read it directly or open a window on it. For a window, its steps
 * are handed over first as a callback; showing the window then runs them, and they end with a
 * click that closes it. Several tests change the file between the reading and the look at its
 * rows, because the rows are fetched from the disk again.
 */
#include "data/average_writer.h"
#include "data/day_chart.h"
#include "data/format_window.h"
#include "data/graph_window.h"
#include "data/table_window.h"
#include "data_test.h"
#include "shell/messages.h"
#include "support/file_size_limit.h"
#include "support/scratch_user.h"

#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <future>
#include <sys/stat.h>
#include <tuple>

namespace keldra::test {
namespace {

using testing::AllOf, testing::ElementsAre;

class Viewing : public DataTest {
protected:
    // Whatever is passed replaces CF.CSV, the file that the windows open by themselves, so a test
    // can go on to change it through path. Callers take the alternative they expect with std::get,
    // which throws on the other one and so fails the test.
    std::variant<CsvTable, CsvFault> read(const QByteArray& content) const {
        folder.write("CF.CSV", content);
        return CsvTable::read(path);
    }

    /// The 3rd and 4th of March, with a status for the temperature from 01:00 to 02:00 on both.
    void writeTwoDays() {
        // The assertions in this helper end only the helper when they fail; the calling test goes
        // on with an incomplete file.
        AverageWriter writer(path, layoutOfStoredStation(station), {});
        // Both ends count, which makes 289 records ten minutes apart. Step 0 is the midnight that
        // begins the 3rd and step 288 the one that ends the 4th, which the table shows as
        // 04.03.2024 24:00:00.
        for (int step = 0; step <= 2 * 144; ++step) {
            const QByteArray bytes = logger.measurements.averageRecord(UT_WIN_TO_UNIX(today(0) - 2) + step * 600);
            Average_Record record = parseAverageRecord(bytes).value();
            // Step 6 of a day is 01:00 and step 12 is 02:00. The value put here is a status, not a
            // measurement: the table shows it as Open-Ch, and the graph breaks its line there.
            if (step % 144 >= 6 && step % 144 <= 12)
                record.Values[2] = 99'999'901;
            ASSERT_FALSE(writer.add(record));
        }
        ASSERT_FALSE(writer.finish(DataEnd::Complete).failed());
    }
};

TEST_F(Viewing, ReadsEveryFormat) {
    // The two contents differ in byte-order mark, separator, order of day and month, decimal sign,
    // line ends, a blank line after the heading and a line end at the close, yet must give the
    // same table. The quoted heading holds both separators and doubled quotes, so splitting at
    // each separator would break it.
    for (const QByteArray content : {"\xEF\xBB\xBF"
                                     "Date,Time,\"a,; \"\"b\"\" [°]\",c\r\n05.03.2024,13:10:00,-1.5,Open-Ch\r\n",
                                     "Date;Time;\"a,; \"\"b\"\" [°]\";c\n\n03/05/2024;13:10:00;\"-1,5\";Open-Ch"}) {
        const auto table = std::get<CsvTable>(read(content));
        EXPECT_THAT(table.headings(), ElementsAre("Date", "Time", "a,; \"b\" [°]", "c"));
        ASSERT_EQ(table.rowCount(), 1);
        EXPECT_EQ(table.time(0), today(13, 10));
        EXPECT_EQ(measurementIn(table.fields(0)[2]), -1.5);
    }
    // An older file in Windows-1252, also where an editor has put a byte-order mark in front.
    for (const QByteArray mark : {"", "\xEF\xBB\xBF"}) {
        // The literals are split after a hex escape because the escape takes in as many hex digits
        // as follow: \xB0 directly before C would be read as one number. The single bytes B0, DF
        // and FC are no valid UTF-8 here, so the content must decide the encoding, even against
        // the mark.
        const auto codePage = std::get<CsvTable>(read(mark + "Date;Time;S03 Temperature [\xB0"
                                                             "C];\"Stra\xDF"
                                                             "e\"\r\n"
                                                             "05.03.2024;13:10:00;-1,5;\"S\xFC"
                                                             "d\"\r\n"));
        EXPECT_THAT(codePage.headings(), ElementsAre("Date", "Time", "S03 Temperature [°C]", "Straße"));
        EXPECT_EQ(codePage.fields(0)[3], "Süd");
    }
    // 24:00:00 on the 4th and 00:00:00 on the 5th are the same instant, so all three spellings
    // must give the time of today(0).
    for (const QByteArray midnight : {"04.03.2024,24:00:00", "05.03.2024,00:00:00", "03/04/2024,24:00:00"})
        EXPECT_EQ(std::get<CsvTable>(read("Date,Time,a\n" + midnight + ",1\n")).time(0), today(0)) << midnight.data();
    // A field that parses as a number is not yet a measurement: nan, a huge negative value and
    // 99999999 have to be refused like a status text or an empty field.
    for (const char* noMeasurement : {"Open-Ch", "", "nan", "-1e300", "99999999"})
        EXPECT_FALSE(measurementIn(noMeasurement)) << noMeasurement;
}

TEST_F(Viewing, NamesTheFirstMalformedLine) {
    // Each line breaks one rule, such as the number of fields, a date that exists, an hour up to
    // 24, nothing later than 24:00:00, closed quotes or two-digit days and months. None ends with
    // a line break, so an unfinished last line is checked as well.
    for (const QByteArray line : {"05.03.2024,13:10:00,1,2", "05.03.2024,13:10:00", "31.02.2024,13:10:00,1",
                                  "05.03.2024,25:10:00,1", "05.03.2024,24:00:01,1", "05.03.2024,24:10:00,1",
                                  "31.02.2024,24:00:00,1", "05.03.2024,13:10:00,\"1", "5.3.2024,13:10:00,1234", "x"}) {
        const auto fault = std::get<CsvFault>(read("Date,Time,a\n05.03.2024,13:00:00,1\n" + line));
        EXPECT_TRUE(fault.kind == CsvFault::BadLine && fault.line == 3) << line.data();
    }
    // A heading needs at least one column after date and time and closed quotes. A file that
    // starts with a line of data has none either.
    for (const QByteArray content : {"", "Date,Time", "Date,Time,\"a", "05.03.2024,13:00:00,1"})
        EXPECT_EQ(std::get<CsvFault>(read(content)).kind, CsvFault::NoHeading);
    EXPECT_EQ(std::get<CsvFault>(CsvTable::read(folder.path("none"))).kind, CsvFault::Unreadable);
}

// In a folder that other users write too, root shows no file that another user's link leads to where he could not
// read himself, also through a link on a folder of the path, and a FIFO at the name holds nothing up.
TEST_F(Viewing, ShowsNoFileThatAnotherUsersLinkLeadsToWhereHeCouldNotRead) {
    const ScratchUser writer;
    if (!writer.unavailable().isEmpty())
        GTEST_SKIP() << writer.unavailable().toStdString();
    const QTemporaryDir roots; // root's own, 0700
    const QString rootsFile = QDir(roots.path()).filePath("CF.CSV");
    ASSERT_TRUE(replaceFile(rootsFile, "Date,Time,a\n05.03.2024,13:10:00,1\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(rootsFile).constData(), 0600), 0);
    // Root can read the file by its own name. Without this check, the Unreadable expected below
    // could come from the file itself and not from the link.
    ASSERT_TRUE(std::holds_alternative<CsvTable>(CsvTable::read(rootsFile)));
    // The kind of result is asked first, since std::get would throw if the file had been read
    // after all.
    const auto unreadable = [](const QString& file) {
        const auto read = CsvTable::read(file);
        return std::holds_alternative<CsvFault>(read) && std::get<CsvFault>(read).kind == CsvFault::Unreadable;
    };
    writer.inEachSharedFolder(folder.path("."), [&](const char* kind) {
        // The first link stands at the file's own name and leads to root's file. The second stands
        // for a folder in the path, so the last part of the name is an ordinary file and only the
        // way there goes through a link.
        for (const auto& [link, target, read] :
             {std::tuple{"CF.CSV", rootsFile, path}, {"exp", roots.path(), folder.path("exp/CF.CSV")}}) {
            // The link is made as the other user so that it belongs to him; one made by root would
            // not test the case.
            ASSERT_TRUE(writer.runs([&] { return QFile::link(target, folder.path(link)); })) << kind;
            EXPECT_TRUE(unreadable(read)) << kind << ' ' << link;
            // This removes the link, not what it leads to. The name CF.CSV must be free again for
            // the FIFO below.
            ASSERT_TRUE(QFile::remove(folder.path(link)));
        }
        ASSERT_TRUE(writer.runs([&] { return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0; })) << kind;
        // Opening a FIFO for reading normally blocks until someone opens it for writing. The read
        // therefore runs in a thread of its own, where a block shows as a failed expectation and
        // does not hang the test.
        auto read = std::async(std::launch::async, [&] { return unreadable(path); });
        const bool waited = read.wait_for(std::chrono::seconds(10)) != std::future_status::ready;
        EXPECT_FALSE(waited) << kind << ": the read waited for a writer of the FIFO";
        // get() below waits for the thread without a limit, so a read that is stuck must be
        // released first. Opening the FIFO for writing does that, and closing it at the end of the
        // block gives the reader its end of file.
        if (waited) { // a writer lets it go on
            QFile fifoWriter(path);
            fifoWriter.open(QIODevice::WriteOnly);
        }
        EXPECT_TRUE(read.get()) << kind;
        ASSERT_TRUE(QFile::remove(path));
    });
}

// The lines stay on the disk, so the file can change while it is shown: a line that no longer stands where it stood,
// with its time, shows empty instead of the values of another time.
TEST_F(Viewing, ALineThatChangedOnTheDiskShowsEmpty) {
    // Truncating and writing keeps the same file, whereas a replacement by renaming would put a
    // new file at the name.
    const auto rewrite = [&](const QByteArray& content) { // in place, as another program may
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    };
    // All lines are 22 bytes long. After a line is put in front or taken out, the place where a
    // row stood still holds a complete, valid line, and only its time tells that it is another
    // one.
    const QByteArray lines = "05.03.2024,13:10:00,1\n05.03.2024,13:20:00,2\n05.03.2024,13:30:00,3\n";
    for (const QByteArray& changed :
         {QByteArray("Date,Time,a\n05.03.2024,13:00:00,0\n") + lines,                   // a line put in front
          QByteArray("Date,Time,a\n05.03.2024,13:10:00,1\n"),                           // cut short
          QByteArray("Date,Time,a\n05.03.2024,13:10:00,1\n05.03.2024,13:30:00,3\n")}) { // one taken out
        const auto table = std::get<CsvTable>(read("Date,Time,a\n" + lines));
        rewrite(changed);
        for (int row = 0; row < table.rowCount(); ++row) {
            const QStringList fields = table.fields(row);
            // A row that can no longer be shown still has as many fields as the heading, so
            // callers may index it by column.
            ASSERT_EQ(fields.size(), 3);
            // Row 0 held the value 1, row 1 the value 2 and so on. With the line of 13:00 in
            // front, for example, row 0 must not show that line's 0.
            EXPECT_TRUE(fields[2].isEmpty() || fields[2] == QString::number(row + 1))
                << changed.data() << row << fields[2].toStdString();
        }
    }
    const auto table = std::get<CsvTable>(read("Date,Time,a\n" + lines));
    rewrite("Date,Time,a\n" + lines + "05.03.2024,13:40:00,4\n");
    EXPECT_EQ(table.fields(2)[2], "3"); // appended to
}

// Whatever another program does to a line after it was read, the table shows it as it was read or empty, never a part
// of a value, a value written since or one of another time; and it says that the file changed.
TEST_F(Viewing, ALineThatIsNoLongerTheOneReadShowsEmptyAndTheTableSaysThatTheFileChanged) {
    const QByteArray heading = "Date,Time,a\r\n";
    const QByteArray lines[]{"05.03.2024,13:10:00,1.25\r\n", "05.03.2024,13:20:00,2.5\r\n",
                             "05.03.2024,13:30:00,1234.75\r\n"};
    const QByteArray whole = heading + lines[0] + lines[1] + lines[2];
    const auto overwrite = [&](qint64 at, const QByteArray& bytes) { // in place, as another program may
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(at));
        file.write(bytes);
    };
    const auto cutTo = [&](qsizetype size) { ASSERT_TRUE(QFile::resize(path, size)); };
    // The third line starts at byte 64, after 13 bytes of heading and lines of 26 and 25 bytes.
    // The 24 bytes that follow end in 1234, so left(third + 24) cuts the value before its .75.
    const qsizetype third = whole.indexOf("05.03.2024,13:30");
    // One change to the file: the content when it is read, what is done to it afterwards, the
    // values of the rows joined by blanks with - for an empty one, and what hasChanged() must
    // return.
    struct Case {
        const char* what;
        QByteArray read;
        std::function<void()> change;
        const char* shown;
        bool changed;
    };
    // The cuts leave numbers that look valid, such as 1234 for 1234.75 or 2 for 2.5. Even a cut
    // that takes only the line end empties the row, and a last line read as 1234 must not turn
    // into 1234.75. An appended line leaves all values in place but still counts as a change.
    for (const auto& [what, read, change, shown, changed] : {
             Case{"unchanged", whole, [] {}, "1.25 2.5 1234.75", false},
             Case{"cut inside the last value", whole, [&] { cutTo(whole.indexOf(".75")); }, "1.25 2.5 -", true},
             Case{"cut before the line end", whole, [&] { cutTo(whole.size() - 2); }, "1.25 2.5 -", true},
             Case{"cut inside the second value", whole, [&] { cutTo(whole.indexOf(".5")); }, "1.25 - -", true},
             Case{"a value changed", whole, [&] { overwrite(whole.indexOf("2.5"), "7.5"); }, "1.25 - 1234.75", true},
             Case{"a time changed", whole, [&] { overwrite(whole.indexOf("13:20"), "13:21"); }, "1.25 - 1234.75", true},
             Case{"a line appended", whole, [&] { overwrite(whole.size(), lines[0]); }, "1.25 2.5 1234.75", true},
             Case{"the last line completed", whole.left(third + 24), [&] { overwrite(third + 24, ".75\r\n"); },
                  "1.25 2.5 -", true},
         }) {
        SCOPED_TRACE(what);
        // The loop's variable read hides the fixture's method of that name, hence this->.
        const auto table = std::get<CsvTable>(this->read(read));
        change();
        QStringList values;
        for (int row = 0; row < table.rowCount(); ++row) {
            const QStringList fields = table.fields(row);
            ASSERT_EQ(fields.size(), 3);
            values << (fields[2].isEmpty() ? "-" : fields[2]);
        }
        EXPECT_EQ(values.join(' '), shown);
        EXPECT_EQ(table.hasChanged(), changed);
    }
}

/// The file stays on the disk: a table of 240 MB opens with 48 MB of memory to spare, in UTF-8 and in Windows-1252,
/// and its lines read back whole, down to the last one.
TEST_F(Viewing, AFileFarLargerThanTheMemoryOpens) {
    if (!AddressSpaceLimit::isUsable())
        GTEST_SKIP() << "The address sanitizer needs more address space than the limit leaves";
    constexpr qint64 fileSize = 240 << 20;
    // A line has 19 bytes of date and time, 60 values of 6 bytes and a line end of 2, together
    // 381. A block of 4096 lines is 1,560,576 bytes, so 161 blocks fit into the size and the file
    // gets 659,457 rows with the last line.
    QByteArray line = "05.03.2024,13:10:00";
    for (int value = 0; value < 60; ++value)
        line += ",-12.5";
    line += "\r\n";
    const QByteArray block = line.repeated(4096);
    const int blocks = int(fileSize / block.size());
    // Only the last line holds a character beyond ASCII, so the encoding shows at the very end of
    // the file.
    for (const char* last : {"S\xC3\xBC"
                             "d",
                             "S\xFC"
                             "d"}) {
        {
            // The block closes the file, which writes out what is still buffered before the table
            // reads it.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("Date,Time" + QByteArray(",S").repeated(59) + ",Wind\r\n");
            for (int count = 0; count < blocks; ++count)
                file.write(block);
            ASSERT_TRUE(file.write("06.03.2024,00:10:00" + QByteArray(",1").repeated(59) + "," + QByteArray(last) +
                                   "\r\n") > 0);
        }
        const int rows = blocks * 4096 + 1;
        const ResidentPeak peak;
        // The lambda keeps the limit and the table to the opening and one look at the last row.
        // What it returns is used after both are gone.
        const auto [count, lastFields] = [&] {
            const AddressSpaceLimit aLittleMore(48 << 20);
            const auto table = std::get<CsvTable>(CsvTable::read(path));
            return std::pair(table.rowCount(), table.fields(table.rowCount() - 1));
        }();
        // The limit bounds the address space, this the memory really in use: its peak may grow by
        // less than 30 MB for a file of 240 MB.
        EXPECT_LT(peak.growth(), fileSize / 8);
        EXPECT_EQ(count, rows);
        // Date, time and 60 values make 62 fields, so index 61 is the last one.
        ASSERT_EQ(lastFields.size(), 62);
        EXPECT_EQ(lastFields[0], "06.03.2024");
        EXPECT_EQ(lastFields[61], "Süd");
    }
}

// Midnight ends the day before, in the form of this version and in the one of earlier versions alike.
TEST_F(Viewing, SeriesHaveGapsAtStatusesAndMissingAverages) {
    for (const auto& [firstMidnight, lastMidnight] :
         {std::pair("04.03.2024,24:00:00", "05.03.2024,24:00:00"), {"05.03.2024,00:00:00", "06.03.2024,00:00:00"}}) {
        const auto table = std::get<CsvTable>(read(QByteArray("Date,Time,a\n04.03.2024,23:50:00,9\n") + firstMidnight +
                                                   ",1\n05.03.2024,00:10:00,2\n05.03.2024,00:20:00,No-Data\n"
                                                   "05.03.2024,00:30:00,3\n05.03.2024,23:50:00,4\n" +
                                                   lastMidnight + ",5\n"));
        const int day = static_cast<int>(today(0));
        // The last line is the midnight that ends the 5th. It must not add the 6th as a day of its
        // own, even when it is written as 06.03.2024 00:00:00.
        EXPECT_THAT(daysIn(table, RowsByTime(table)), ElementsAre(day - 1, day));
        const DaySeries series = daySeries(table, RowsByTime(table), 2, day);
        // The runs hold minutes of the day. The midnight that ends the 4th also starts this day as
        // minute 0, the No-Data at 00:20 parts 10 from 30, and the missing lines between 00:30 and
        // 23:50 part 30 from 1430.
        EXPECT_THAT(series.runs(), ElementsAre(ElementsAre(0, 10), ElementsAre(30), ElementsAre(1430, 1440)));
        EXPECT_EQ(series.values[1440], 5);
    }
}

// An axis of n steps has n + 1 ticks, hence the <= in the loop.
QString ticksOf(const Axis& axis) {
    QStringList labels;
    for (int tick = 0; tick <= axis.steps; ++tick)
        labels << axis.label(tick);
    return labels.join(u' ');
}

// The ends move outwards to multiples of the step: -3.2 to 17.9 becomes -5 to 20 in steps of 5.
// Equal values still get a range, 7 giving 6 to 8, and a series without values gets the axis of 0.
// For a range as tiny as 1e-300 the step stays at 0.000001, so that the labels still differ.
TEST(Axes, CoverTheValuesWithRoundNumbers) {
    const std::tuple<std::optional<double>, std::optional<double>, const char*> cases[] = {
        {-3.2, 17.9, "-5 0 5 10 15 20"},
        {1012.3, 1012.7, "1012.30 1012.35 1012.40 1012.45 1012.50 1012.55 1012.60 1012.65 1012.70"},
        {0, 0, "0.0 0.2 0.4 0.6 0.8 1.0"},
        {7, 7, "6.0 6.5 7.0 7.5 8.0"},
        {0, 1e-300, "0.000000 0.000001 0.000002 0.000003 0.000004 0.000005 0.000006 0.000007 0.000008"},
        {std::nullopt, std::nullopt, "0.0 0.2 0.4 0.6 0.8 1.0"},
    };
    for (const auto& [low, high, expected] : cases)
        EXPECT_EQ(ticksOf(axesFor({{.values = {low, high}}}).front()), expected);
}

// The unit is given only in the brackets of the name. Two series in m/s share the range 0 to 8
// that covers both, while beside a series in % the first one keeps its own axis, which ends at 4.
TEST(Axes, AreEqualOnlyForSeriesOfOneUnit) {
    const DaySeries mean{"Wind [m/s]", {0, 4}};
    const auto same = axesFor({mean, {"Wind Max [m/s]", {2, 8}}});
    EXPECT_EQ(ticksOf(same[0]), "0 1 2 3 4 5 6 7 8");
    EXPECT_EQ(ticksOf(same[1]), ticksOf(same[0]));
    const auto other = axesFor({mean, {"Humidity [%]", {20, 100}}});
    EXPECT_EQ(ticksOf(other[1]), "20 30 40 50 60 70 80 90 100");
    EXPECT_EQ(other[0].tick(other[0].steps), 4);
}

TEST_F(Viewing, TableShowsTheLastFileAndKeepsItWhenAnotherIsMalformed) {
    writeTwoDays();
    folder.write("bad.csv", "Date,Time,a\nx");
    inBothLanguages("KPSHOWCSV", KPSHOWCSV_SHOW, [this](WindowDriver& ui) {
        // The answer to the file dialog has to be set before the click that opens the dialog.
        user.willChooseFile(folder.path("bad.csv"));
        ui.click("CMDOPEN");
        EXPECT_THAT(user.takeMessages(), ElementsAre(AllOf(HasText(" 2 "), HasText("bad.csv"))));
        ui.inspect();

        const QAbstractItemModel& cells = *static_cast<QTableView&>(ui.find("TABELLE").widget()).model();
        EXPECT_EQ(cells.rowCount(), 289);
        EXPECT_EQ(cells.index(288, 0).data().toString(), "04.03.2024");
        EXPECT_EQ(cells.index(288, 1).data().toString(), "24:00:00");
        // Column 4 is the third value, after date and time, and row 6 is 01:00 on the 3rd, the
        // first with a status. Row 5, at 00:50, still has a measurement and so no background of
        // its own.
        EXPECT_EQ(cells.index(6, 4).data().toString(), "Open-Ch");
        EXPECT_TRUE(cells.index(6, 4).data(Qt::BackgroundRole).isValid());
        EXPECT_FALSE(cells.index(5, 4).data(Qt::BackgroundRole).isValid());
        ui.click("CMDEXIT");
    });
}

TEST_F(Viewing, TableSaysWhenTheFileItShowsHasBeenCut) {
    QByteArray content = "Date,Time,a\r\n";
    // The minute is set into the value, so minute 2 gives 122.75 and minute 19 gives 1219.75, and
    // each row can be told by its value.
    for (int minute = 0; minute < 20; ++minute)
        content += QString("05.03.2024,13:%1:00,12%2.75\r\n").arg(minute, 2, 10, QChar('0')).arg(minute).toLatin1();
    folder.write("CF.CSV", content);
    windows.whenOpens("KPSHOWCSV", [&](WindowDriver& ui) {
        const QAbstractItemModel& cells = *static_cast<QTableView&>(ui.find("TABELLE").widget()).model();
        EXPECT_THAT(ui.text("LBLSUMMARY").toStdString(), testing::StartsWith("Mittelwerte: 20"));
        // The cell is read before the cut as well, so a value kept from this look would be noticed
        // below.
        EXPECT_EQ(cells.index(2, 2).data().toString(), "122.75");
        // Inside the third line's value: "122" is left of it.
        ASSERT_TRUE(QFile::resize(path, content.indexOf("122.75") + 3));
        // No click is needed: the window has to notice the change by itself within a second of the
        // test's clock.
        clock.advance(1s);
        EXPECT_EQ(ui.text("LBLSUMMARY"),
                  "Die Datei wurde geändert, seit sie geöffnet wurde. Zeilen, die sie nicht mehr "
                  "so enthält, bleiben leer. Bitte öffnen Sie sie erneut.");
        EXPECT_EQ(cells.index(1, 2).data().toString(), "121.75");
        // Row 2 is the line that was cut, row 3 the first that is gone entirely and row 19 the
        // last.
        for (const int row : {2, 3, 19})
            EXPECT_EQ(cells.index(row, 2).data().toString(), "") << row;
        ui.inspect();
        ui.click("CMDEXIT");
    });
    KPSHOWCSV_SHOW(nullptr);
}

TEST_F(Viewing, GraphPlotsTheChosenSeriesOfTheChosenDay) {
    writeTwoDays();
    folder.write("empty.csv", "Date,Time,a\n");
    inBothLanguages("GRAFIK", GRAFIK_SHOW, [this](WindowDriver& ui) {
        // This is a reference to the chart's own series, so it follows each choice made below
        // without being fetched again.
        const auto& plotted = static_cast<DayChart&>(ui.find("CHART").widget()).series();
        EXPECT_EQ(ui.text("CBTAG"), "04.03.2024");
        // The graph opens on the last day. The record at midnight of the 5th still belongs to the
        // 4th, so there is no later day to go to.
        EXPECT_FALSE(ui.isEnabled("CMDNEXT"));
        ui.choose("CBREIHE1", "S03 Temperature [°C]");
        ui.choose("CBREIHE2", "S05 Pressure [hPa]");
        ui.click("CMDPREVIOUS");
        ui.inspect();
        ASSERT_EQ(plotted.size(), 2U);
        // The status from 01:00 to 02:00 splits the temperature into the part before it and the
        // part after it.
        EXPECT_EQ(plotted[0].runs().size(), 2U);
        // The value plotted at minute 720 is compared with the mean that the logger's measurements
        // give for 12:00 on the 3rd over 600 seconds. The series are counted from 0 here, so 4
        // belongs to S05.
        const double pressure = logger.measurements.statistics(4, UT_WIN_TO_UNIX(today(12) - 2), 600).mean;
        EXPECT_NEAR(plotted[1].values[720].value(), pressure, 0.05);

        ui.choose("CBREIHE2", "---");
        EXPECT_EQ(plotted.size(), 1U);
        // A heading without lines is a valid file. It replaces the one shown and empties the
        // chart, unlike a malformed file, which leaves the window as it was.
        user.willChooseFile(folder.path("empty.csv"));
        ui.click("CMDOPEN");
        EXPECT_TRUE(plotted.empty());
        ui.inspect("empty");
        ui.click("CMDEXIT");
    });
}

/// Three days of averages, each value telling its day and minute. The graph finds a day's lines by their times,
/// whether the file is in time order, as the program writes it, or not.
TEST_F(Viewing, GraphStepsToEachDayByItsTimesInAFileInOrderOrNot) {
    QByteArrayList lines;
    for (int day = 3; day <= 5; ++day) {
        // Each day has 144 lines, from 00:10:00 to 24:00:00. A value is day * 10000 + minute, so
        // 12:00 on the 4th is 40720.
        for (int minute = 10; minute <= 1440; minute += 10) {
            const QString time = QString::asprintf("%02d:%02d:00", minute / 60, minute % 60);
            lines << QString::asprintf("0%d.03.2024,%s,%d", day, qPrintable(time), day * 10'000 + minute).toUtf8();
        }
    }
    const QByteArrayList reversed(lines.rbegin(), lines.rend());
    for (const auto& [order, body] : {std::pair("in time order", lines), {"backwards", reversed}}) {
        SCOPED_TRACE(order);
        folder.write("CF.CSV", "Date,Time,a\r\n" + body.join("\r\n") + "\r\n");
        windows.whenOpens("GRAFIK", [&](WindowDriver& ui) {
            const auto& plotted = static_cast<DayChart&>(ui.find("CHART").widget()).series();
            for (int day = 5; day >= 3; --day) {
                SCOPED_TRACE(day);
                EXPECT_EQ(ui.text("CBTAG"), QString::asprintf("0%d.03.2024", day));
                ASSERT_EQ(plotted.size(), 1U);
                EXPECT_EQ(plotted[0].intervalMinutes, 10);
                // Minute 0 of a day is the 24:00:00 line of the day before, for the 4th the value
                // 31440. The 3rd has no day before it in the file, so its minute 0 stays empty and
                // its run has 144 points instead of 145.
                const std::optional<double> midnightBefore =
                    day > 3 ? std::optional<double>((day - 1) * 10'000 + 1440) : std::nullopt;
                EXPECT_EQ(plotted[0].values[0], midnightBefore);
                for (const int minute : {10, 720, 1440})
                    EXPECT_EQ(plotted[0].values[minute], day * 10'000 + minute);
                EXPECT_THAT(plotted[0].runs(), ElementsAre(testing::SizeIs(day > 3 ? 145 : 144)));
                if (day > 3)
                    ui.click("CMDPREVIOUS");
            }
            ui.click("CMDEXIT");
        });
        GRAFIK_SHOW(nullptr);
    }
}

/// Opening a file that takes more than a moment shows how far it has come, and can be stopped, by the button or by
/// leaving the window; the window then keeps the file that it showed.
TEST_F(Viewing, OpeningALargeFileShowsItsProgressAndCanBeStopped) {
    writeTwoDays();
    const QString large = folder.path("large.csv");
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Date,Time,a\r\n");
        // The line has 25 bytes, which makes about a million lines, all of the same time. Repeated
        // times are no fault, since the file opens when nothing stops it.
        const QByteArray line = "05.03.2024,13:00:00,1.5\r\n";
        ASSERT_TRUE(file.write(line.repeated((24 << 20) / line.size())) > 0);
    }
    // The empty name stands for a run that nobody stops. It shows that the file can be opened and
    // that the other two runs end early because of the stop.
    for (const char* stop : {"CMDSTOP", "frame", ""}) {
        SCOPED_TRACE(stop);
        windows.whenOpens("GRAFIK", [&](WindowDriver& ui) {
            const QString shown = ui.text("TXTDATEI");
            int positions = 0;
            QTimer time; // runs whenever the window's events are handled
            time.callOnTimeout([&] {
                if (!ui.isShown("PROGRESS") || ui.find<ProgressBar>("PROGRESS").position() == 0)
                    return;
                // Stopping at the second look proves that progress was shown before, and the test
                // for exactly 2 makes the stop happen once.
                if (++positions == 2 && QByteArray(stop) == "CMDSTOP")
                    ui.click("CMDSTOP");
                else if (positions == 2 && QByteArray(stop) == "frame")
                    ui.closeFrame();
            });
            time.start(0);
            user.willChooseFile(large);
            // Each look at the clock now moves it on by 40 ms, so the opening seems to take long
            // however fast the machine is. This is set back right after the click, so that the
            // later steps run in normal time.
            clock.passOnEveryLook(40ms);
            ui.click("CMDOPEN");
            clock.passOnEveryLook(0ms);
            time.stop();
            EXPECT_GE(positions, 2);
            EXPECT_FALSE(ui.isShown("PROGRESS"));
            // Closing the frame while a file is being opened ends only the opening; the window
            // itself stays.
            EXPECT_TRUE(ui.isOpen());
            EXPECT_THAT(user.takeMessages(), testing::IsEmpty());
            EXPECT_EQ(ui.text("TXTDATEI"), QByteArray(stop).isEmpty() ? large : shown);
            ui.click("CMDEXIT");
        });
        GRAFIK_SHOW(nullptr);
    }
}

TEST_F(Viewing, SettingsAreSavedOnlyWhenAccepted) {
    inBothLanguages("CSVFORMAT", CSVFORMAT_SHOW, [](WindowDriver& ui) {
        ui.inspect();
        ui.click("OPTDATUM(1)");
        ui.click("CMDABBRUCH");
    });
    windows.whenOpens("CSVFORMAT", [](WindowDriver& ui) {
        ui.click("OPTFORMAT(1)");
        ui.click("CMDOK");
    });
    CSVFORMAT_SHOW(nullptr);
    // The record is read from the disk again, so the check is on what was saved and not on what
    // the window left in memory. The date option was chosen only in windows that were cancelled,
    // so it must still be 0.
    readWorkspace();
    EXPECT_TRUE(WorkspaceRecord.CSV_Format_Flag == 1 && WorkspaceRecord.CSV_Date_Flag == 0);
}

TEST_F(Viewing, SettingsThatCannotBeSavedDoNotApply) {
    // A folder with the name of the workspace file makes saving fail for root too, whom missing
    // write permission would not stop.
    QDir().mkdir(folder.path("K_PLT.WRK"));
    windows.whenOpens("CSVFORMAT", [this](WindowDriver& ui) {
        ui.click("OPTDATUM(1)");
        ui.click("CMDOK");
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_Data_Save_Error.text()));
        // The window stays open after the failed saving, so it still has to be left, here by
        // cancelling.
        ui.click("CMDABBRUCH");
    });
    CSVFORMAT_SHOW(nullptr);
    EXPECT_EQ(WorkspaceRecord.CSV_Date_Flag, 0);
}

} // namespace
} // namespace keldra::test
