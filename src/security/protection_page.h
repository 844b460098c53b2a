#pragma once

#include "platform/forms/form.h"
#include "station_choice/station_chooser.h"

namespace keldra {

struct Station_Record;

/// Checks, sets and resets the protection of a station's logger.
class ProtectionPage final : public Page {
public:
    /// `setBusy` is told when an operation starts and ends.
    ProtectionPage(Form& host, std::function<void(bool)> setBusy);

private:
    using Operation = std::function<void(const Station_Record&)>;

    Button& action(const QString& key, const QString& german, const QString& icon, Operation operation);

    std::function<void(bool)> setBusy_;
    StationChooser stations_;
};

} // namespace keldra
