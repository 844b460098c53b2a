/*
 * Lists the stored status words of the chosen station, one line each, and can delete the file that
 * holds them. Opening the window, choosing another station and clearing the file all lead to
 * Read_StatusCodes, which reads the whole file anew and filters it, so nothing is cached between
 * calls. The station comes from Record_Buffer_Station, which is used only after stations confirms
 * that there is a choice.
 */
#include "utilities/status_code_window.h"

#include "link/status_file.h"
#include "link/value_texts.h"
#include "model/keepers.h"
#include "shell/dates.h"
#include "shell/messages.h"
#include "shell/windows/tool_window.h"
#include "station_choice/station_row.h"

namespace keldra {
namespace {

constexpr Question Msg_Ask_Clear_Status{"Msg_Ask_Clear_Status", BoxButtons::YesNo,
                                        "Wollen Sie wirklich den Statusfile löschen?"};
constexpr Message Msg_Status_Unreadable{"Msg_Status_Unreadable", BoxIcon::Error,
                                        "Der Statusfile kann nicht gelesen werden."};
constexpr Message Msg_Status_Not_Cleared{"Msg_Status_Not_Cleared", BoxIcon::Error,
                                         "Der Statusfile konnte nicht gelöscht werden."};

constexpr int dashesInLine = 120;

/// The word itself is shown too, because not every bit has a name.
QString statusLine(const Status_Record_File& record) {
    // The word is padded to eight hex digits so that the columns line up: a value of 26 appears as
    // 0x0000001A.
    return UT_FORMAT_DATE24(record.Time, "DD.MM.YYYY  HH:NN:SS") + "\t0x" +
           QString::number(record.Status.value(), 16).toUpper().rightJustified(8, u'0') + u'\t' +
           trimBlanks(Status_Format(record.Status));
}

/// The file keeps only the low 16 bits of a station's number.
QStringList statusLines(const std::vector<Status_Record_File>& records, std::uint16_t station) {
    QStringList lines;
    for (const Status_Record_File& record : records) {
        if (record.Station_Number != station)
            continue;
        // Tested after the station filter, so a block begun by another station's record draws no
        // line here.
        if (record.New_Block == 1)
            lines << QString(dashesInLine, u'-');
        lines << statusLine(record);
    }
    return lines;
}

class KPSTATUSCODE final : public ToolWindow {
public:
    explicit KPSTATUSCODE(Owner owner);

    StationRow stations{*this, [this] { Read_StatusCodes(); }};

private:
    void Read_StatusCodes();
    // Deletes the whole file and with it the codes of every station, not only those of the chosen
    // one.
    void KPSTATUSCODE_CMDCLEAR();

    TextBox& codes_ = textBox("txtCodes");
};

KPSTATUSCODE::KPSTATUSCODE(Owner owner) : ToolWindow(owner, "KPSTATUSCODE") {
    setCaption("Status Codes");
    setSize(680, 480);
    setResizable();
    onOpened([this] { Read_StatusCodes(); });

    auto& clear = toolButton("CMDCLEAR", "clear").tooltip("TT_Clear_Status", "Status Codes aller Stationen löschen");
    clear.onClicked([this] { KPSTATUSCODE_CMDCLEAR(); });
    layOut(column({table({{stations.caption(), stations.list()}}), codes_, row({clear, stretch(), exitTool()})}));
}

void KPSTATUSCODE::Read_StatusCodes() {
    if (!stations.hasChoice())
        return codes_.setText(text("NoStation", "Bitte wählen Sie eine Station."));
    // Emptied before reading, so that an unreadable file does not leave the previous station's
    // codes on display.
    codes_.setText({});
    const auto records = readStatusFile();
    if (!records)
        return Msg_Status_Unreadable(this);
    // The number is cut to 16 bits like those in the file: station 70000 is searched as 4464.
    const QStringList lines =
        statusLines(*records, static_cast<std::uint16_t>(Record_Buffer_Station.fetch().Station_Number));
    // Appending scrolls to the newest status.
    codes_.appendLine(lines.isEmpty() ? text("NoCodes", "Für diese Station sind keine Status Codes gespeichert.")
                                      : lines.join(u'\n'));
}

void KPSTATUSCODE::KPSTATUSCODE_CMDCLEAR() {
    if (Msg_Ask_Clear_Status(this) != Answer::Yes)
        return;
    if (deleteStatusFile())
        Read_StatusCodes();
    else
        Msg_Status_Not_Cleared(this);
}

} // namespace

void KPSTATUSCODE_SHOW(Owner owner) {
    KPSTATUSCODE window(owner);
    // The window is built first because its station row makes the check; if that fails, the window
    // is never shown.
    if (window.stations.requireStations(owner))
        window.showModal();
}

} // namespace keldra
