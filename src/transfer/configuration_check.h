#pragma once

#include "model/station_record.h"
#include "shell/user.h"

#include <QStringList>

namespace keldra {

/// The entries that the channel lists of each page got when they were last filled (see `channelEntries`). They tell
/// which sensor the user meant; the channel may have been given another since.
struct ListedChannels {
    QStringList nmea;
    QStringList ship;
    QStringList dac;
    QStringList wind;
};

enum class CheckResult { Passed = 0, Refused = 1 };

/// Whether the station, as just read back from the editor, may go to a logger. The first broken rule is shown.
///
/// Two things are corrected without a word. A mobile modem on COM3 to COM6 is taken away, also from the current
/// station. And a station that passes has its Modbus sensor ports switched off where no channel uses them, which the
/// caller has to show on the interface page.
[[nodiscard]] CheckResult Check_Configuration(Owner owner, Station_Record& station, const ListedChannels& listed);

} // namespace keldra
