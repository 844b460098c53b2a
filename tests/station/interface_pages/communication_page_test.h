/*
 * Puts one page in a window of its own and moves a station record through it: `show` fills the
 * controls, and `read` writes them back into the same `station`.
 */
#pragma once

#include "model/station_record.h"
#include "model/vocabulary.h"
#include "support/program_test.h"
#include "support/window_driver.h"

namespace keldra::test {

/// One communication page by itself, and a new station for it.
template <typename PageType>
class CommunicationPage : public ProgramTest {
protected:
    CommunicationPage() { Init_Station(station); }

    void show() { window.page.showRecord(station); }
    // Returns the member itself, so a later change to `station` shows in the result.
    const Station_Record& read() { return window.page.readRecord(station), station; }

    /// Shows `station` in both languages.
    void inspect(const QString& pictureSuffix = {}) {
        show();
        ui.inspect(pictureSuffix);
        folder.useEnglish();
        PageWindow<PageType> english = newWindow();
        english.page.showRecord(station);
        WindowDriver(english).inspect(pictureSuffix);
    }

    // Must stand before `ui`, which is bound to it.
    PageWindow<PageType> window = newWindow();
    WindowDriver ui{window};
    Station_Record station;

private:
    static PageWindow<PageType> newWindow() {
        // Runs before the page is built, also for the English window.
        Init_Global_Array();
        return {960, 522};
    }
};

} // namespace keldra::test
