/*
 * Runs work in a forked child and can take unnamed files away from a process through a seccomp
 * filter. As such a filter stays until the process ends, the second function is best called inside
 * the work given to the first.
 */
#include "support/child_process.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace keldra::test {

// An exit code of 3 is answered as 3, an end by SIGKILL as -9, and a failed fork or wait as -1.
// Only the low eight bits of the work's result get through.
int inChildProcess(const std::function<int()>& work) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

void withoutUnnamedFiles() {
    // The flags are the third argument of openat; the low half of a 64-bit argument comes first.
    constexpr auto flagsAt = offsetof(seccomp_data, args) + 2 * sizeof(seccomp_data::args[0]);
    // BPF_JSET matches if any of the bits is set, so with O_DIRECTORY left in, opening an ordinary
    // directory would be refused too.
    constexpr unsigned unnamed = __O_TMPFILE & ~O_DIRECTORY; // the C library counts O_DIRECTORY in
    // The last two numbers of a jump say how many instructions to skip if it matches and if not. A
    // call other than openat skips three, to the final ALLOW; an openat without the flag skips
    // one, to the same place.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsAt),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, unnamed, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = std::size(filter), .filter = filter};
    // Without privileges the kernel accepts a filter only after PR_SET_NO_NEW_PRIVS, hence this
    // order.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        std::abort();
}

} // namespace keldra::test
