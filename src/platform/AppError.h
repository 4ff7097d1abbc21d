#pragma once
// The program's error type and its error report.
//
// Procedures that trap errors hold an ErrorScope: they record the step they have reached and, when
// something throws, report "Error <n> (<description>) in procedure <p> of Form <w> at <step>" through
// the error sink and end. Windows that log also append the same line to "Halvora.txt" in the program's
// folder. The sink is a hook: the windows library installs one that shows a message box through the
// modal seam; tests install one that records the report.

#include <QObject>
#include <QString>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Numbers used for the failures the program raises itself.
namespace ErrNo {
constexpr int Overflow = 6;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int InvalidUseOfNull = 94;
constexpr int NotOpen = 3704;              // the shared connection is not open
constexpr int Database = -2147217900;      // the database refused a statement
constexpr int MissingTable = -2147217865;  // the open file lacks a table the statement reads
}  // namespace ErrNo

class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description, int nativeCode = 0);
    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    // SQLite's extended result code for database errors (e.g. 2067 for a unique key), else 0.
    int nativeCode() const { return m_nativeCode; }
    bool isUniqueViolation() const { return m_nativeCode == 2067 || m_nativeCode == 1555; }

    // An error whose description is a sentence for the user as it stands (a full disk, a damaged
    // file): error reports show that sentence alone, without the procedure's frame.
    static AppError forUser(int number, const QString& sentence, int nativeCode = 0);
    bool isForUser() const { return m_forUser; }

private:
    int m_number;
    QString m_description;
    int m_nativeCode;
    bool m_forUser = false;
};

// Damaged values a window meets as it shows its data (a row another tool wrote, a number no reader
// takes, a total that overflows) are said once per showing, not once per value: a window holds one
// SaidOnce for what it shows, the traps that may meet such values report through it
// (ErrorScope::sayOnce), and it starts again when the window shows its data anew (a grid given new
// rows, a table calculated again). Opening a window is one showing.
class SaidOnce {
public:
    // True the first time it is asked in a showing, false after.
    bool first() { return !std::exchange(m_said, true); }
    // A new showing: the next failure is said again.
    void restart() { m_said = false; }

private:
    bool m_said = false;
};

class ErrorScope {
public:
    enum Kind { Form, Module };
    enum Logging { NoLog, Log };
    ErrorScope(QString procedure, QString owner, Kind kind = Form, Logging logging = NoLog);

    void step(int n) { m_step = n; }
    int currentStep() const { return m_step; }
    // The report ends at the owner, without " at <step>", for the few procedures that report so.
    void omitStep() { m_omitStep = true; }
    // What a failure undoes before it is reported (a cursor, a half-filled list, a check to show).
    void beforeReport(std::function<void()> undo) { m_beforeReport = std::move(undo); }
    // The log line starts with `prefix` (a window that logs where the program runs from).
    void logPrefix(QString prefix) { m_logPrefix = std::move(prefix); }
    // A failure is reported only when it is the first of the showing `once` stands for (see SaidOnce);
    // what beforeReport() undoes is undone every time.
    void sayOnce(SaidOnce& once) { m_once = &once; }
    // The same for a table the file lacks alone, every other failure said as usual: a search run again
    // at each change of what it looks for (a name typed key by key) names the table once in the showing,
    // not at every key.
    void sayLackingOnce(SaidOnce& once) { m_lackingOnce = &once; }

    QString reportText(const std::exception& e) const;
    // Runs the beforeReport() step, then shows the report (and logs it for logging windows); an error
    // for the user shows its sentence alone, the log still gets the whole line. Never throws.
    void report(const std::exception& e) const;

private:
    QString m_procedure;
    QString m_owner;
    Kind m_kind;
    Logging m_logging;
    int m_step = 0;
    bool m_omitStep = false;
    std::function<void()> m_beforeReport;
    QString m_logPrefix;
    SaidOnce* m_once = nullptr;
    SaidOnce* m_lackingOnce = nullptr;
};

// Runs one procedure inside `scope`: `body` (taking the scope, to number its steps, or nothing)
// runs, and a failure is reported with the procedure's name and the step it reached. Answers false
// when a failure was reported; otherwise true, or what the body answers when it answers a bool.
template <class Body>
bool runTrapped(ErrorScope& scope, Body&& body)
{
    try {
        if constexpr (std::is_invocable_v<Body, ErrorScope&>) {
            if constexpr (std::is_same_v<std::invoke_result_t<Body, ErrorScope&>, bool>)
                return body(scope);
            else
                body(scope);
        } else {
            if constexpr (std::is_same_v<std::invoke_result_t<Body>, bool>)
                return body();
            else
                body();
        }
        return true;
    } catch (const std::exception& e) {
        scope.report(e);
        return false;
    }
}

// runTrapped() in a window's scope for `procedure`.
template <class Body>
bool trapErrors(const QString& procedure, const QString& owner, ErrorScope::Logging logging, Body&& body)
{
    ErrorScope scope(procedure, owner, ErrorScope::Form, logging);
    return runTrapped(scope, std::forward<Body>(body));
}

// The trap of one window that is no record editor (or of one module): its name and logging given
// once, then `trap("procedure", body)` in each handler, as the record-editor base's trap() member
// reads; `bool ok = trap(...)` tells whether the body ran without a reported failure.
class ErrorTrap {
public:
    explicit ErrorTrap(QString owner, ErrorScope::Logging logging = ErrorScope::NoLog)
        : m_owner(std::move(owner)), m_logging(logging)
    {
    }
    ErrorTrap(QString owner, ErrorScope::Kind kind, ErrorScope::Logging logging = ErrorScope::NoLog)
        : m_owner(std::move(owner)), m_kind(kind), m_logging(logging)
    {
    }
    // A logging trap whose log lines start with what `logPrefix` answers when a procedure runs.
    ErrorTrap(QString owner, std::function<QString()> logPrefix)
        : m_owner(std::move(owner)), m_logging(ErrorScope::Log), m_logPrefix(std::move(logPrefix))
    {
    }
    // The trap of a base window's handlers: reports name the window by its object name at the time,
    // which the concrete window sets after the base is built.
    explicit ErrorTrap(const QObject* window, ErrorScope::Logging logging = ErrorScope::NoLog)
        : m_window(window), m_logging(logging)
    {
    }

    template <class Body>
    bool operator()(const QString& procedure, Body&& body) const
    {
        ErrorScope scope(procedure, m_window ? m_window->objectName() : m_owner, m_kind, m_logging);
        if (m_logPrefix) scope.logPrefix(m_logPrefix());
        return runTrapped(scope, std::forward<Body>(body));
    }
    template <class Body>
    bool operator()(const char* procedure, Body&& body) const
    {
        return (*this)(QString::fromLatin1(procedure), std::forward<Body>(body));
    }

private:
    QString m_owner;
    const QObject* m_window = nullptr;
    ErrorScope::Kind m_kind = ErrorScope::Form;
    ErrorScope::Logging m_logging;
    std::function<QString()> m_logPrefix;
};

namespace ErrorReport {
// The program's folder; the error log lives there.
void setProgramFolder(const QString& folder);
QString programFolder();
QString logPath();
// Appends one line to the error log; false when the file cannot be written.
bool appendToLog(const QString& line);

using Sink = std::function<void(const QString& text)>;
// Installs the handler that shows error reports; returns the previous one.
Sink setSink(Sink sink);
void show(const QString& text);
}  // namespace ErrorReport
