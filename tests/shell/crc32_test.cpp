/*
 * Compares the checksum with published values for nine digits, for empty input and for 32 equal
 * bytes.
 */
#include "shell/crc32.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace keldra::test {
namespace {

TEST(Crc32, GivesThePublishedCheckValues) {
    EXPECT_EQ(UT_CRC32("123456789"), 0xCBF43926);
    EXPECT_EQ(UT_CRC32({}), 0u);
    EXPECT_EQ(UT_CRC32(QByteArray(32, '\0')), 0x190A55ADu);
    EXPECT_EQ(UT_CRC32(QByteArray(32, '\xFF')), 0xFF6CAB0B);
}

} // namespace
} // namespace keldra::test
