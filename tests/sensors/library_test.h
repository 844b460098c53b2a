#pragma once

#include "sensors/editor/sensor_editor.h"
#include "sensors/library/library.h"
#include "sensors/relay/relay_editor.h"
#include "support/database_test.h"
#include "support/window_driver.h"

namespace keldra::test {

/// The editor of the library of `R`, over an empty database.
template <Record R>
class LibraryTest : public DatabaseTest {
protected:
    static constexpr bool ofSensors = std::same_as<R, Sensor_Record>;
    static constexpr auto names = ofSensors ? "CBSENSOR" : "CBAKTOR";

    /// Opens the editor, runs the script and leaves.
    void inEditor(const ModalWindows::Script& script) {
        windows.whenOpens(ofSensors ? "KPSENSOR" : "KPAKTOR", [&](WindowDriver& ui) {
            script(ui);
            ui.click("CMDEXIT");
        });
        (ofSensors ? KPSENSOR_SHOW : KPAKTOR_SHOW)(nullptr);
    }

    static R stored(const QString& name) { return Library<R>::read(name).value(); }

    static void startNew(const WindowDriver& ui, const QString& name) {
        ui.click("CMDNEW");
        ui.typeOn(name);
    }

    /// What is stored after the definition was shown, edited by the script and saved.
    R savedAfter(
        const R& definition, const ModalWindows::Script& edit = [](WindowDriver&) {}) {
        store(definition);
        inEditor([&](WindowDriver& ui) {
            ui.choose(names, nameOf(definition));
            edit(ui);
            ui.click("CMDSAVE");
        });
        return stored(nameOf(definition));
    }
};

} // namespace keldra::test
