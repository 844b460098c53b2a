/*
 * Shows the main window, whose buttons and popup menu are built from two tables of actions. The
 * actions of both tables pass through afterLogin, so they run only after a successful login or
 * under a policy that asks for none. Closing the window, changing the language and failing the
 * login too often each end it with an Ending, which KPSTART_SHOW hands to its caller. The first
 * two save the window's position on the way out.
 */
#include "app/start_window.h"

#include "app/info_window.h"
#include "app/language_window.h"
#include "data/format_window.h"
#include "data/graph_window.h"
#include "data/last_average_window.h"
#include "data/retrieval_window.h"
#include "data/stick_window.h"
#include "data/table_window.h"
#include "link/security_parameter.h"
#include "live/live_window.h"
#include "model/database.h"
#include "model/stores.h"
#include "model/workspace_station.h"
#include "platform/clock.h"
#include "platform/forms/menu.h"
#include "platform/forms/placement.h"
#include "record_files/export_window.h"
#include "record_files/import_window.h"
#include "record_files/reorganisation_window.h"
#include "record_files/sensor_list_window.h"
#include "security/login_windows.h"
#include "security/security_window.h"
#include "security/user_store.h"
#include "sensors/editor/sensor_editor.h"
#include "sensors/my_sensors_window.h"
#include "sensors/relay/relay_editor.h"
#include "shell/messages.h"
#include "shell/program.h"
#include "shell/windows/window.h"
#include "shell/workspace.h"
#include "station/editor/station_editor.h"
#include "utilities/document_viewer.h"
#include "utilities/status_code_window.h"
#include "utilities/utility_window.h"

namespace keldra {
namespace {

constexpr Rgb paleYellow{254, 255, 236};
/// So much of the start window has to be on the desktop, or it comes back at the desktop's edge.
constexpr int leastVisible = 100;
constexpr Milliseconds loginDelay = 500ms;

/// What a button or menu entry does; the start window is the owner of what it opens.
using Action = std::function<void(Owner)>;

struct Tool {
    int identifier;
    const char* name;
    QRect place;
    const char* icon;
    const char* tooltipKey;
    const char* tooltip;
    Action action;
};

/// Without a command, a separator.
struct MenuItem {
    int command = 0;
    const char* key = nullptr; ///< `nullptr`: German in every language
    const char* text = "";
    Action action;
};

// Works on one axis. With a desktop length of 1920 the position 1820 is kept, while 1821 and -1
// both become 0.
int keptOnDesktop(int position, int desktopLength) {
    return position < 0 || position > desktopLength - leastVisible ? 0 : position;
}

// Each axis is judged by itself, so a window too far to the right keeps its vertical position.
QPoint keptOnDesktop(QPoint position) {
    const QRect desktop = desktopBounds();
    return {keptOnDesktop(position.x(), desktop.width()), keptOnDesktop(position.y(), desktop.height())};
}

// Binds the mode, so that one window function fits Action and can serve several menu entries.
Action inMode(void (*show)(Owner, Exchange_Mode), Exchange_Mode mode) {
    return [show, mode](Owner owner) { show(owner, mode); };
}

// The closing message appears only if the store reports Done for the whole run.
void adjustRecordLengths(Owner owner) {
    showMessage(owner, "Datensatzlänge wird angepasst", {});
    if (Station_Resave_All() == StoreResult::Done)
        showMessage(owner, "Fertig", {});
}

// The menu shows this entry to every user, so the check stands here; for anyone but the
// administrator a click does nothing.
void openSecuritySettings(Owner owner) {
    if (Current_User == AdministratorName)
        KPSECURITY_SHOW(owner);
}

class KPSTART final : public Window {
public:
    explicit KPSTART(const StartModes& modes);

private:
    std::vector<Tool> tools();
    std::vector<MenuItem> menuItems();
    Button& addTool(const Tool& tool);
    Handler afterLogin(Action action);
    void Label_Start_Login();
    void Create_Menu_Start();
    void changeLanguage();
    void KPSTART_Exit(Ending ending);

    Timer keepAlive_;
    Timer login_;
};

KPSTART::KPSTART(const StartModes& modes) : Window(nullptr, "KPSTART", "Start") {
    setTitle(modes.caption);
    setSize(124, 691);
    letSpacingGiveWay(0.6);
    setBackground(paleYellow);
    // The workspace record has to be read before the window is built. A corner saved on a larger
    // desktop comes back to the edge.
    setPosition(keptOnDesktop(QPoint(WorkspaceRecord.X, WorkspaceRecord.Y)));
    setHelpContext(0);
    addMinimizeButton();
    becomeMainWindow();
    // Closing goes through KPSTART_Exit, so that the position is saved here as well.
    onCloseRequest([this] { KPSTART_Exit(Ending::Exit); });

    fixedLabel("LOGO").id(1003).at(2, 2, 120, 32).icon("logo", 120, 32).onDoubleClicked([this] { minimize(); });
    fixedLabel("TITLE", modes.title).id(1004).at(2, 37, 120, 61).sunken().wrapped().centered().font(9, Weight::Bold);
    for (const Tool& tool : tools())
        addTool(tool).onClicked(afterLogin(tool.action));
    // Left out of tools() because its click must not go through afterLogin: the program can be
    // left without a login.
    addTool({1007, "CMDEXIT", {2, 630, 120, 59}, "exit", "TT_Exit_Prog", "Programm beenden"}).onClicked([this] {
        requestClose();
    });

    keepAlive_.every(std::chrono::seconds(KeepAliveSeconds), pingDatabaseServer);

    // Reset before the timer can open the login. Under a policy flag of 0 no login follows and
    // Login_OK stays false, which is why afterLogin tests the flag too.
    Login_OK = false;
    Current_User.clear();
    if (Security_Parameter.Policy_Flag != 0)
        login_.once(loginDelay, [this] { Label_Start_Login(); });
}

// The places are x, y, width and height. Two narrow tools share a row and end where a wide one
// does: 63 + 59 = 2 + 120 = 122.
std::vector<Tool> KPSTART::tools() {
    const Action menu = [this](Owner) { Create_Menu_Start(); };
    const Action help = [this](Owner) { showHelp(0); };
    // clang-format off
    return {
        {1008, "CMDSTATION",    { 2, 100, 120, 59}, "station",     "TT_Config",       "Logger konfigurieren",
         KPSTATION_SHOW},
        {1005, "CMDUTILITY",    { 2, 159, 120, 59}, "utilities",   "TT_Tool",         "Utilities",
         KPUTILITY_SHOW},
        {1010, "CMDMOMENTAN",   { 2, 218, 120, 59}, "live_values", "TT_Momentanwert", "Momentanwerte anzeigen",
         KPMOMENTAN_SHOW},
        {1009, "CMDMITTELWERT", { 2, 277, 120, 59}, "stored_data", "TT_Mittelwert",   "Messwerte abrufen und speichern",
         KPMITTELWERT_SHOW},
        {1000, "CMDTABELLE",    { 2, 336, 120, 59}, "table",       "TT_Tabelle",      "Datenlisten",
         KPSHOWCSV_SHOW},
        {1006, "CMDGRAFIK",     { 2, 394, 120, 59}, "graph",       "TT_Grafik",       "Grafische Darstellung",
         GRAFIK_SHOW},
        {1011, "CMDMENU",       { 2, 452, 120, 59}, "menu",        "TT_Menu",         "Sonstige Funktionen",
         menu},
        {1002, "CMDSENSOR",     { 2, 511,  59, 59}, "sensor",      "TT_Sensor",       "Sensoren definieren",
         KPSENSOR_SHOW},
        {1001, "CMDAKTOR",      {63, 511,  59, 59}, "relay",       "TT_Aktor",        "Modbus Relais definieren",
         KPAKTOR_SHOW},
        {1012, "CMDINFO",       { 2, 570,  59, 59}, "info",        "TT_Info",         "Programm - Informationen",
         INFO_SHOW},
        {1013, "CMDHELP",       {63, 570,  59, 59}, "help",        "TT_Help",         "Hilfe",
         help},
    };
    // clang-format on
}

// Called at each opening of the menu, so the list follows ExtendedMode as it is then. A new
// command needs a number that neither list uses.
std::vector<MenuItem> KPSTART::menuItems() {
    std::vector<MenuItem> items{
        {1383, "mnuUSB", "USB Stick lesen", KPREADUSBSTICK_SHOW},
        {1392, "mnuSecurity", "Sicherheitseinstellungen", openSecuritySettings},
        {1375, "mnuCSV", "Einstellungen CSV", CSVFORMAT_SHOW},
        {},
        {1378, "mnuStatExp", "Stationsdaten exportieren", inMode(KPEXPORT_SHOW, Exchange_Mode::Stations)},
        {1379, "mnuStatImp", "Stationsdaten importieren", inMode(KPIMPORT_SHOW, Exchange_Mode::Stations)},
        {},
        {1387, "mnuMySensor", "Sensorauswahl 'My Sensors Only'", KPMYSENSORS_SHOW},
        {1380, "mnuSenExp", "Sensordaten exportieren", inMode(KPEXPORT_SHOW, Exchange_Mode::Sensors)},
        {1381, "mnuSenImp", "Sensordaten importieren", inMode(KPIMPORT_SHOW, Exchange_Mode::Sensors)},
        {},
        {1388, "mnuPackData", "Datenbank reorganisieren", PACKDATA_SHOW},
        {1385, "mnuPDF", "PDF Document anzeigen", [](Owner owner) { VIEWPDF_SHOW(owner); }},
        {1377, "mnuStatusCode", "Status Codes anzeigen", KPSTATUSCODE_SHOW},
        {},
    };
    const std::vector<MenuItem> extendedItems{
        {1389, nullptr, "Sensordaten im KELDRA_II Format exportieren",
         inMode(KPEXPORT_SHOW, Exchange_Mode::OlderSensors)},
        {},
        {1390, nullptr, "Sensorliste erstellen", KPSENLISTE_SHOW},
        {},
        {1391, nullptr, "Satzlängen anpassen", adjustRecordLengths},
        {},
        {1384, "mnuLMom", "Letzter Mittelwert", KPGETLASTMW_SHOW},
        {},
    };
    // Both lists end with a separator, so the language entry stands apart with or without the
    // extended items.
    if (ExtendedMode)
        std::ranges::copy(extendedItems, std::back_inserter(items));
    items.push_back({1382, "mnuSprache", "Sprache", [this](Owner) { changeLanguage(); }});
    return items;
}

// Leaves the click to the caller, since the exit button needs another handler than the rest.
Button& KPSTART::addTool(const Tool& tool) {
    const QRect& place = tool.place;
    return iconButton(tool.name, tool.icon, 48)
        .id(tool.identifier)
        .at(place.x(), place.y(), place.width(), place.height())
        .tooltip(tool.tooltipKey, tool.tooltip);
}

/// The window is on the screen for a moment before the login is.
Handler KPSTART::afterLogin(Action action) {
    // The condition is tested at the click and not when the handler is made, because the buttons
    // get their handlers before anyone has logged in.
    return [this, action = std::move(action)] {
        if (Login_OK || Security_Parameter.Policy_Flag == 0)
            action(this);
    };
}

/// The policy's number of failures is tolerated; the next one ends the program without saving the workspace.
void KPSTART::Label_Start_Login() {
    // With a maximum of 3 the loop runs for 0 to 3 failures, so the fourth failed login ends the
    // program.
    for (int failures = 0; failures <= Security_Parameter.Maximum_Failed_Logins; ++failures) {
        // The window may have been closed since the last attempt; that is no failed login and
        // needs no message.
        if (!isOpen())
            return;
        LOGIN_SHOW(this);
        // Comes before the test of Login_OK, so that the test sees the state after the password
        // window.
        if (Login_New_Password)
            NEUPW_SHOW(this);
        if (Login_OK)
            return;
        // openSecuritySettings goes by this name, so a failed attempt must not leave one behind.
        Current_User.clear();
    }
    // Stopped first, so that no ping follows the closing of the files while the message is on the
    // screen.
    keepAlive_.stop();
    TRM_Close_Files();
    Msg_Login_Failed(this);
    close(static_cast<int>(Ending::Failed));
}

void KPSTART::Create_Menu_Start() {
    std::vector<MenuEntry> entries;
    // An item without a key keeps its German text in every language. Separators arrive as command
    // 0 with an empty text.
    for (const MenuItem& item : menuItems())
        entries.push_back({item.command, item.key ? text(item.key, item.text) : item.text, afterLogin(item.action)});
    // The menu opens at its own button, which is found by name, so this text and the entry in
    // tools() have to change together. One star follows the iterator, the other the pointer it
    // refers to.
    popUpMenu(**std::ranges::find(controls(), QString("CMDMENU"), &Control::name), entries);
}

// A cancelled choice leaves the window as it is. After a saved one the Restart travels back to
// main, which starts the successor.
void KPSTART::changeLanguage() {
    if (SPRACHE_SHOW(this))
        KPSTART_Exit(Ending::Restart);
}

// The corner has to be in the record before the write, and the write comes before the close, while
// the record files are still open.
void KPSTART::KPSTART_Exit(Ending ending) {
    const QPoint corner = keptOnDesktop(position());
    WorkspaceRecord.X = corner.x();
    WorkspaceRecord.Y = corner.y();
    GetSetArbeitsplatz_Write();
    close(static_cast<int>(ending));
}

} // namespace

// The window's result is an int, so each Ending is cast to one at close and back here.
Ending KPSTART_SHOW(const StartModes& modes) {
    return static_cast<Ending>(KPSTART(modes).showModal());
}

} // namespace keldra
