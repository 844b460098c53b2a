/*
 * Builds a modal window with facts about the program and a table of the components it has loaded.
 * The constructor does all the work and fills the table once, so nothing is refreshed while the
 * window is open.
 */
#include "app/info_window.h"

#include "app/app_info.h"
#include "platform/system.h"
#include "shell/program.h"
#include "shell/windows/window.h"

#include <QDateTime>
#include <QFileInfo>

namespace keldra {
namespace {

const QString unknown = "----------";

// A component whose file does not exist still gets its row: the date becomes the dashes, and the
// size is 0, as QFileInfo reports for a missing file.
QStringList cellsOf(const Component& component) {
    const QFileInfo file(component.path);
    return {component.name, "Ver.: " + (component.version.isEmpty() ? unknown : component.version),
            file.exists() ? file.lastModified().toString("dd.MM.yyyy HH:mm:ss") : unknown,
            QString::number(file.size())};
}

void Get_Program_Info(Grid& table) {
    std::vector<Component> components = loadedComponents();
    // Compared in lower case, so that capital letters do not sort ahead of the rest.
    std::ranges::sort(components, {}, [](const Component& component) { return component.name.toLower(); });
    table.resetRows(static_cast<int>(components.size()));
    for (int row = 0; row < table.rowCount(); ++row) {
        // The column counter belongs to the loop and restarts at 0 for each row, so the order in
        // cellsOf has to match the grid's four columns.
        for (int column = 0; const QString& cell : cellsOf(components[row]))
            table.setText(row, column++, cell);
    }
}

class INFO final : public Window {
public:
    explicit INFO(Owner owner) : Window(owner, "INFO") {
        setCaption("Information");
        setSize(462, 492);
        setHelpContext(220);

        frame("FRFIRMWARE", "Unterstützte Firmwareversionen:").at(4, 435, 451, 50).font(9);
        fixedLabel("LBLFIRMWARE", "2.200     -     2.300").at(16, 455, 425, 20).font(10, Weight::Bold);
        exitButton("CMDEXIT", "Funktion beenden und schließen").at(2, 1, 80, 48);
        Grid& components = grid("LSTINFO", {{.width = 160}, {.width = 88}, {.width = 120}, {.width = 60}});
        Get_Program_Info(components.withoutRowNumbers().withoutTitles().at(4, 172, 451, 254));

        addFact(52, "Label1", "Programm:", ProgramName);
        addFact(76, "Label2", "Version:", AppInfo.version);
        addFact(100, "Label3", "Build:", AppInfo.build);
        addFact(124, "Label4", "Copyright:", AppInfo.copyright);
        addFact(148, "Label5", "Datenpfad:", ProgramFolder());
    }

private:
    // The key names the caption, and the key with "Value" added names the field beside it, as in
    // Label1 and Label1Value.
    void addFact(int y, const QString& key, const QString& german, const QString& value) {
        label(key, german).at(4, y, 97, 20);
        display(key + "Value").at(117, y, 337, 20).setText(value);
    }
};

} // namespace

void INFO_SHOW(Owner owner) {
    INFO(owner).showModal();
}

} // namespace keldra
