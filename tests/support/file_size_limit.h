#pragma once

#include <sys/resource.h>

namespace keldra::test {

/// While it lives, no file of this process can grow beyond a size, so that a write fails as it does on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit usual_{};
};

} // namespace keldra::test
