#include "model/database_report.h"

#include "platform/files.h"
#include "platform/text.h"
#include "shell/dates.h"
#include "shell/user.h"

#include <QFile>

namespace keldra {
namespace {

QString nameOf(RecordOp op) {
    switch (op) {
        using enum RecordOp;
    case Insert: return "Insert";
    case Update: return "Update";
    case Delete: return "Delete";
    case GetEqual: return "GetEqual";
    case GetNext: return "GetNext";
    case GetEqualOrGreater: return "GetEqualOrGreater";
    case Connect: return "Connect";
    case Open: return "Open";
    default: return QString(" %1").arg(static_cast<int>(op));
    }
}

void appendToLog(const QString& report) {
    const QByteArray line = toAnsi(UT_FORMAT_DATE(UT_NOW(), "DD.MM.YYYY HH:NN:SS") + "  |  " + report + "\r\n");
    QFile log(pathIn(TRM_Descriptor.Data_Path, "TRM_DBG.LOG"));
    if (!log.open(QIODevice::Append) || log.write(line) != line.size() || !log.flush())
        qWarning("Cannot write %s: %s", qUtf8Printable(log.fileName()), qUtf8Printable(log.errorString()));
}

} // namespace

QString fileNameOf(DataFile file) {
    constexpr std::array names{"K_LOGGER.TDF", "K_SENSOR.TDF", "K_AKTOR.TDF"};
    return names[static_cast<std::size_t>(file)];
}

void TRM_Meldung(std::optional<DataFile> file, RecordOp op, RecordStatus status, const QString& keys) {
    const QString report = "DATABASE: " + statusText(status) + " | Operation: " + nameOf(op) +
                           "  |  File: " + (file ? fileNameOf(*file) : "  ---  ") +
                           (keys.isEmpty() ? QString() : "  |  Key: " + keys);
    // Logged first: the box can stand for hours, and the program may be killed under it.
    logDatabaseReport(report);
    if (!ReportsInLogOnly::any())
        UT_MESSAGEBOX_Centered(nullptr, report, "CX_TQ_5__DataBase", {BoxIcon::Error});
}

void logDatabaseReport(const QString& report) {
    qWarning("%s", qUtf8Printable(report));
    appendToLog(report);
}

} // namespace keldra
