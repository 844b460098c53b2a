#pragma once

#include <cstdint>
#include <sys/resource.h>

// Limits of this process, so that a write or an allocation fails as it does on a full disk or in a full memory.

namespace keldra::test {

/// While it lives, a limit of `setrlimit` holds for this process.
class ResourceLimit {
public:
    ResourceLimit(int resource, rlim_t limit);
    ~ResourceLimit();

    ResourceLimit(const ResourceLimit&) = delete;
    ResourceLimit& operator=(const ResourceLimit&) = delete;

private:
    int resource_;
    rlimit usual_{};
};

/// While it lives, no file of this process can grow beyond a size, so that a write fails as it does on a full disk.
class FileSizeLimit : public ResourceLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
};

/// While it lives, this process can map only so many bytes beyond what it has mapped, so that a larger allocation
/// fails. The address sanitizer maps far more than it uses, so a test under it skips what needs this limit.
class AddressSpaceLimit : public ResourceLimit {
public:
    explicit AddressSpaceLimit(rlim_t moreBytes);

    static bool isUsable();
};

/// The most memory that this process has held since this object was made, above what it held then, in bytes.
class ResidentPeak {
public:
    ResidentPeak();

    std::int64_t growth() const;

private:
    std::int64_t start_;
};

} // namespace keldra::test
