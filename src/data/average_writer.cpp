/*
 * Writes averages as CSV lines and gathers their count, time span and statuses. The first add
 * opens the file and fixes the columns by its record; finish commits the file and returns the
 * result. An empty return from add means to go on, any other gives the reason to stop.
 */
#include "data/average_writer.h"

#include "link/status_file.h"

namespace keldra {

AverageWriter::AverageWriter(const QString& path, AverageLayout layout, CsvFormat format)
    : file_(path), layout_(std::move(layout)), format_(format) {}

std::optional<DataEnd> AverageWriter::add(const Average_Record& record) {
    if (!file_.isOpen() && !begin(record.Values.size()))
        return DataEnd::WriteError;
    // The headings are already written, so a record with another number of values cannot join this
    // file.
    if (record.Values.size() != columns_.size())
        return DataEnd::LayoutChanged;

    const double time = layout_.timeOf(record);
    const auto [date, clockTime] = format_.stampTexts(time);
    QStringList fields{date, clockTime};
    for (std::size_t index = 0; index < columns_.size(); ++index)
        fields << format_.valueText(record.Values[index], columns_[index].decimals);
    if (!write(format_.line(fields)))
        return DataEnd::WriteError;

    if (record.Status != 0)
        KP_Store_Status(record.Status, time, layout_.stationNumber, storedStatuses_);
    // Compares the count before the increment, so only the first record sets firstTime.
    if (result_.count++ == 0)
        result_.firstTime = time;
    result_.lastTime = time;
    return std::nullopt;
}

DataResult AverageWriter::finish(DataEnd end, const QString& detail) {
    // Without a record there is nothing to commit, and the caller's end is returned unchanged.
    if (end == DataEnd::WriteError || (result_.count > 0 && !file_.commit()))
        return {.end = DataEnd::WriteError, .detail = pathAndFailure(file_.path(), file_.failure())};
    result_.end = end;
    result_.detail = detail;
    return result_;
}

bool AverageWriter::begin(std::size_t valueCount) {
    columns_ = layout_.columns(valueCount);
    QStringList headings{"Date", "Time"};
    for (const ValueColumn& column : columns_)
        headings << column.heading();
    return file_.open() && write(byteOrderMark + format_.line(headings));
}

bool AverageWriter::write(const QByteArray& bytes) {
    return file_.write(bytes);
}

} // namespace keldra
