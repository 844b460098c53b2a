#include "support/source_tree.h"

#include "platform/files.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

namespace keldra::test {

QString sourceFile(const QString& relativePath) {
    return SOURCE_DIR "/" + relativePath;
}

std::vector<SourceText> programSources() {
    const QDir project(SOURCE_DIR);
    std::vector<SourceText> sources;
    QDirIterator files(sourceFile("src"), {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        sources.push_back({project.relativeFilePath(path), QString::fromUtf8(readFile(path).value())});
    }
    std::ranges::sort(sources, {}, &SourceText::path);
    return sources;
}

} // namespace keldra::test
