/*
 * Builds the texts from which a trigger is chosen; as "no entry" comes first, an item's index
 * equals its channel number, for example 3 for channel 3.
 */
#include "station/trigger_list.h"

#include "model/station_record.h"
#include "shell/language.h"

namespace keldra {

QStringList triggerTexts() {
    const QString prefix = UT_GET_IniText("KPSTATION", "Schaltausgang", "Schaltkanal:_");
    QStringList texts{noEntryName};
    for (int channel = 1; channel <= switchingChannelCount; ++channel)
        texts << prefix + QString::number(channel);
    return texts;
}

} // namespace keldra
