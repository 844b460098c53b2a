/*
 * Prints Qt values readably in test failures, compares blocks of bytes and makes random ones.
 */
#include "support/program_test.h"

// Stands outside the namespace because GoogleTest finds it by argument-dependent lookup, and
// QString is a global type.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '<' << bytes.toHex(' ').toStdString() << '>';
}

namespace keldra::test {

testing::AssertionResult bytesEqual(QByteArrayView actual, QByteArrayView expected) {
    constexpr int mostReported = 16;
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size();
    auto failure = testing::AssertionFailure();
    int differences = 0;
    for (qsizetype at = 0; at < actual.size(); ++at) {
        // Each difference is counted but only 16 are listed, so 20 of them end in "20 bytes
        // differ". The unary plus prints a byte as a number.
        if (actual[at] != expected[at] && ++differences <= mostReported)
            failure << "\n  offset " << at << ": " << +uchar(actual[at]) << " instead of " << +uchar(expected[at]);
    }
    return differences == 0 ? testing::AssertionSuccess() : failure << "\n  " << differences << " bytes differ";
}

QByteArray randomBytes(std::mt19937& random, qsizetype count) {
    QByteArray bytes(count, 0);
    // One draw gives one byte, its low eight bits.
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}

} // namespace keldra::test
