#pragma once

namespace keldra {

/// How a database operation ended. After `Failed` the user has already seen the database's report.
enum class StoreResult { Done, NotFound, Failed };

} // namespace keldra
