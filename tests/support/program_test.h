#pragma once

#include "platform/fields.h"
#include "support/fake_clock.h"
#include "support/fake_serial_devices.h"
#include "support/modal_windows.h"
#include "support/program_folder.h"
#include "support/scripted_user.h"

#include <gmock/gmock.h>

#include <random>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);

namespace keldra {

template <typename T>
void PrintTo(const Number<T>& number, std::ostream* out) {
    *out << +number.value();
}

} // namespace keldra

namespace keldra::test {

/// The surroundings of most tests: an empty program folder, a clock that jumps and a user who follows a script.
class ProgramTest : public testing::Test {
protected:
    TemporaryProgramFolder folder;
    FakeClock clock;
    ScriptedUser user;
    ModalWindows windows;
    FakeSerialDevices serialDevices;
};

/// Matches a QString that contains the part.
MATCHER_P(HasText, part, "contains " + testing::PrintToString(QString(part))) {
    return arg.contains(QString(part));
}

/// Fails with the offsets at which the bytes differ.
testing::AssertionResult bytesEqual(QByteArrayView actual, QByteArrayView expected);

template <Record T>
testing::AssertionResult recordsEqual(const T& actual, const T& expected) {
    return bytesEqual(bytesOf(actual), bytesOf(expected));
}

QByteArray randomBytes(std::mt19937& random, qsizetype count);

template <Record T>
T randomRecord(std::mt19937& random) {
    return recordFrom<T>(randomBytes(random, sizeof(T)));
}

} // namespace keldra::test
