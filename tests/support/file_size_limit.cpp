#include "support/file_size_limit.h"

#include "platform/system.h"

#include <gtest/gtest.h>

namespace keldra::test {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ignoreFileSizeLimitSignal(); // as the program does at its start
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &usual_), 0);
    const rlimit limited{bytes, usual_.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
}

FileSizeLimit::~FileSizeLimit() {
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &usual_), 0);
}

} // namespace keldra::test
