#pragma once

#include <functional>

namespace keldra::test {

/// Runs the work in a forked copy of this process and answers its exit code, or minus the signal that ended it. The
/// child leaves at once, without running destructors or the checks of the sanitizers.
int inChildProcess(const std::function<int()>& work);

/// From now on this process gets no unnamed files (O_TMPFILE), as on FUSE, network shares and FAT media. It cannot
/// be undone, so it is meant for a child process.
void withoutUnnamedFiles();

} // namespace keldra::test
