#include "pictures/DecoderConfinement.h"

#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <vector>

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

// Root in any of the user or group ids, or in a further group.
bool holdsRoot(const uid_t (&user)[3], const gid_t (&group)[3])
{
    for (int i = 0; i < 3; ++i)
        if (user[i] == 0 || group[i] == 0) return true;
    const int count = getgroups(0, nullptr);
    if (count < 0) return true;
    std::vector<gid_t> groups(std::size_t(count) + 1);
    const int listed = getgroups(count, groups.data());
    return listed < 0 || std::find(groups.begin(), groups.begin() + listed, gid_t(0)) != groups.begin() + listed;
}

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
    uid_t user[3] = {};
    gid_t group[3] = {};
    if (getresuid(&user[0], &user[1], &user[2]) != 0 || getresgid(&group[0], &group[1], &group[2]) != 0) return false;
    const bool root = holdsRoot(user, group);
    // The bounding set first, while the right to empty it (CAP_SETPCAP) may still be held; past the
    // last capability the system knows the reading fails. Root must lose every one of them; anyone
    // else lacks the right, and holds none it could use (the sets it holds are emptied below).
    for (unsigned long capability = 0; prctl(PR_CAPBSET_READ, capability, 0, 0, 0) >= 0; ++capability)
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0 && root) return false;
    prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_CLEAR_ALL, 0, 0, 0);
    // The groups first, while the user may still change them; the user last. A system that keeps root
    // from any of it (a container without the right to change user) leaves the decoder unready: it
    // would read as root.
    if (root && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                 setresuid(kNobody, kNobody, kNobody) != 0))
        return false;
    // What it is now, read back: nothing of root, and started as root, no group besides nobody's.
    if (getresuid(&user[0], &user[1], &user[2]) != 0 || getresgid(&group[0], &group[1], &group[2]) != 0 ||
        holdsRoot(user, group) || (root && getgroups(0, nullptr) != 0))
        return false;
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
