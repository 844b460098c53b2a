#include "support/source_tree.h"

namespace keldra::test {

QString sourceFile(const QString& relativePath) {
    return SOURCE_DIR "/" + relativePath;
}

} // namespace keldra::test
