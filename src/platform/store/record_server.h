#pragma once

#include "platform/store/record_file.h"
#include "platform/store/server_login.h"

namespace keldra {

/// The connection to the PostgreSQL server of LAN mode. It ends with this object and the last file opened through it.
class RecordServer {
public:
    static WithStatus<std::unique_ptr<RecordServer>> connect(const ServerLogin& login, const QString& programName);

    explicit RecordServer(std::shared_ptr<SqlConnection> connection) : connection_(std::move(connection)) {}

    /// Opens the table that stands for the file, `k_logger` for "K_LOGGER.TDF". A missing one is created.
    OpenedFile open(const QString& fileName);
    /// `Ok` without a statement while another one waits for the server: that one has a deadline of its own, which a
    /// ping behind it would only put off.
    RecordStatus ping();

private:
    std::shared_ptr<SqlConnection> connection_;
};

} // namespace keldra
