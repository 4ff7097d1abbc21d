#include "pictures/DecoderProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "pictures/NoChildProcesses.h"
#include "pictures/PictureSlotLimits.h"

#if defined(__SANITIZE_ADDRESS__)
#define HALVORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALVORA_ADDRESS_SANITIZER 1
#endif
#endif
#ifdef HALVORA_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

using PictureDecoder::Answer;
using PictureDecoder::Ending;

namespace DecoderProcess {

namespace {

// Exit code of a child whose limits could not be set, or that could not start the decoder.
constexpr int kNotLimited = 125;
constexpr int kNotStarted = 127;

// Sets a limit no higher than the one the process has: the soft and hard values asked, each held to the
// hard limit already set (a user who is not root may not raise it; root could, and nothing should).
bool lowerLimit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit current{};
    if (getrlimit(resource, &current) != 0) return false;
    const auto atMost = [&current](rlim_t value) {
        return current.rlim_max == RLIM_INFINITY || value <= current.rlim_max ? value : current.rlim_max;
    };
    const rlimit lowered{atMost(soft), atMost(hard)};
    return setrlimit(resource, &lowered) == 0;
}

// Runs in the child before it execs the decoder: only calls that are safe there. The decoder starts in a
// group of its own (which the run ends whole), can gain no privilege, inherits no descriptor but its
// pipes (all others close on exec), and runs under small limits. The limit on processes is left alone:
// for every user but root it holds threads too, which the readers start; NoChildProcesses forbids
// processes for every user alike.
void limitDecoder(int processorSeconds)
{
    const rlim_t seconds = rlim_t(processorSeconds);
    bool limited = setpgid(0, 0) == 0 && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    limited = limited && lowerLimit(RLIMIT_CPU, seconds, seconds + 1) && lowerLimit(RLIMIT_CORE, 0, 0) &&
              lowerLimit(RLIMIT_FSIZE, 0, 0);
#ifndef HALVORA_ADDRESS_SANITIZER
    // Sanitizer builds reserve terabytes of shadow memory at start.
    limited = limited && lowerLimit(RLIMIT_AS, rlim_t(1) << 30, rlim_t(1) << 30);
#endif
#ifdef CLOSE_RANGE_CLOEXEC
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
#endif
    {
        rlimit open{};
        const int highest = getrlimit(RLIMIT_NOFILE, &open) == 0 && open.rlim_cur != RLIM_INFINITY
                                ? int(qMin<rlim_t>(open.rlim_cur, 1 << 20))
                                : 1024;
        for (int fd = 3; fd < highest; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    limited = limited && lowerLimit(RLIMIT_NOFILE, 32, 32);
    limited = limited && NoChildProcesses::forbid();
    if (!limited) _exit(kNotLimited);
}

// What the child is given, and what exec failed with (the child shares the program's memory until it
// execs). Descriptors 0 to 2 are never among the ones given (raised()).
struct ChildStart {
    pid_t parent = 0;  // the program, as it was before the child started
    int standard[3] = {-1, -1, -1};
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    int processorSeconds = 2;
    int execError = 0;
};

// The child: killed when the program ends, however it ends (had the program ended already, the child
// has been handed to another parent and ends itself), the signal handlers it shares no more set back to
// the defaults, its pipes as its standard descriptors, its limits, then the decoder. The death signal
// comes when the thread that started the child ends; that thread waits for the decoder and reaps it.
int startChild(void* given)
{
    auto* start = static_cast<ChildStart*>(given);
    if (prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0) != 0) _exit(kNotLimited);
    if (getppid() != start->parent) _exit(kNotLimited);
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && (current.sa_handler != SIG_DFL || signal == SIGPIPE))
            sigaction(signal, &usual, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int fd = 0; fd < 3; ++fd)
        if (dup2(start->standard[fd], fd) != fd) _exit(kNotLimited);
    limitDecoder(start->processorSeconds);
    execve(start->argv[0], start->argv, start->envp);
    start->execError = errno;
    _exit(kNotStarted);
}

// Starts the child as a process that shares the program's memory until it execs, its own stack apart,
// while this thread waits: no copy of the program's page tables, and no faults on its pages afterwards
// (after a fork every page the program writes first costs one, many milliseconds in all for a large
// program). Signals stay blocked here meanwhile, so that no handler of the program runs in the child.
pid_t startDecoder(ChildStart& start)
{
    constexpr std::size_t kStack = 256 * 1024;
    void* stack = mmap(nullptr, kStack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) return -1;
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = clone(startChild, static_cast<char*>(stack) + kStack, CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
#ifdef HALVORA_ADDRESS_SANITIZER
    // The child's frames left their marks in the shadow of its stack.
    __asan_unpoison_memory_region(stack, kStack);
#endif
    munmap(stack, kStack);
    return pid;
}

// A descriptor closed when it goes out of scope.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// The descriptor moved above the standard ones (where a program started without them would get it).
int raised(int fd)
{
    if (fd < 0 || fd > 2) return fd;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
    ::close(fd);
    return moved;
}

bool makePipe(Fd& readEnd, Fd& writeEnd)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    readEnd.reset(raised(ends[0]));
    writeEnd.reset(raised(ends[1]));
    return readEnd.valid() && writeEnd.valid();
}

// How a decoder that ended by a signal ended: its processor-time limit (the soft one signals SIGXCPU,
// which the decoder answers itself; the hard one kills), a kill from outside, or a crash of its own.
Ending signalled(int signal, const rusage& usage, int processorSeconds)
{
    if (signal == SIGXCPU) return Ending::OutOfProcessorTime;
    if (signal == SIGKILL) {
        const qint64 used = (qint64(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 1000 +
                            (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
        return used >= qint64(processorSeconds) * 1000 ? Ending::OutOfProcessorTime : Ending::Killed;
    }
    if (signal == SIGTERM || signal == SIGINT || signal == SIGHUP) return Ending::Killed;
    return Ending::Crashed;
}

int remainingMilliseconds(const QDeadlineTimer& deadline) { return int(qMax<qint64>(0, deadline.remainingTime())); }

}  // namespace

std::vector<QByteArray> environment()
{
    // Only what the decoder reads: where the program's libraries and Qt's image readers are found (a
    // program installed with its own copy of Qt starts with these set), where the metafile library's
    // faces are and the text settings it reads, and in sanitizer builds the sanitizers' options. Nothing
    // else of the program's environment reaches it, a library it was told to preload least of all.
    static const char* const kKept[] = {"LD_LIBRARY_PATH", "QT_PLUGIN_PATH", "GDFONTPATH", "LANG",
                                        "LC_ALL",          "LC_CTYPE"};
    std::vector<QByteArray> entries;
    for (const char* name : kKept)
        if (const char* value = ::getenv(name)) entries.push_back(QByteArray(name) + '=' + value);
#ifdef HALVORA_ADDRESS_SANITIZER
    for (const char* name : {"UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = ::getenv(name)) entries.push_back(QByteArray(name) + '=' + value);
    // The leak check at exit starts a tracer task, which the decoder may not.
    const QByteArray asan = qgetenv("ASAN_OPTIONS");
    entries.push_back("ASAN_OPTIONS=" + asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
#endif
    return entries;
}

QImage readDrawing(const QByteArray& answer, QSize box)
{
    PictureLimits::AnswerHeader header{};
    if (size_t(answer.size()) < sizeof header) return QImage();
    std::memcpy(&header, answer.constData(), sizeof header);
    const bool fits = header.magic == PictureLimits::kAnswerMagic && header.width >= 1 && header.height >= 1 &&
                      header.width <= quint32(box.width()) && header.height <= quint32(box.height()) &&
                      header.bytesPerLine == header.width * 4;
    if (!fits) return QImage();
    const int width = int(header.width);
    const int height = int(header.height);
    if (size_t(answer.size()) != PictureLimits::answerSize(width, height)) return QImage();
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) return QImage();
    const char* pixels = answer.constData() + sizeof header;
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels + qsizetype(y) * header.bytesPerLine, header.bytesPerLine);
    return image;
}

// Its input written and its answer read together. Touches nothing of the window's: a worker runs it.

Answer run(const QByteArray& bytes, QSize box, qreal scale, const Setup& setup, Control& control)
{
    const QDeadlineTimer deadline(setup.clockMilliseconds);
    // A decoder that stops reading makes the write fail; the signal that comes with it is held back in
    // this thread (which ends with the run) instead of ending the program.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    // Everything the child uses is made before it starts: there it may only make system calls.
    QByteArray program = setup.program;
    QByteArray width = QByteArray::number(box.width());
    QByteArray height = QByteArray::number(box.height());
    QByteArray screenScale = QByteArray::number(scale, 'g', 6);
    char* const argv[] = {program.data(), width.data(), height.data(), screenScale.data(), nullptr};
    std::vector<QByteArray> environment = setup.environment;
    std::vector<char*> envp;
    for (QByteArray& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    Fd inputRead, input, output, outputWrite;
    Fd quiet(raised(::open("/dev/null", O_WRONLY | O_CLOEXEC)));
    if (!makePipe(inputRead, input) || !makePipe(output, outputWrite) || !quiet.valid())
        return {Ending::NotStarted, {}};
    ChildStart start;
    start.standard[0] = inputRead.get();
    start.standard[1] = outputWrite.get();
    start.standard[2] = quiet.get();
    start.argv = argv;
    start.envp = envp.data();
    start.processorSeconds = setup.processorSeconds;
    start.parent = getpid();
    const pid_t pid = startDecoder(start);
    inputRead.reset();
    outputWrite.reset();
    quiet.reset();
    if (pid < 0) return {Ending::NotStarted, {}};
    // The child made its group before it ran the decoder; the decoder has started, unless exec failed.
    {
        const std::lock_guard<std::mutex> guard(control.lock);
        control.group = pid;
    }
    bool left = false;
    const auto stillAsked = [&] {
        const std::lock_guard<std::mutex> guard(control.lock);
        left = control.left;
        return !left;
    };
    if (!stillAsked()) endGroup(control);
    const bool started = start.execError == 0;
    bool outOfClock = false;

#ifdef SYS_pidfd_open
    const Fd leader(started ? int(syscall(SYS_pidfd_open, pid, 0)) : -1);
#else
    const Fd leader;
#endif
    QByteArray answer;
    bool tooLong = false;
    bool outputClosed = !started;
    bool leaderEnded = !started;
    qsizetype written = 0;
    const qsizetype largest = qsizetype(PictureLimits::answerSize(box.width(), box.height()));
    fcntl(input.get(), F_SETFL, O_NONBLOCK);
    fcntl(output.get(), F_SETFL, O_NONBLOCK);
    while (started && !(outputClosed && leaderEnded) && stillAsked()) {
        if (deadline.hasExpired()) {
            outOfClock = true;
            break;
        }
        pollfd waits[3];
        int count = 0;
        const auto add = [&](int fd, short events) {
            waits[count] = pollfd{fd, events, 0};
            return count++;
        };
        const int writing = input.valid() ? add(input.get(), POLLOUT) : -1;
        const int reading = !outputClosed ? add(output.get(), POLLIN) : -1;
        const int ending = !leaderEnded && leader.valid() ? add(leader.get(), POLLIN) : -1;
        // Without a pidfd the leader's end is looked for between short waits.
        const int timeout =
            leader.valid() ? remainingMilliseconds(deadline) : qMin(remainingMilliseconds(deadline), 20);
        if (poll(waits, nfds_t(count), timeout) < 0 && errno != EINTR) break;
        if (writing >= 0 && waits[writing].revents != 0) {
            const ssize_t put = ::write(input.get(), bytes.constData() + written, size_t(bytes.size() - written));
            if (put > 0) written += put;
            // Written whole, or the decoder stopped reading: either way its input ends.
            if (written == bytes.size() || (put < 0 && errno != EAGAIN && errno != EINTR)) input.reset();
        }
        if (reading >= 0 && waits[reading].revents != 0) {
            char chunk[65536];
            for (;;) {
                const ssize_t got = ::read(output.get(), chunk, sizeof chunk);
                if (got > 0) {
                    answer.append(chunk, got);
                    if (answer.size() > largest) break;
                    continue;
                }
                if (got == 0 || (errno != EAGAIN && errno != EINTR)) outputClosed = true;
                if (got < 0 && errno == EINTR) continue;
                break;
            }
            if (answer.size() > largest) {
                tooLong = true;
                break;
            }
        }
        if (ending >= 0 && waits[ending].revents != 0) leaderEnded = true;
        if (!leader.valid() && !leaderEnded) {
            siginfo_t info{};
            leaderEnded = waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
        }
        // The leader has ended while something it started holds its output: that ends with the group,
        // which still bears the leader's number, since it is not reaped yet.
        if (leaderEnded && !outputClosed) endGroup(control);
    }
    // Whatever is left of the group ends before the leader is reaped; after that its number may be
    // given to another process.
    endGroup(control);
    {
        const std::lock_guard<std::mutex> guard(control.lock);
        control.group = 0;
        left = left || control.left;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!started) return {Ending::NotStarted, {}};
    if (left) return {Ending::None, {}};
    if (outOfClock) return {Ending::OutOfClockTime, {}};
    if (tooLong) return {Ending::Refused, {}};
    if (WIFSIGNALED(status)) return {signalled(WTERMSIG(status), usage, setup.processorSeconds), {}};
    switch (WEXITSTATUS(status)) {
        case 0: {
            const QImage image = readDrawing(answer, box);
            return {image.isNull() ? Ending::Refused : Ending::Drawn, image};
        }
        case PictureLimits::kOutOfTime:
            return {Ending::OutOfProcessorTime, {}};
        case kNotLimited:
            return {Ending::NotStarted, {}};
        case PictureLimits::kNotReady:
            return {Ending::NotReady, {}};
        default:
            return {Ending::Refused, {}};
    }
}

void endGroup(Control& control)
{
    const std::lock_guard<std::mutex> guard(control.lock);
    if (control.group <= 0) return;
    ::kill(-control.group, SIGKILL);
    ::kill(control.group, SIGKILL);  // the leader too, should it have left its group
}

}  // namespace DecoderProcess
