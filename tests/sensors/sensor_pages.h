#pragma once

#include "model/codes.h"
#include "support/window_driver.h"

namespace keldra::test {

/// The sensor editor shows the page of one channel kind at a time, and some fields only for some processings: inspects
/// a new definition on the page of every kind, with the fields that a rain gauge and a polynomial add.
inline void inspectEverySensorPage(const WindowDriver& ui) {
    ui.click("CMDNEW");
    ui.choose("CBVERARBEITUNG", Processing::PrecipitationSum);
    ui.choose("CBOSKALIERUNG", Scaling::Polynomial);
    for (int kind = 0; kind <= ChannelKind::Virtual; ++kind) {
        ui.choose("CBKANALTYP", kind);
        ui.inspect(QString("kind%1").arg(kind));
    }
}

} // namespace keldra::test
