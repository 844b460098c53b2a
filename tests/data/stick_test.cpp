#include "data/stick_reader.h"

#include "data/data_texts.h"
#include "data/stick_window.h"
#include "data/writing_window.h"
#include "data_test.h"
#include "link/configuration.h"
#include "link/status_file.h"
#include "model/sensor_library.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "support/file_size_limit.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace keldra::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Ge;
using testing::Le;
using testing::Not;

class Stick : public DataTest {
protected:
    Stick() {
        QDir().mkpath(folder.path("stick/KELDRA"));
        writeImage();
    }

    void writeImage() {
        image = bytesOf(Build_CFG_Records(BuildMode::SilentAboutFiles, station).records).toByteArray();
        put("keldra.CFG", image);
    }

    void put(const QString& name, const QByteArray& content) { folder.write("stick/KELDRA/" + name, content); }

    /// A file of that size which holds the bytes at its start and at its end, and between them a hole that takes no
    /// room on the disk and reads as zero bytes.
    void putSparse(const QString& name, qint64 size, const QByteArray& start = {}, const QByteArray& end = {}) {
        QFile file(folder.path("stick/KELDRA/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(start) == start.size() && file.resize(size) &&
                    file.seek(size - end.size()) && file.write(end) == end.size());
    }

    QByteArray averages(int hour, int count) const {
        QByteArray bytes;
        for (int index = 0; index < count; ++index)
            bytes += logger.measurements.averageRecord(UT_WIN_TO_UNIX(today(hour)) + index * 600);
        return bytes;
    }

    DataResult convert(bool goOn = true) const {
        return KP_Lese_CF(drive, path, [goOn](double, const DataResult&) { return goOn; });
    }

    const QString drive = folder.path("stick");
    QByteArray image;
};

TEST_F(Stick, ConvertsAllFilesInTheOrderOfTimeWithTheStationOfTheImage) {
    Sensor_Library.front().Sensor_Name = station.Kanal_Sensor[0] = "Only on the stick";
    Sensor_Library.front().Sensor_Unit = "kt";
    station.Station_Number = 77;
    writeImage();
    setSensorLibrary({});
    logger.measurements.fixedValues = {{0, 3.5}, {1, 270}, {2, -4.5}, {3, 80}, {4, 1013}, {12, 0}};
    logger.measurements.statusWords = {{UT_WIN_TO_UNIX(today(9, 10)), 2}};
    put("a.kmh", averages(9, 2));
    put("B.KMH", averages(8, 3));
    put("empty.KMH", {});
    folder.write("stick/c.KMH", averages(10, 1));

    EXPECT_EQ(convert().end, DataEnd::Complete);
    EXPECT_EQ(times(), "08:00 08:10 08:20 09:00 09:10 10:00");
    EXPECT_THAT(QString(lines().first()), HasText("Date,Time,S01 Wind speed [kt],S02 "));
    EXPECT_EQ(lines().last(), "05.03.2024,10:00:00,3.5,270,-4.50,80.0,1013.0,0.00");
    EXPECT_TRUE(SensorExists("Only on the stick"));
    ASSERT_EQ(readStatusFile()->size(), 1U);
    EXPECT_EQ(readStatusFile()->front().Station_Number, 77);

    EXPECT_EQ(convert(false).end, DataEnd::Aborted);
    EXPECT_EQ(times(), "08:00");
}

TEST_F(Stick, SavesTheWholeRecordsOfACutFileAndNoneOfAForeignOne) {
    put("cut.KMH", averages(8, 3).chopped(5));
    put("good.KMH", averages(9, 2));
    logger.changeStation([](sim::StationView& view) { view.storesExtremes = 1; });
    put("other.KMH", averages(10, 7)); // as long as 19 records without extremes

    const DataResult result = convert();
    EXPECT_EQ(result.end, DataEnd::DamagedFiles);
    EXPECT_EQ(result.detail, "cut.KMH, other.KMH");
    EXPECT_EQ(times(), "08:00 08:10 09:00 09:10");
}

// Opened as a file, a FIFO waits for a writer for good, and a terminal for its input.
TEST_F(Stick, SkipsAndNamesWhatIsNoOrdinaryFileWithoutWaitingForIt) {
    const QString fifo = folder.path("fifo");
    ASSERT_EQ(::mkfifo(qPrintable(fifo), 0600), 0);
    put("a.KMH", averages(8, 2));
    ASSERT_TRUE(QFile::link("/dev/ptmx", folder.path("stick/KELDRA/b.KMH")));
    ASSERT_TRUE(QFile::link(fifo, folder.path("stick/KELDRA/c.KMH")));
    ASSERT_EQ(::mkfifo(qPrintable(folder.path("stick/KELDRA/d.KMH")), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", folder.path("stick/e.KMH")));

    ::alarm(30); // ends the tests, rather than waiting for ever
    const DataResult result = convert();
    QFile::remove(folder.path("stick/KELDRA/keldra.CFG"));
    ASSERT_TRUE(QFile::link(fifo, folder.path("stick/KELDRA/keldra.CFG")));
    const DataResult withoutImage = convert();
    ::alarm(0);

    EXPECT_EQ(result.end, DataEnd::DamagedFiles);
    EXPECT_EQ(result.detail, "b.KMH, c.KMH, d.KMH, e.KMH");
    EXPECT_EQ(times(), "08:00 08:10");
    EXPECT_EQ(withoutImage.end, DataEnd::NoConfiguration);
}

// Random bytes or a hole of zero bytes after good averages, at the end of a block or within one, however few; a clock
// that was set back now and then, up to the file's last averages, is no such end.
TEST_F(Stick, KeepsTheAveragesBeforeBytesThatNoLoggerWroteAndNamesTheFile) {
    std::mt19937 random(1);
    const qsizetype recordSize = averages(0, 1).size();
    const auto zeros = [&](int records) { return QByteArray(records * recordSize, '\0'); };
    const auto junk = [&](int records) { return randomBytes(random, records * recordSize); };
    struct Case {
        QByteArray content;
        int kept;
        DataEnd end = DataEnd::DamagedFiles;
    };
    for (const auto& [content, kept, end] :
         {Case{averages(0, 1000) + junk(200'000 / recordSize), 1000},
          Case{averages(0, 1500) + junk(200'000 / recordSize), 1500}, Case{averages(0, 2995) + zeros(100), 2995},
          Case{averages(0, 990) + junk(40) + averages(12, 20), 990}, Case{averages(0, 100) + zeros(1), 100},
          Case{averages(0, 100) + zeros(15), 100}, Case{averages(0, 995) + zeros(10), 995},
          Case{averages(0, 100) + junk(1), 100}, Case{averages(0, 100) + junk(15), 100},
          Case{averages(0, 995) + junk(10), 995},
          Case{zeros(3) + averages(0, 50) + zeros(15) + averages(9, 50) + zeros(1) + averages(18, 50), 150},
          Case{averages(5, 1500) + averages(2, 700) + averages(2, 10) + averages(2, 10), 2220, DataEnd::Complete},
          Case{averages(5, 100) + averages(2, 2), 102, DataEnd::Complete}}) {
        put("a.KMH", content);
        QFile::remove(path);
        const DataResult result = convert();
        const int records = int(content.size() / recordSize);
        EXPECT_EQ(result.end, end) << records << " records, " << kept;
        EXPECT_EQ(result.detail, end == DataEnd::Complete ? "" : "a.KMH") << records << " records, " << kept;
        EXPECT_EQ(result.count, kept) << records << " records";
        EXPECT_EQ(lines().size(), kept + 1) << records << " records";
        EXPECT_THAT(QString(lines().join('\n')), Not(HasText("1969"))) << records << " records";
    }
}

TEST_F(Stick, KeepsTheOlderFileOfAFullDisk) {
    folder.write("CF.CSV", "older");
    // The short file fails only as it is saved, the long one while its lines are written.
    for (const int count : {85, 400}) {
        put("a.KMH", averages(0, count));
        const DataResult result = [&] {
            const FileSizeLimit onePage(4096);
            return convert();
        }();
        EXPECT_EQ(result.end, DataEnd::WriteError) << count;
        EXPECT_THAT(resultText(result), AllOf(HasText("nichts gespeichert"), HasText(std::strerror(EFBIG)))) << count;
        EXPECT_EQ(folder.read("CF.CSV"), "older") << count;
    }
}

TEST_F(Stick, RefusesAMissingOrDamagedConfiguration) {
    put("a.KMH", averages(8, 3));
    folder.write("CF.CSV", "older");
    for (const QByteArray& damaged : {image.chopped(1), image + '\0', QByteArray(image).replace(600, 1, "\x7F")}) {
        put("keldra.CFG", damaged);
        EXPECT_EQ(convert().end, DataEnd::DamagedConfiguration);
    }
    QFile::remove(drive + "/KELDRA/keldra.CFG");
    EXPECT_EQ(convert().end, DataEnd::NoConfiguration);
    EXPECT_EQ(folder.read("CF.CSV"), "older");
}

TEST_F(Stick, FilesOfSeveralGigabytesAreReadInLittleMemory) {
    if (!AddressSpaceLimit::isUsable())
        GTEST_SKIP() << "The address sanitizer needs more address space than the limit leaves";
    constexpr qint64 gigabyte = 1 << 30;
    constexpr int cancelledAfter = 100'000;
    constexpr int averageCount = cancelledAfter + 2000; // the rest is a hole, which no logger writes
    const QByteArray start = averages(0, 1000).repeated(averageCount / 1000); // a clock set back now and then
    const qint64 recordSize = start.size() / averageCount;
    const qint64 size = 3 * gigabyte / recordSize * recordSize;
    putSparse("big.KMH", size, start, averages(23, 2));
    const QByteArray image = folder.read("stick/KELDRA/keldra.CFG");
    putSparse("keldra.CFG", size);

    double lastShare = 0;
    const auto cancelLate = [&](double share, const DataResult& soFar) {
        EXPECT_GE(share, lastShare);
        lastShare = share;
        return soFar.count < cancelledAfter;
    };
    const ResidentPeak peak;
    const auto [imageResult, dataResult] = [&] {
        const AddressSpaceLimit aLittleMore(256 << 20);
        const DataResult refused = KP_Lese_CF(drive, path, cancelLate);
        put("keldra.CFG", image);
        return std::pair(refused, KP_Lese_CF(drive, path, cancelLate));
    }();
    EXPECT_LT(peak.growth(), 64 << 20);

    EXPECT_EQ(imageResult.end, DataEnd::DamagedConfiguration);
    EXPECT_EQ(dataResult.end, DataEnd::Aborted);
    EXPECT_THAT(dataResult.count, AllOf(Ge(cancelledAfter), Le(cancelledAfter + 1000)));
    EXPECT_NEAR(lastShare, double(dataResult.count) * recordSize / size, 1e-3);
    const QByteArrayList written = lines();
    ASSERT_EQ(written.size(), dataResult.count + 1);
    EXPECT_EQ(written[1001].mid(11, 8), written[1].mid(11, 8));
    EXPECT_EQ(written[1002].mid(11, 8), "00:10:00");
}

TEST_F(Stick, WindowFindsAStickThatIsPluggedInLater) {
    put("a.KMH", averages(8, 3));
    inBothLanguages("KPREADUSBSTICK", KPREADUSBSTICK_SHOW, [this](WindowDriver& ui) {
        ui.find<List>("CBLAUFWERK").clear(); // the computer that runs the tests may have a stick of its own
        ui.click("CMDSTART");
        EXPECT_THAT(user.takeMessages(), ElementsAre(Msg_No_Removeable_Drive.text()));

        settings().removableFolders = {drive};
        ui.click("CMDREFRESH");
        ui.choose("CBLAUFWERK", drive);
        ui.click("CMDSTART");
        EXPECT_EQ(times(), "08:00 08:10 08:20");
        EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("3   (05.03.2024 08:00:00")));
        ui.inspect();
        ui.click("CMDEXIT");
        QFile::remove(path);
    });
}

/// The fixture's clock, on which each converted average takes 50 µs, as on a slow laptop, and nothing else takes
/// time: looking at the clock is free, so the job's pace is what it does and not how often it asks the time. When the
/// work reaches the chosen moment, the clock posts the action, which the event loop runs once the job lets it.
class WorkClock final : public Clock {
public:
    static constexpr std::chrono::microseconds perAverage{50};

    explicit WorkClock(FakeClock& fake) : fake_(fake) { setProgramClock(this); }
    ~WorkClock() override { setProgramClock(&fake_); }

    /// For the next conversion, which counts its averages from none.
    void postAfter(Milliseconds span, std::function<void()> action) {
        postAt_ = ticks() + span;
        action_ = std::move(action);
        postedAt_.reset();
        counted_ = 0;
    }
    void converted(int averages) {
        worked_ += (averages - std::exchange(counted_, averages)) * perAverage;
        if (!postedAt_ && ticks() >= postAt_) {
            postedAt_ = ticks();
            QMetaObject::invokeMethod(qApp, action_, Qt::QueuedConnection);
        }
    }
    std::optional<Milliseconds> postedAt() const { return postedAt_; }

    QDateTime now() const override { return fake_.now().addMSecs((ticks() - fake_.ticks()).count()); }
    Milliseconds ticks() const override { return fake_.ticks() + std::chrono::duration_cast<Milliseconds>(worked_); }
    bool waitUntil(const std::function<bool()>& done, Milliseconds limit) override {
        return fake_.waitUntil(done, limit);
    }
    TimerId schedule(Milliseconds delay, std::function<void()> action) override {
        return fake_.schedule(delay, std::move(action));
    }
    void cancel(TimerId timer) override { fake_.cancel(timer); }

private:
    FakeClock& fake_;
    std::chrono::microseconds worked_{0};
    int counted_ = 0;
    Milliseconds postAt_{0};
    std::function<void()> action_;
    std::optional<Milliseconds> postedAt_;
};

/// A writing window whose job is the stick's conversion, as in the stick's own window, and which also tells the
/// clock how many averages the job has converted.
class WorkingStickWindow final : public WritingWindow {
public:
    WorkingStickWindow(QString drive, std::function<void(int)> converted)
        : WritingWindow(nullptr, "WORKINGSTICK"), drive_(std::move(drive)), converted_(std::move(converted)) {
        layOutBelow({}, {});
    }

private:
    bool checkSource() override { return true; }
    std::optional<DataResult> writeFile(const QString& path, const DataProgress& progress) override {
        return KP_Lese_CF(drive_, path, [&](double share, const DataResult& soFar) {
            converted_(soFar.count);
            return progress(share, soFar);
        });
    }

    QString drive_;
    std::function<void(int)> converted_;
};

TEST_F(Stick, WindowSeesAStopDuringTheConversionWellWithinATenthOfASecond) {
    constexpr int averageCount = 60'000;
    put("a.KMH", averages(0, 1000).repeated(averageCount / 1000));
    WorkClock work(clock);
    windows.whenOpens("WORKINGSTICK", [&](WindowDriver& ui) {
        // Stops at moments all through a showing of the progress, in steps of the work between two looks at the stop.
        for (Milliseconds postAfter = 200ms; postAfter < 200ms + ProgressPace::interval; postAfter += 10ms) {
            std::optional<Milliseconds> seenAt;
            work.postAfter(postAfter, [&] {
                seenAt = programClock().ticks();
                ui.click("CMDSTOP");
            });
            QFile::remove(path);
            ui.click("CMDSTART");
            EXPECT_THAT(user.takeMessages(), ElementsAre(HasText("abgebrochen")));
            EXPECT_LT(std::ssize(lines()) - 1, averageCount);
            ASSERT_TRUE(work.postedAt() && seenAt) << postAfter;
            EXPECT_LT(*seenAt - *work.postedAt(), ProgressPace::interval / 2) << postAfter;
        }
        ui.click("CMDEXIT");
    });
    WorkingStickWindow(drive, [&](int averages) { work.converted(averages); }).showModal();
}

} // namespace
} // namespace keldra::test
