#pragma once

#include <QString>

namespace keldra::test {

/// The path of a file of the project, such as "resources/ENGLISH.INI".
QString sourceFile(const QString& relativePath);

} // namespace keldra::test
