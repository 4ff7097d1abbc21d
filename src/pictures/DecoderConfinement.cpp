#include "pictures/DecoderConfinement.h"

#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <initializer_list>

namespace {
// The calls allowed whatever their arguments. A name the machine's table lacks is passed over.
const char* const kAllowed[] = {
    // reading what it holds, and letting go of it
    "read", "readv", "pread64", "preadv", "lseek", "close",
    // memory
    "brk", "mmap", "munmap", "mremap", "mprotect", "madvise",
    // threads, once started, and the clocks
    "futex", "set_robust_list", "rseq", "sched_yield", "sched_getaffinity", "gettid", "getpid", "clock_gettime",
    "clock_getres", "gettimeofday", "clock_nanosleep", "nanosleep", "getrandom", "eventfd2", "pipe2", "poll", "ppoll",
    // signals and ending
    "rt_sigreturn", "rt_sigprocmask", "rt_sigaction", "sigaltstack", "restart_syscall", "exit", "exit_group"};

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer's runtime tells readable memory by writing it into a pipe of its own: in its
// builds a write goes to any descriptor held (none is a file: no file can be opened).
constexpr bool kWriteAnyHeld = true;
#else
constexpr bool kWriteAnyHeld = false;
#endif

struct Filter {
    scmp_filter_ctx context = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    ~Filter()
    {
        if (context) seccomp_release(context);
    }
    Filter() = default;
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;
};
}  // namespace

namespace DecoderConfinement {

bool dropPrivileges()
{
    const pid_t parent = getppid();
    int deathSignal = 0;
    if (prctl(PR_GET_PDEATHSIG, &deathSignal, 0, 0, 0) != 0) return false;
    // The bounding set first, while the right to empty it (CAP_SETPCAP) may still be held; past the
    // last capability the system knows the reading fails.
    for (unsigned long capability = 0; prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability)
        prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    uid_t real = 0;
    uid_t effective = 0;
    uid_t saved = 0;
    if (getresuid(&real, &effective, &saved) != 0) return false;
    if (real == 0 || effective == 0 || saved == 0) {
        // The groups first, while the user may still change them; the user last.
        if (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0)
            setresuid(kNobody, kNobody, kNobody);
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capset, &header, none) != 0) return false;
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, held) != 0) return false;
    for (const __user_cap_data_struct& word : held)
        if (word.effective != 0 || word.permitted != 0 || word.inheritable != 0) return false;
    if (deathSignal != 0 && prctl(PR_SET_PDEATHSIG, deathSignal, 0, 0, 0) != 0) return false;
    return getppid() == parent;
}

bool confine()
{
    Filter filter;
    scmp_filter_ctx context = filter.context;
    if (!context || seccomp_attr_set(context, SCMP_FLTATR_ACT_BADARCH, SCMP_ACT_ERRNO(EPERM)) != 0) return false;
    for (const char* name : kAllowed) {
        const int call = seccomp_syscall_resolve_name(name);
        if (call != __NR_SCMP_ERROR && seccomp_rule_add(context, SCMP_ACT_ALLOW, call, 0) != 0) return false;
    }
    for (const int call : {SCMP_SYS(write), SCMP_SYS(writev)}) {
        const bool added =
            kWriteAnyHeld
                ? seccomp_rule_add(context, SCMP_ACT_ALLOW, call, 0) == 0
                : seccomp_rule_add(context, SCMP_ACT_ALLOW, call, 1, SCMP_A0(SCMP_CMP_EQ, STDOUT_FILENO)) == 0 &&
                      seccomp_rule_add(context, SCMP_ACT_ALLOW, call, 1, SCMP_A0(SCMP_CMP_EQ, STDERR_FILENO)) == 0;
        if (!added) return false;
    }
    const auto self = scmp_datum_t(getpid());
    const bool added =
        seccomp_rule_add(context, SCMP_ACT_ALLOW, SCMP_SYS(clone), 1,
                         SCMP_A0(SCMP_CMP_MASKED_EQ, scmp_datum_t(CLONE_THREAD), scmp_datum_t(CLONE_THREAD))) == 0 &&
        seccomp_rule_add(context, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0 &&
        seccomp_rule_add(context, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1, SCMP_A0(SCMP_CMP_EQ, self)) == 0 &&
        seccomp_rule_add(context, SCMP_ACT_ALLOW, SCMP_SYS(kill), 1, SCMP_A0(SCMP_CMP_EQ, self)) == 0;
    return added && seccomp_load(context) == 0;
}

}  // namespace DecoderConfinement
