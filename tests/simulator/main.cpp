/*
 * Runs the simulated logger as a command-line program. It checks the options, prepares the station
 * and its misbehaviour, opens the TCP port, the UDP port and the pseudo-terminal, and prints where
 * they are. A bad option value or a port that cannot be opened ends the program through fail().
 * After that the event loop does the work, and the onRequest callback reports commands and changes
 * of the station.
 */
#include "simulator/simulated_logger.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace keldra::test::sim;

constexpr int highestPort = 65'535;
constexpr int highestStation = 9'999;
constexpr int highestCommand = 255; // a command code is one byte

void say(const QString& line) {
    std::puts(qPrintable(line));
    // Output to a pipe or file is buffered in blocks, so without this a waiting reader would not
    // see the line yet.
    std::fflush(stdout);
}

// Being noreturn, it lets callers use their value right after the check. std::exit() does not run
// the destructors of main()'s local objects.
[[noreturn]] void fail(const QString& reason) {
    std::fprintf(stderr, "keldra-logger-sim: %s\n", qPrintable(reason));
    std::exit(EXIT_FAILURE);
}

int numberOption(const QCommandLineParser& arguments, const QString& name, int lowest, int highest) {
    bool isNumber = false;
    const int number = arguments.value(name).toInt(&isNumber);
    // Text that is no number, an empty value and one too large for int all clear isNumber; both
    // limits are themselves allowed.
    if (!isNumber || number < lowest || number > highest)
        fail(QString("--%1 takes a number from %2 to %3").arg(name).arg(lowest).arg(highest));
    return number;
}

template <typename T>
T required(const std::optional<T>& result, const QString& failure) {
    if (!result)
        fail(failure);
    return *result;
}

/// "corrupt@22*2" corrupts the first two answers to command 22; without "@22" every command is meant, and without "*2"
/// every request.
std::pair<Fault, Occasion> misbehaviour(const QString& choice) {
    // Nine digits at most keep the count within an int. Three digits still allow 999 as a command,
    // so the range is checked below.
    static const QRegularExpression syntax(R"(^([a-z-]+)(?:@(\d{1,3}))?(?:\*(\d{1,9}))?$)");
    const QRegularExpressionMatch parts = syntax.match(choice);
    const std::optional<Fault> fault = parts.hasMatch() ? faultNamed(parts.captured(1)) : std::nullopt;
    if (!fault || parts.captured(2).toInt() > highestCommand)
        fail(QString("--misbehave takes one of %1, perhaps followed by @ and a command code and by * and a number of "
                     "requests; not \"%2\"")
                 .arg(faultNames().join(", "), choice));
    Occasion occasion;
    // Asks whether the group is there, because a missing one also reads as 0 and would turn "every
    // command" into command 0.
    if (parts.hasCaptured(2))
        occasion.command = parts.captured(2).toInt();
    if (parts.hasCaptured(3))
        occasion.count = parts.captured(3).toInt();
    return {*fault, occasion};
}

// The request callback also compares this text to notice a change, so a change in any other field
// of the station goes unreported.
QString describe(const StationView& station) {
    return QString("Station %1 \"%2\", averages of %3 min")
        .arg(station.number.value())
        .arg(station.name.text().trimmed())
        .arg(station.averageMinutes.value());
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    QCommandLineParser arguments;
    arguments.setApplicationDescription("A simulated weather-station logger, to try KELDRA_Q7_Plt without hardware.");
    arguments.addHelpOption();
    arguments.addOptions({
        {"tcp-port", "The TCP port (4648); 0 takes a free one.", "port", "4648"},
        {"udp-port", "The UDP port for live values (4649); 0 takes a free one.", "port", "4649"},
        {"station", "The station number (1).", "number", "1"},
        {"keep-averages", "Past averages can still be retrieved after the memory was cleared."},
        {"verbose", "Prints every command received."},
        {"misbehave",
         "Answers in this way: " + faultNames().join(", ") +
             ". With @code only that command, with *n only its first n requests. May be repeated; the last one holds "
             "where several strike.",
         "way"},
    });
    arguments.process(application);
    const int tcpPort = numberOption(arguments, "tcp-port", 0, highestPort);
    const int udpPort = numberOption(arguments, "udp-port", 0, highestPort);
    const int number = numberOption(arguments, "station", 1, highestStation);

    SimulatedLogger logger;
    logger.changeStation([&](StationView& station) { station.number = number; });
    logger.keepsAverages = arguments.isSet("keep-averages");
    // The order of the command line has to be kept, since the help text promises that the last
    // matching choice holds.
    for (const QString& choice : arguments.values("misbehave")) {
        const auto [fault, occasion] = misbehaviour(choice);
        logger.misbehave(fault, occasion);
    }
    QString stationLine = describe(logger.configuration.station());
    // The callback refers to local variables of main(), which live until exec() returns.
    logger.onRequest = [&](const Request& request) {
        if (arguments.isSet("verbose"))
            say(QString("Command %1 with %2 bytes").arg(request.command).arg(request.data.size()));
        // Whoever tries the program sees what a send has changed.
        if (const QString now = describe(logger.configuration.station()); now != stationLine)
            say("Now " + (stationLine = now));
        // Nothing in this program reads these lists, and they would otherwise grow for as long as
        // it runs.
        logger.requests.clear();
        logger.greetings.clear();
    };

    // For port 0 the result is the port actually taken, so the lines below print it and not the
    // option.
    const int tcp = required(logger.listenTcp(tcpPort), QString("cannot listen on TCP port %1").arg(tcpPort));
    const int udp = required(logger.udp.listen(udpPort), QString("cannot listen on UDP port %1").arg(udpPort));
    const QString device = required(logger.openTerminal(), "cannot open a pseudo-terminal");
    say(stationLine = describe(logger.configuration.station()));
    say(QString("TCP     %1:%2 (also on %3)").arg(tcpHost).arg(tcp).arg(udpHost));
    say(QString("UDP     %1:%2 (live values by UDP need this host)").arg(udpHost).arg(udp));
    // One arg() call replaces both places marked %1, so the device path appears twice.
    say(QString("Serial  %1 (to use it, put COM7=%1 into keldra.conf)").arg(device));
    return QCoreApplication::exec();
}
