#pragma once

#include "data/average_layout.h"
#include "data/csv_format.h"
#include "platform/files.h"

#include <functional>

namespace keldra {

/// Why no more averages were written.
enum class DataEnd {
    Complete,
    Refused, ///< the logger answered with an error code before its newest average
    Aborted,
    NoAnswer,
    LayoutChanged, ///< an average had another number of values than the first
    DamagedFiles,  ///< some of a stick's data files, or their ends, were left out
    NoConfiguration,
    DamagedConfiguration,
    WriteError, ///< nothing was saved
};

struct DataResult {
    DataEnd end = DataEnd::Complete;
    /// The logger's error code, or the files at fault.
    QString detail;
    /// The averages in the file. With none, an older file of that name is untouched.
    int count = 0;
    double firstTime = 0;
    double lastTime = 0;

    /// The source may hold averages that the file lacks.
    bool failed() const { return end != DataEnd::Complete; }
};

/// Is told the share of the work that is done, 0 to 1, and what has been written so far. Answers whether to go on.
using DataProgress = std::function<bool(double share, const DataResult& soFar)>;

/// Writes averages into a measured-data file, and their status words into the status file.
class AverageWriter {
public:
    AverageWriter(const QString& path, AverageLayout layout, CsvFormat format);

    /// Answers what is wrong, if the average could not be added.
    [[nodiscard]] std::optional<DataEnd> add(const Average_Record& record);
    const DataResult& soFar() const { return result_; }
    /// Puts the lines that were added in the place of any older file.
    [[nodiscard]] DataResult finish(DataEnd end, const QString& detail = {});

private:
    bool begin(std::size_t valueCount);
    bool write(const QByteArray& bytes);

    FileReplacement file_;
    AverageLayout layout_;
    CsvFormat format_;
    std::vector<ValueColumn> columns_;
    DataResult result_;
    int storedStatuses_ = 0;
};

} // namespace keldra
