#include "pictures/PictureDecoder.h"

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

#include <QBuffer>
#include <QCache>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <cerrno>
#include <cmath>
#include <mutex>
#include <vector>

#include "pictures/NoChildProcesses.h"
#include "platform/Clock.h"
#include "platform/WorkCount.h"

extern char** environ;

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

namespace PictureDecoder {

// Bytes told apart without keeping them: their length and two hashes under seeds drawn for the run.
struct Fingerprint {
    qint64 size = 0;
    size_t first = 0;
    size_t second = 0;
    bool operator==(const Fingerprint& other) const
    {
        return size == other.size && first == other.first && second == other.second;
    }
};

size_t qHash(const Fingerprint& f, size_t seed = 0) { return qHashMulti(seed, f.size, f.first, f.second); }

// Where a worker's answer goes: the object waiting for it, or none once that was destroyed.
struct Gate {
    std::mutex lock;
    QObject* target = nullptr;
};

namespace {

// A drawing of some bytes at one size, for a screen of one scale.
struct DrawingKey {
    Fingerprint bytes;
    QSize box;
    qreal scale = 1;
    bool operator==(const DrawingKey& other) const
    {
        return bytes == other.bytes && box == other.box && scale == other.scale;
    }
};

size_t qHash(const DrawingKey& key, size_t seed = 0)
{
    return qHashMulti(seed, PictureDecoder::qHash(key.bytes), key.box.width(), key.box.height(), key.scale);
}

Fingerprint fingerprint(const QByteArray& bytes)
{
    // Non-zero seeds: Qt hashes with the processor's AES instructions where it has them.
    static const size_t first = size_t(QRandomGenerator::system()->generate64()) | 1;
    static const size_t second = size_t(QRandomGenerator::system()->generate64()) | 1;
    const QByteArrayView view(bytes);
    return {bytes.size(), qHash(view, first), qHash(view, second)};
}

// The decoder's limits. The kernel signals it after `processorSeconds` of processor time (and kills it
// a second later); on the clock the run waits longer before it ends the decoder's group itself, since
// on a busy machine even a small drawing can take seconds to be scheduled: that wait only ends a
// decoder that stalls without working.
struct Setup {
    QString program;  // empty: the one beside the program
    int processorSeconds = 2;
    int clockMilliseconds = 10000;
    int retryPause = 10000;  // the first pause before bytes that ran out of time are tried again
};

// The longest pause before bytes are tried again.
constexpr qint64 kLongestPause = 10 * 60 * 1000;

// On the program's clock, which tests move.
struct Retry {
    QDateTime notBefore;
    qint64 pause = 0;
};

// What this run knows of pictures, on the window's thread: the drawings kept (their cost in kilobytes),
// the bytes that hold no picture, those to be tried again later, the decoders running, by what they
// draw, and the requests not answered yet.
struct Memory {
    Setup setup;
    QCache<DrawingKey, QImage> kept{64 * 1024};
    QSet<Fingerprint> undrawable;
    QHash<Fingerprint, Retry> later;
    QHash<DrawingKey, DecoderRun*> running;
    int underway = 0;
    bool missingSaid = false;
    Ending last = Ending::None;
};

Memory& memory()
{
    static Memory m;
    return m;
}

QString programPath()
{
    const QString& named = memory().setup.program;
    return named.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/halvora-metafile") : named;
}

// The workers that tell bytes apart: few, since each job is short.
QThreadPool& hashers()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool(QCoreApplication::instance());
        p->setMaxThreadCount(2);
        return p;
    }();
    return *pool;
}

QSize bounded(QSize box)
{
    return box.boundedTo(QSize(PictureLimits::kLargestSide, PictureLimits::kLargestSide)).expandedTo(QSize(1, 1));
}

qreal boundedScale(qreal scale)
{
    return std::isfinite(scale) ? qBound(PictureLimits::kSmallestScale, scale, PictureLimits::kLargestScale) : 1.0;
}

// ---- The decoder's process -------------------------------------------------------------------------

// Exit code of a child whose limits could not be set, or that could not start the decoder.
constexpr int kNotLimited = 125;
constexpr int kNotStarted = 127;

// Runs in the child before it execs the decoder: only calls that are safe there. The decoder starts in a
// group of its own (which the run ends whole), can gain no privilege, inherits no descriptor but its
// pipes (all others close on exec), and runs under small limits.
void limitDecoder(int processorSeconds)
{
    const auto limit = [](int resource, rlim_t soft, rlim_t hard) {
        const rlimit both{soft, hard};
        return setrlimit(resource, &both) == 0;
    };
    const rlim_t seconds = rlim_t(processorSeconds);
    bool limited = setpgid(0, 0) == 0 && prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    limited = limited && limit(RLIMIT_CPU, seconds, seconds + 1) && limit(RLIMIT_CORE, 0, 0) &&
              limit(RLIMIT_NPROC, 0, 0) && limit(RLIMIT_FSIZE, 0, 0);
#ifndef HALVORA_ADDRESS_SANITIZER
    // Sanitizer builds reserve terabytes of shadow memory at start.
    limited = limited && limit(RLIMIT_AS, rlim_t(1) << 30, rlim_t(1) << 30);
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
    limited = limited && limit(RLIMIT_NOFILE, 32, 32);
    limited = limited && NoChildProcesses::forbid();
    if (!limited) _exit(kNotLimited);
}

// What the child is given, and what exec failed with (the child shares the program's memory until it
// execs). Descriptors 0 to 2 are never among the ones given (raised()).
struct ChildStart {
    int standard[3] = {-1, -1, -1};
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    int processorSeconds = 2;
    int execError = 0;
};

// The child: the signal handlers it shares no more set back to the defaults, its pipes as its standard
// descriptors, its limits, then the decoder.
int startChild(void* given)
{
    auto* start = static_cast<ChildStart*>(given);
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

// What a run's worker and the window share: the decoder's group while its leader is not reaped, and
// whether the requests have left the run. The group is signalled only under the lock and only while
// `group` is set, which the worker clears (under the lock) before it reaps the leader.
struct RunControl {
    std::mutex lock;
    pid_t group = 0;
    bool left = false;
};

void endGroup(RunControl& control)
{
    const std::lock_guard<std::mutex> guard(control.lock);
    if (control.group <= 0) return;
    ::kill(-control.group, SIGKILL);
    ::kill(control.group, SIGKILL);  // the leader too, should it have left its group
}

// What a run needs from the window's thread, read once there: the decoder, its limits and the
// environment it starts with.
struct RunSetup {
    QByteArray program;
    int processorSeconds = 2;
    int clockMilliseconds = 10000;
    std::vector<QByteArray> environment;
};

RunSetup currentSetup()
{
    RunSetup run;
    const Setup& setup = memory().setup;
    run.program = QFile::encodeName(programPath());
    run.processorSeconds = setup.processorSeconds;
    run.clockMilliseconds = setup.clockMilliseconds;
    for (char** entry = environ; entry && *entry; ++entry) run.environment.emplace_back(*entry);
#ifdef HALVORA_ADDRESS_SANITIZER
    // The leak check at exit starts a tracer task, which the decoder may not.
    const QByteArray key = "ASAN_OPTIONS=";
    bool found = false;
    for (QByteArray& entry : run.environment) {
        if (!entry.startsWith(key)) continue;
        entry += entry.size() > key.size() ? ":detect_leaks=0" : "detect_leaks=0";
        found = true;
    }
    if (!found) run.environment.push_back(key + "detect_leaks=0");
#endif
    return run;
}

// The drawing the decoder answered, read only when it is a PNG no larger than the box asked.
QImage readDrawing(QByteArray png, QSize box)
{
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::ReadOnly)) return QImage();
    QImageReader reader(&buffer, "png");
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > box.width() || size.height() > box.height()) return QImage();
    QImage image;
    return reader.read(&image) ? image : QImage();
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

// One decoder process over the bytes, drawing them for `box`: its input written and its answer read
// together, its group ended when it has not answered in time, and at once when the requests that asked
// have left (`control`). Touches nothing of the window's: a worker runs it.
Answer runDecoder(const QByteArray& bytes, QSize box, qreal scale, const RunSetup& setup, RunControl& control)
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
    QByteArray png;
    bool tooLong = false;
    bool outputClosed = !started;
    bool leaderEnded = !started;
    qsizetype written = 0;
    const qsizetype largest = qsizetype(PictureLimits::largestOutput(box.width(), box.height()));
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
                    png.append(chunk, got);
                    if (png.size() > largest) break;
                    continue;
                }
                if (got == 0 || (errno != EAGAIN && errno != EINTR)) outputClosed = true;
                if (got < 0 && errno == EINTR) continue;
                break;
            }
            if (png.size() > largest) {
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
            const QImage image = readDrawing(png, box);
            return {image.isNull() ? Ending::Refused : Ending::Drawn, image};
        }
        case PictureLimits::kOutOfTime:
            return {Ending::OutOfProcessorTime, {}};
        case kNotLimited:
            return {Ending::NotStarted, {}};
        default:
            return {Ending::Refused, {}};
    }
}

// Keeps how a run over the bytes ended: a drawing for the run; the decoder's refusal or crash as
// bytes not sent again; running out of time or a kill from outside as bytes tried again after a pause.
void remember(const DrawingKey& key, const Answer& answer)
{
    Memory& m = memory();
    m.last = answer.ending;
    switch (answer.ending) {
        case Ending::Drawn:
            m.kept.insert(key, new QImage(answer.image), int(qMax<qint64>(1, answer.image.sizeInBytes() / 1024)));
            m.later.remove(key.bytes);
            break;
        case Ending::Refused:
        case Ending::Crashed:
            if (m.undrawable.size() >= 4096) m.undrawable.clear();
            m.undrawable.insert(key.bytes);
            m.later.remove(key.bytes);
            break;
        case Ending::OutOfProcessorTime:
        case Ending::OutOfClockTime:
        case Ending::Killed: {
            if (m.later.size() >= 4096) m.later.clear();
            Retry& retry = m.later[key.bytes];
            retry.pause = retry.pause > 0 ? qMin(retry.pause * 2, kLongestPause) : m.setup.retryPause;
            retry.notBefore = Clock::now().addMSecs(retry.pause);
            break;
        }
        default:
            break;
    }
}

}  // namespace

// The decoder's run over a picture's bytes for the requests that wait for it. A worker starts the
// decoder and waits for it, so the window goes on meanwhile (starting a process alone copies the
// program's memory maps, milliseconds for a large program); the answer comes back as an event, is kept
// for the run and handed to each request still waiting. Once none waits, the decoder's group is ended
// at once; the run is deleted when its worker has answered, and when the application ends.
class DecoderRun : public QObject {
public:
    DecoderRun(const QByteArray& bytes, const DrawingKey& key) : QObject(QCoreApplication::instance()), m_key(key)
    {
        WorkCount::decoderStarted();
        const RunSetup setup = currentSetup();
        const std::shared_ptr<RunControl> control = m_control;
        const QSize box = key.box;
        const qreal scale = key.scale;
        m_worker = QThread::create([this, bytes, box, scale, setup, control] {
            Answer answer{Ending::Crashed, {}};
            try {
                answer = runDecoder(bytes, box, scale, setup, *control);
            } catch (...) {
                answer = {Ending::Crashed, {}};
            }
            QMetaObject::invokeMethod(
                this, [this, answer] { ended(answer); }, Qt::QueuedConnection);
        });
        m_worker->start();
    }
    ~DecoderRun() override
    {
        abandon();
        m_worker->wait();
        delete m_worker;
    }
    DecoderRun(const DecoderRun&) = delete;
    DecoderRun& operator=(const DecoderRun&) = delete;

    void join(Request* request)
    {
        m_waiters.append(request);
        request->m_run = this;
    }

    // A request no longer waits: with none left, the decoder's group is ended and the bytes are tried
    // again at their next showing.
    void leave(Request* request)
    {
        m_waiters.removeAll(request);
        request->m_run = nullptr;
        if (m_waiters.isEmpty()) abandon();
    }

private:
    void abandon()
    {
        m_left = true;
        {
            const std::lock_guard<std::mutex> guard(m_control->lock);
            m_control->left = true;
        }
        endGroup(*m_control);
        forget();
    }

    void forget()
    {
        QHash<DrawingKey, DecoderRun*>& running = memory().running;
        const auto it = running.constFind(m_key);
        if (it != running.cend() && it.value() == this) running.erase(it);
        for (Request* waiter : std::as_const(m_waiters)) waiter->m_run = nullptr;
        m_waiters.clear();
    }

    // The worker's answer, delivered as an event: nothing may leave it.
    void ended(const Answer& answer)
    {
        try {
            if (!m_left) {
                remember(m_key, answer);
                QList<QPointer<Request>> waiting;
                for (Request* waiter : std::as_const(m_waiters)) waiting.append(waiter);
                forget();
                for (const QPointer<Request>& waiter : std::as_const(waiting))
                    if (waiter) waiter->finish(answer);
            }
        } catch (...) {
            forget();
        }
        deleteLater();
    }

    DrawingKey m_key;
    QList<Request*> m_waiters;
    std::shared_ptr<RunControl> m_control = std::make_shared<RunControl>();
    QThread* m_worker = nullptr;
    bool m_left = false;
};

Request::Request(const QByteArray& bytes, QSize box, qreal scale, Answered answered, std::unique_ptr<Request> replaced,
                 QObject* parent)
    : QObject(parent),
      m_bytes(bytes),
      m_box(bounded(box)),
      m_scale(boundedScale(scale)),
      m_answered(std::move(answered)),
      m_gate(std::make_shared<Gate>())
{
    if (replaced && replaced->waiting()) {
        replaced->m_answered = nullptr;
        m_replaced = std::move(replaced);
    }
    m_gate->target = this;
    ++memory().underway;
    if (bytes.isEmpty() || bytes.size() > kLargestPicture) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                finish({Ending::Refused, {}});
            },
            Qt::QueuedConnection);
        return;
    }
    const std::shared_ptr<Gate> gate = m_gate;
    hashers().start([gate, bytes] {
        {
            const std::lock_guard<std::mutex> guard(gate->lock);
            if (!gate->target) return;  // left before its turn
        }
        const Fingerprint f = fingerprint(bytes);
        const std::lock_guard<std::mutex> guard(gate->lock);
        if (auto* request = static_cast<Request*>(gate->target))
            QMetaObject::invokeMethod(
                request, [request, f] { request->lookUp(f); }, Qt::QueuedConnection);
    });
}

Request::~Request()
{
    {
        const std::lock_guard<std::mutex> guard(m_gate->lock);
        m_gate->target = nullptr;
    }
    if (m_waiting) --memory().underway;
    if (m_run) m_run->leave(this);
}

void Request::lookUp(const Fingerprint& bytes)
{
    try {
        Memory& m = memory();
        const DrawingKey key{bytes, m_box, m_scale};
        if (const QImage* kept = m.kept.object(key)) return finish({Ending::None, *kept});
        if (m.undrawable.contains(bytes)) return finish({Ending::None, {}});
        const auto later = m.later.constFind(bytes);
        if (later != m.later.cend() && Clock::now() < later->notBefore) return finish({Ending::None, {}});
        DecoderRun* run = m.running.value(key);
        if (!run) {
            if (!available()) {
                m.last = Ending::Missing;
                return finish({Ending::Missing, {}});
            }
            // Owned by the application, so that none outlives it; it deletes itself once answered.
            run = new DecoderRun(m_bytes, key);
            m.running.insert(key, run);
        }
        run->join(this);
        m_replaced.reset();
    } catch (...) {
        finish({Ending::Crashed, {}});
    }
}

void Request::finish(const Answer& answer)
{
    if (!m_waiting) return;
    m_waiting = false;
    m_replaced.reset();
    --memory().underway;
    const Answered answered = std::move(m_answered);
    m_answered = nullptr;
    try {
        if (answered) answered(answer);
    } catch (...) {
    }
}

bool available() { return QFileInfo(programPath()).isExecutable(); }

QString missingSentence() { return QStringLiteral("The picture program halvora-metafile is missing beside halvora."); }

bool sayMissing()
{
    if (memory().missingSaid) return false;
    memory().missingSaid = true;
    return true;
}

Ending lastEnding() { return memory().last; }

int underway() { return memory().underway; }

void setProgram(const QString& program) { memory().setup.program = program; }

void setLimits(int processorSeconds, int clockMilliseconds)
{
    memory().setup.processorSeconds = processorSeconds;
    memory().setup.clockMilliseconds = clockMilliseconds;
}

int clockLimit() { return memory().setup.clockMilliseconds; }

void setRetryPause(int milliseconds) { memory().setup.retryPause = milliseconds; }

void forget()
{
    Memory& m = memory();
    m.kept.clear();
    m.undrawable.clear();
    m.later.clear();
    m.missingSaid = false;
    m.last = Ending::None;
}

}  // namespace PictureDecoder
