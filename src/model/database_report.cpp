#include "model/database_report.h"

#include "platform/files.h"
#include "platform/text.h"
#include "shell/dates.h"
#include "shell/user.h"

#include <QFile>

#include <cerrno>
#include <cstring>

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
    QFile log;
    const QString path = pathIn(TRM_Descriptor.Data_Path, "TRM_DBG.LOG");
    // Never through another user's link, and never waiting for a FIFO of that name.
    if (!openFile(log, path, QIODevice::Append))
        qWarning("Cannot write %s: %s", qUtf8Printable(path), std::strerror(errno));
    else if (log.write(line) != line.size() || !log.flush())
        qWarning("Cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(log.errorString()));
}

/// The box says what to do below the report; the log has the report alone, on its line.
void showReport(std::optional<DataFile> file, RecordOp op, RecordStatus status, const QString& keys,
                const QString& remedy) {
    if (RecordBatch::breakOpen()) // the box would wait for the user in the middle of the batch
        return;
    const QString report = "DATABASE: " + statusText(status) + " | Operation: " + nameOf(op) +
                           "  |  File: " + (file ? fileNameOf(*file) : "  ---  ") +
                           (keys.isEmpty() ? QString() : "  |  Key: " + keys);
    // Logged first: the box can stand for hours, and the program may be killed under it.
    logDatabaseReport(report);
    if (ReportsInLogOnly::any())
        return;
    const QString shown = remedy.isEmpty() ? report : report + "\n\n" + remedy;
    UT_MESSAGEBOX_Centered(nullptr, shown, "CX_TQ_5__DataBase", {BoxIcon::Error});
}

} // namespace

QString fileNameOf(DataFile file) {
    constexpr std::array names{"K_LOGGER.TDF", "K_SENSOR.TDF", "K_AKTOR.TDF"};
    return names[static_cast<std::size_t>(file)];
}

void TRM_Meldung(std::optional<DataFile> file, RecordOp op, RecordStatus status, const QString& keys) {
    showReport(file, op, status, keys, {});
}

void reportDamagedRows(DataFile file, RecordOp op, const QString& keys, bool byName) {
    showReport(file, op, RecordStatus::FileCorrupt, keys,
               byName
                   ? "Nothing of this row can be read, and nothing is saved under its name while it is there. Erasing "
                     "the name removes it."
                   : "Where a list shows the name of such a row, erasing the name removes it. Rows that no name leads "
                     "to cannot be erased here, and the file is not reorganised while it holds them: put back a copy "
                     "of the file from before the damage.");
}

void reportDamagedIndex(DataFile file, RecordOp op) {
    showReport(file, op, RecordStatus::FileCorrupt, {},
               "The key index of the file is damaged, so the list is not complete. A reorganisation rebuilds the index "
               "from the records.");
}

void logDatabaseReport(const QString& report) {
    qWarning("%s", qUtf8Printable(report));
    appendToLog(report);
}

} // namespace keldra
