#pragma once

#include <QString>

// Whether an SQLite file holds all of its pages. The engine reads the missing end of a cut file as zeros, and its own
// checks find nothing wrong.

namespace keldra {

/// Why the file lacks pages, if it does. Call it while no other program may write the file, after the engine has
/// played back any journal: the pages that the header names, or that its size makes when the header does not name
/// them, all have to be there. A file in the write-ahead format whose log holds frames that the engine will use is
/// taken as whole, since pages of the log reach the file only at its next checkpoint.
QString shortOfItsPages(const QString& path);

/// Why the file lacks pages that the rollback of the journal beside it would not put back, if it does. Call it
/// before the engine first reads the file: that rollback writes the file back to its size before the transaction,
/// and fills what neither the file nor the journal holds with zeros.
QString shortOfItsJournal(const QString& path);

} // namespace keldra
