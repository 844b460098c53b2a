/*
 * Each test writes its own keldra.conf into the test folder, loads it and compares the resulting
 * Settings, mostly as a whole, so that a line which changes an unexpected field also fails. The
 * cases run from a file with every key to single bad lines, then to noise, the log and the relay
 * host check, which reads the settings loaded last.
 */
#include "shell/settings.h"

#include "platform/files.h"
#include "support/program_test.h"
#include "support/source_tree.h"

namespace keldra::test {
namespace {

class SettingsFile : public ProgramTest {
protected:
    const Settings& load(QByteArrayView content) {
        folder.write("keldra.conf", content);
        loadSettings();
        return settings();
    }
};

TEST_F(SettingsFile, EveryKeyIsRead) {
    const Settings expected{
        .defaultStationPassword = "Föhn",
        .extendedModeWord = "sesame",
        .scrambleKey = 0x7F,
        .DataRelay_Host = "HUB.EXAMPLE",
        .databaseHost = "db.example",
        .databasePort = 5432,
        .databaseAccount = "anna",
        .databasePassword = "a;b#c\\d",
        .databaseName = "stations",
        .databaseTls = ServerTls::Verified,
        .databaseCertificate = "/etc/a b.crt",
        .databaseDeadline = std::chrono::seconds(45),
        .serialPorts = {{7, "/dev/pts/3"}, {256, "/dev/rfcomm0"}},
        .serviceAdapterName = "Adapter 2",
        .removableFolders = {"/mnt/a b", "/mnt/c"},
    };
    // Besides the values, this pins the reading rules: keys match in either case, blanks around
    // "=" and after ";" are dropped, the relay host is upper-cased, 05432 is decimal, "#" and ";"
    // stay in a password, and a closing ";" adds no empty folder.
    EXPECT_EQ(
        load(
            "DefaultStationPassword=Föhn\nextendedmodeword = sesame\nScrambleKey=0x7f\n"
            "DataRelay_Host=hub.example\nDatabaseHost=db.example\nDatabasePort=05432\nDatabaseAccount=anna\n"
            "DatabasePassword=a;b#c\\d\nDatabaseName=stations\nDatabaseTls=Verified\nDatabaseCertificate=/etc/a b.crt\n"
            "DatabaseDeadline=45\nCOM7=/dev/pts/3\ncom256=/dev/rfcomm0\n"
            "ServiceAdapterName=Adapter 2\nRemovableFolders=/mnt/a b; /mnt/c;\n"),
        expected);
}

TEST_F(SettingsFile, ExampleStatesTheDefaults) {
    EXPECT_EQ(load(readFile(sourceFile("resources/keldra.conf.example")).value()), Settings());
}

TEST_F(SettingsFile, UnusableValuesKeepTheirDefaults) {
    // One line per load, so that a failure points to its culprit. 65536 is one more than a 16-bit
    // port can hold.
    for (const char* line :
         {"ScrambleKey=0", "ScrambleKey=32", "ScrambleKey=256", "ScrambleKey=x", "DatabasePort=65536",
          "DatabasePort=-1", "DatabaseHost=", "DefaultStationPassword=twelve_chars", "DefaultStationPassword=пароль",
          "COM0=/dev/null", "COM3="})
        EXPECT_EQ(load(line), Settings()) << line;
    // No weaker mode takes the place of a mistyped one: the connection is refused instead.
    EXPECT_EQ(load("DatabaseTls=verify").unusableDatabaseTls, "verify");
    // An accepted mode must leave this field unset.
    EXPECT_EQ(load("DatabaseTls=Verified").unusableDatabaseTls, std::nullopt);
    // Nor does the default take the place of a deadline that is not a whole number of seconds in decimal.
    for (const char* value : {"0", "-1", "3601", "abc", "2.5", "", "0x10"}) {
        const Settings& loaded = load(QByteArray("DatabaseDeadline=") + value);
        EXPECT_EQ(loaded.unusableDatabaseDeadline, value);
        EXPECT_EQ(loaded.databaseDeadline, Settings().databaseDeadline) << value;
    }
    // Together with 3601 above, this fixes the upper limit: 3600 is the last accepted value.
    EXPECT_EQ(load("DatabaseDeadline=3600").databaseDeadline, std::chrono::seconds(3600));

    // A fixed seed gives the same noise in every run.
    std::mt19937 random(1);
    EXPECT_EQ(load(randomBytes(random, 10'000)), Settings());
}

TEST_F(SettingsFile, RejectedSecretStaysOutOfTheLog) {
    // Capturing has to begin before the load, which is what writes the message.
    testing::internal::CaptureStderr();
    load("DefaultStationPassword=far_too_long_a_secret");
    const QString log = QString::fromStdString(testing::internal::GetCapturedStderr());
    // The start of the value is enough to look for: a shortened secret would be found too.
    EXPECT_THAT(log, testing::AllOf(HasText("DefaultStationPassword"), testing::Not(HasText("far_too_long"))));
}

TEST_F(SettingsFile, RelayHostIgnoresCaseAndAnEmptyOneMatchesNothing) {
    load("DataRelay_Host=hub.example");
    EXPECT_TRUE(isDataRelayHost(" Hub.Example "));
    EXPECT_FALSE(isDataRelayHost("other.example"));
    load("DataRelay_Host=");
    // Trimmed, this name is as empty as the setting, yet must not match.
    EXPECT_FALSE(isDataRelayHost(" "));
}

} // namespace
} // namespace keldra::test
