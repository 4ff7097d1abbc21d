/*
 * Builds a fixed classic BPF seccomp program and installs it. The program first checks the calling
 * convention's architecture, then the call number: on x86-64 it refuses x32 calls, fork and vfork;
 * everywhere it answers clone3 with ENOSYS and lets clone through only when its flags hold
 * CLONE_THREAD. Every other call is allowed.
 */
#include "pictures/NoChildProcesses.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cerrno>
#include <cstddef>

namespace {
#if defined(__x86_64__)
// Compared with seccomp_data.arch first, since another table's numbers mean other calls.
constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
#error "No system-call filter for this architecture"
#endif

// Loads the 32-bit word at that offset of seccomp_data into the accumulator.
constexpr sock_filter load(unsigned offset) { return {BPF_LD | BPF_W | BPF_ABS, 0, 0, offset}; }
// To the next instruction when the loaded word equals `value`, past it otherwise.
constexpr sock_filter nextWhenEqual(unsigned value) { return {BPF_JMP | BPF_JEQ | BPF_K, 0, 1, value}; }
// Ends the filter with that action for the current call.
constexpr sock_filter answer(unsigned action) { return {BPF_RET | BPF_K, 0, 0, action}; }
constexpr unsigned kAllow = SECCOMP_RET_ALLOW;
// The call fails with -1 and EPERM in errno, which the action's low data bits carry.
constexpr unsigned kRefuse = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
constexpr unsigned kUnknown = SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA);

// The flags are clone's first argument; CLONE_THREAD lies in their low word, which comes first on
// these little-endian machines.
const sock_filter kFilter[] = {
    load(offsetof(seccomp_data, arch)),
    {BPF_JMP | BPF_JEQ | BPF_K, 1, 0, kArchitecture},
    answer(kRefuse),
    load(offsetof(seccomp_data, nr)),
#if defined(__x86_64__)
    {BPF_JMP | BPF_JGE | BPF_K, 0, 1, 0x40000000u},  // the x32 calls
    answer(kRefuse),
    nextWhenEqual(__NR_fork),
    answer(kRefuse),
    nextWhenEqual(__NR_vfork),
    answer(kRefuse),
#endif
    nextWhenEqual(__NR_clone3),
    answer(kUnknown),
    {BPF_JMP | BPF_JEQ | BPF_K, 0, 3, __NR_clone},
    load(offsetof(seccomp_data, args[0])),
    {BPF_JMP | BPF_JSET | BPF_K, 1, 0, CLONE_THREAD},
    answer(kRefuse),
    answer(kAllow),
};

// The length counts instructions, not bytes.
const sock_fprog kProgram = {static_cast<unsigned short>(sizeof kFilter / sizeof kFilter[0]),
                             const_cast<sock_filter*>(kFilter)};
}  // namespace

namespace NoChildProcesses {

// Returns false when prctl fails, for example without no-new-privileges or the right to set
// filters.
bool forbid() noexcept { return prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &kProgram, 0, 0) == 0; }

}  // namespace NoChildProcesses
