#pragma once

#include <QString>

#include <vector>

namespace keldra::test {

/// The path of a file of the project, such as "resources/ENGLISH.INI".
QString sourceFile(const QString& relativePath);

struct SourceText {
    QString path; ///< below the project, such as "src/shell/messages.h"
    QString text;
};

/// Every header and source file of the program in `src/`, in the order of their paths.
std::vector<SourceText> programSources();

} // namespace keldra::test
