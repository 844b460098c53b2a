#pragma once

#include "model/station_record.h"
#include "shell/user.h"

namespace keldra {

/// What a transfer needs of the window that starts it.
class TransferHost {
public:
    virtual ~TransferHost() = default;

    virtual Owner owner() const = 0;

    /// The wait cursor. Its end also takes the progress bar away and frees the buttons.
    virtual void setBusy(bool busy) = 0;
    /// Locks the buttons and shows the progress bar, at 0. Positions can go beyond `last`.
    virtual void showProgress(int last) = 0;
    virtual void setProgress(int position) = 0;

    /// The station in the form in which the host saves it, so that it finds nothing changed afterwards.
    virtual Station_Record asSaved(const Station_Record& station) { return station; }
    /// Writes the current station to the database, or says that it cannot.
    virtual void saveCurrentStation() = 0;
};

/// Keeps the host busy while it lives.
class BusyHost {
public:
    explicit BusyHost(TransferHost& host) : host_(host) { host_.setBusy(true); }
    BusyHost(const BusyHost&) = delete;
    BusyHost& operator=(const BusyHost&) = delete;
    ~BusyHost() { host_.setBusy(false); }

private:
    TransferHost& host_;
};

} // namespace keldra
