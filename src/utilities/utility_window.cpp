/*
 * Offers the single logger commands, the SDI-12 dialogue and the two software uploads for the
 * station chosen at the top. The buttons for these are made by tool, which runs their work as a
 * job and only with a station chosen. An upload goes from uploadFile, which picks, reads and
 * confirms the file, through uploadPaced, which calls upload and feeds its progress to the
 * display, and back to uploadFile for the result. The version, progress and result fields belong
 * to the latest upload and are emptied by clearUpload.
 */
#include "utilities/utility_window.h"

#include "model/keepers.h"
#include "platform/clock.h"
#include "shell/program.h"
#include "shell/windows/job_window.h"
#include "station_choice/station_row.h"
#include "utilities/logger_commands.h"
#include "utilities/sdi_window.h"
#include "utilities/upload.h"

#include <QFileInfo>

namespace keldra {
namespace {

constexpr Message Msg_Upload_File_Unusable{"Msg_Upload_File_Unusable", BoxIcon::Error,
                                           "Die Datei ist leer, zu groß oder nicht lesbar:"};
constexpr Question Msg_Ask_Upload_Firmware{
    "Msg_Ask_Upload_Firmware", BoxButtons::YesNo,
    "Station: %1\nDatei: %2 (%3 Bytes)\n\nWollen Sie die Firmware des Loggers durch diese Datei ersetzen?"};
constexpr Question Msg_Ask_Upload_FTP{
    "Msg_Ask_Upload_FTP", BoxButtons::YesNo,
    "Station: %1\nDatei: %2 (%3 Bytes)\n\nWollen Sie den FTP-Client des Loggers durch diese Datei ersetzen?"};

constexpr Rgb green{0, 110, 40};
constexpr Rgb red{190, 0, 0};

class KPUTILITY final : public JobWindow {
public:
    explicit KPUTILITY(Owner owner);

    // Choosing another station empties the upload fields, which describe the logger of the station
    // chosen before.
    StationRow stations{*this, [this] { clearUpload(); }};

private:
    Layout declareCommands();
    Layout declareUploads();
    Button& tool(const char* key, const char* caption, const char* icon, Handler work);

    void uploadFile(UploadKind kind, const Question& question);
    /// Shows the progress some ten times a second, whatever the number of blocks, and the installation at once.
    UploadResult uploadPaced(UploadKind kind, const QByteArray& content);
    void showProgress(qsizetype sent, qsizetype size);
    QString resultText(UploadResult result) const;
    void clearUpload();

    Label& version_ = display("txtVersion").height(22);
    ProgressBar& progress_ = progressBar("barUpload").height(22);
    Label& result_ = display("txtResult").height(22);
    QString folder_ = ProgramFolder();
};

KPUTILITY::KPUTILITY(Owner owner) : JobWindow(owner, "KPUTILITY") {
    setCaption("Logger Utilities");
    minimizeWithMainWindow();
    // Jobs read the chosen station from the shared buffer, so the choice must not change while one
    // runs.
    lockDuringJobs({&stations.list()});

    auto& commands = frame("frmCommands", "Befehle").around(declareCommands());
    auto& uploads = frame("frmUpload", "Software des Loggers").around(declareUploads());
    auto& sdi = tool("cmdSDI", "SDI-12 Dialog", "terminal", [this] { KPSDI_SHOW(this); });
    layOut(
        column({table({{stations.caption(), stations.list()}}), gap(2), commands, uploads, row({sdi, stopAndExit()})}));
    progress_.setRange(0, 100);
    clearUpload();
}

/// The commands that ask first stand apart from the harmless ones.
Layout KPUTILITY::declareCommands() {
    std::vector<Layout> harmless;
    std::vector<Layout> drastic;
    for (const LoggerCommand& command : loggerCommands()) {
        // The reference stays valid because loggerCommands returns a static table. The station is
        // fetched at the click, not here.
        const auto run = [this, &command] { command.run(this, Record_Buffer_Station.fetch()); };
        (command.question ? drastic : harmless).push_back(tool(command.key, command.caption, command.icon, run));
    }
    return row({column(harmless), column(drastic)});
}

Layout KPUTILITY::declareUploads() {
    auto& firmware = tool("cmdFirmware", "Firmware aktualisieren ...", "firmware",
                          [this] { uploadFile(UploadKind::Firmware, Msg_Ask_Upload_Firmware); });
    auto& ftpClient = tool("cmdFTPClient", "FTP-Client aktualisieren ...", "firmware",
                           [this] { uploadFile(UploadKind::FtpClient, Msg_Ask_Upload_FTP); });
    return column({row({firmware, ftpClient}), gap(2),
                   table({{label("lblVersion", "Bisherige Version:"), version_},
                          {label("lblProgress", "Fortschritt:"), progress_},
                          {label("lblResult", "Ergebnis:"), result_}})});
}

Button& KPUTILITY::tool(const char* key, const char* caption, const char* icon, Handler work) {
    Button& tool = button(key, caption).icon(icon).leftAligned().width(240).height(toolHeight);
    // The check for a station sits in front of the work, so each handler can take a chosen station
    // for granted.
    return startsJob(tool, [this, work = std::move(work)] {
        if (stations.requireChoice())
            work();
    });
}

void KPUTILITY::uploadFile(UploadKind kind, const Question& question) {
    const QString files = kind == UploadKind::Firmware ? text("FirmwareFiles", "Firmware-Dateien")
                                                       : text("FtpClientFiles", "FTP-Client-Dateien");
    const auto path = UT_OPENFILE_Dialog(
        this, {.title = text("ChooseFile", "Datei auswählen"),
               .folder = folder_,
               .filter = files + " (*.bin)|*.bin|" + text("AllFiles", "Alle Dateien") + " (*.*)|*.*"});
    if (!path)
        return;
    // Comes after the dialog, so that cancelling it leaves the previous result on display.
    clearUpload();
    const QFileInfo file(*path);
    folder_ = file.absolutePath();
    // The file is read whole before the question, so the size shown there is that of the very
    // bytes sent later.
    const std::optional<QByteArray> content = readUploadFile(*path);
    if (!content) {
        Msg_Upload_File_Unusable(this, *path);
        return;
    }
    // All three values go into one arg call, which replaces in a single pass: a file name
    // containing %3 stays as it is, where chained calls would fill it in.
    const QString request =
        question.text().arg(stations.list().text(), file.fileName(), QString::number(content->size()));
    if (showMessage(this, request, {question.icon, question.buttons}) != Answer::Yes)
        return;

    result_.setText(text("Connecting", "Die Verbindung wird aufgebaut ..."));
    const UploadResult result = uploadPaced(kind, *content);
    // Replaces the text that the last showProgress left, which speaks of sending even if nothing
    // was started.
    result_.setText(resultText(result));
    // An unconfirmed installation is red too, as only a confirmed one counts as success.
    result_.setTextColor(result == UploadResult::Installed ? green : red);
}

UploadResult KPUTILITY::uploadPaced(UploadKind kind, const QByteArray& content) {
    qsizetype sent = 0;
    // Reads sent by reference whenever it draws, so sent must be declared first and updated before
    // pace is told.
    ProgressPace pace([&] { showProgress(sent, content.size()); });
    const auto progressed = [&](qsizetype acknowledged) {
        // May fall back to 0, since a repeated pass starts the file again; the bar then runs from
        // the beginning once more.
        sent = acknowledged;
        if (sent < content.size())
            pace.offer();
        else
            pace.showNow(); // the logger is told to install, which may take a while
    };
    const UploadResult result =
        upload(this, Record_Buffer_Station.fetch(), kind, content,
               {.identified = [this](const QString& version) { version_.setText(version); }, .progressed = progressed});
    pace.showNow(); // where it ended
    return result;
}

void KPUTILITY::showProgress(qsizetype sent, qsizetype size) {
    // Rounds down, so 100 means that every byte is acknowledged: 2048 of 5000 gives 40. size is
    // the divisor and must not be zero.
    progress_.setPosition(static_cast<int>(100 * sent / size));
    result_.setText(sent < size ? text("Sending", "Die Datei wird übertragen ...")
                                : text("Installing", "Die Datei wird installiert ..."));
}

QString KPUTILITY::resultText(UploadResult result) const {
    switch (result) {
    case UploadResult::Installed: return text("Installed", "Der Logger hat die Datei übernommen.");
    case UploadResult::Unconfirmed: return text("Unconfirmed", "Der Logger hat die Installation nicht bestätigt.");
    case UploadResult::NotStarted: return text("NotStarted", "Die Übertragung wurde nicht begonnen.");
    case UploadResult::TransferFailed:
        return text("Failed", "Übertragung fehlgeschlagen. Es wurde nichts installiert.");
    case UploadResult::Aborted: return text("Aborted", "Übertragung abgebrochen. Es wurde nichts installiert.");
    }
    return {};
}

void KPUTILITY::clearUpload() {
    version_.setText({});
    progress_.setPosition(0);
    result_.setText({});
    // Takes away the green or red of the last result, which would otherwise colour the progress
    // texts of the next upload.
    result_.setTextColor(std::nullopt);
}

} // namespace

void KPUTILITY_SHOW(Owner owner) {
    KPUTILITY window(owner);
    if (window.stations.requireStations(owner))
        window.showModal();
}

} // namespace keldra
