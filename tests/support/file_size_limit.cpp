/*
 * Lowers limits of the running process and measures its peak memory, using setrlimit and the
 * figures in /proc/self/status. The limit classes share a base that puts the former limit back at
 * the end.
 */
#include "support/file_size_limit.h"

#include "platform/system.h"

#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace keldra::test {
namespace {

/// A line such as "VmHWM:   10240 kB" of /proc/self/status, in bytes.
std::int64_t statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string name; status >> name;) {
        std::int64_t kilobytes = 0;
        // The colon is part of the comparison, so a key matches only a whole name. A line with
        // 10240 kB gives 10485760.
        if (name == key + ':' && status >> kilobytes)
            return kilobytes * 1024;
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    ADD_FAILURE() << "No " << key << " in /proc/self/status";
    return 0;
}

} // namespace

ResourceLimit::ResourceLimit(int resource, rlim_t limit) : resource_(resource) {
    EXPECT_EQ(getrlimit(resource_, &usual_), 0);
    // Only the soft limit changes. A lowered hard limit could not be raised again without
    // privileges, and the destructor would fail.
    const rlimit limited{limit, usual_.rlim_max};
    EXPECT_EQ(setrlimit(resource_, &limited), 0);
}

ResourceLimit::~ResourceLimit() {
    EXPECT_EQ(setrlimit(resource_, &usual_), 0);
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) : ResourceLimit(RLIMIT_FSIZE, bytes) {
    // By default the signal SIGXFSZ would end the process; once it is ignored, the write fails
    // with an error instead.
    ignoreFileSizeLimitSignal(); // as the program does at its start
}

AddressSpaceLimit::AddressSpaceLimit(rlim_t moreBytes)
    : ResourceLimit(RLIMIT_AS, static_cast<rlim_t>(statusBytes("VmSize")) + moreBytes) {}

bool AddressSpaceLimit::isUsable() {
#if defined(__SANITIZE_ADDRESS__)
    return false;
#else
    return true;
#endif
}

ResidentPeak::ResidentPeak() {
    std::ofstream("/proc/self/clear_refs") << "5"; // starts the peak anew at what is resident now
    start_ = statusBytes("VmHWM");
}

std::int64_t ResidentPeak::growth() const {
    // Compares peaks, so memory that has been freed in the meantime still counts.
    return statusBytes("VmHWM") - start_;
}

} // namespace keldra::test
