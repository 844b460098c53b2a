#pragma once

#include "shell/windows/job_window.h"
#include "station_choice/station_row.h"

namespace keldra {

struct Station_Record;

/// Checks, sets and resets the protection of a station's logger.
class ProtectionPage final : public Page {
public:
    explicit ProtectionPage(JobWindow& host);

private:
    using Operation = std::function<void(const Station_Record&)>;

    Button& action(const QString& key, const QString& german, const QString& icon, Operation operation);

    JobWindow& window_;
    StationRow stations_{*this};
};

} // namespace keldra
