/*
 * Turns the joined command line into start modes and prepares the arguments for a restarted
 * instance. The LAN word has an effect only where the ID contains the expected name, and the title
 * is completed before the caption copies it in LAN mode.
 */
#include "shell/command_line.h"

#include "shell/program.h"
#include "shell/settings.h"

namespace keldra {
namespace {

const QString multipleInstancesWord = "MULTI_INST";

} // namespace

StartModes parseCommandLine(const QStringList& words, const QString& id, const Settings& settings) {
    const QString line = words.join(u' ');
    const auto has = [&](const QString& word) { return line.contains(word, Qt::CaseInsensitive); };
    const bool isMakersMachine = id.contains("ORVANT", Qt::CaseInsensitive);

    // The extended mode's word is tested for emptiness first, because contains() finds an empty
    // string in every text.
    StartModes modes{
        .multipleInstances = has(multipleInstancesWord),
        .extendedMode = !settings.extendedModeWord.isEmpty() && line.contains(settings.extendedModeWord),
        .lanMode = isMakersMachine && has("LAN"),
        .extDacEnabled = has("EXTDAC"),
        .modbusRtuOnRs232 = has("MB232"),
        .mouseWheelEnabled = !has("NOMW"),
        .showUsage = has("?"),
        .title = ProgramName,
    };
    if (modes.extendedMode)
        modes.title += "   *A_M*";
    if (isMakersMachine)
        modes.title += modes.lanMode ? " - LAN - " : " - HD - ";
    modes.caption = modes.lanMode ? modes.title : ProductWord;
    return modes;
}

QStringList restartWords(QStringList words) {
    // Removing the word before adding it keeps it from piling up over repeated restarts.
    words.removeAll(multipleInstancesWord);
    words.prepend(multipleInstancesWord);
    return words;
}

} // namespace keldra
