/*
 * Builds the program's errors and reports them: an AppError carries a number, a description and a
 * native code. ErrorScope turns any exception into one line of text, shows it through
 * ErrorReport's sink, and may append it to a log in the program folder. SaidInAction keeps, for
 * the current action, the user-facing descriptions already shown and whether a record was deleted,
 * so that repeats are shown once. SaidInAction::begin must run at an action's start to clear that
 * state.
 */
#include "platform/AppError.h"

#include <QFile>
#include <QSet>
#include <QTextStream>
#include <QtDebug>

#include "platform/SaidInAction.h"

AppError::AppError(int number, const QString& description, int nativeCode)
    : std::runtime_error(description.toStdString()),
      m_number(number),
      m_description(description),
      m_nativeCode(nativeCode)
{
}

AppError AppError::forUser(int number, const QString& sentence, int nativeCode)
{
    AppError error(number, sentence, nativeCode);
    error.m_forUser = true;
    return error;
}

ErrorScope::ErrorScope(QString procedure, QString owner, Kind kind, Logging logging)
    : m_procedure(std::move(procedure)), m_owner(std::move(owner)), m_kind(kind), m_logging(logging)
{
}

QString ErrorScope::reportText(const std::exception& e) const
{
    // An exception that is no AppError is reported under TypeMismatch with its what() text.
    int number = ErrNo::TypeMismatch;
    QString description = QString::fromUtf8(e.what());
    if (const auto* app = dynamic_cast<const AppError*>(&e)) {
        number = app->number();
        description = app->description();
    }
    const QString text =
        QStringLiteral("Error %1 (%2) in procedure %3 of %4 %5")
            .arg(number)
            .arg(description, m_procedure, m_kind == Form ? QStringLiteral("Form") : QStringLiteral("Module"), m_owner);
    // The result reads like "Error 7 (No table) in procedure Load of Form Groups at 3"; the step
    // is left off when m_omitStep is set.
    return m_omitStep ? text : text + QStringLiteral(" at %1").arg(m_step);
}

void ErrorScope::report(const std::exception& e) const
{
    if (m_beforeReport) m_beforeReport();
    // The before-report hook runs even when the once-gate then drops the report.
    if (m_once && !m_once->first()) return;
    const QString text = reportText(e);
    const auto* app = dynamic_cast<const AppError*>(&e);
    if (m_lackingOnce && app && app->number() == ErrNo::MissingTable && !m_lackingOnce->first()) return;
    // Text meant for the user is shown bare, and only the first time its description comes up in
    // the action; any other error shows the full line.
    if (!app || !app->isForUser())
        ErrorReport::show(text);
    else if (SaidInAction::first(*app))
        ErrorReport::show(app->description());
    if (m_logging == Log && !ErrorReport::appendToLog(m_logPrefix + text))
        qWarning().noquote() << "could not write the error log" << ErrorReport::logPath();
}

namespace {
struct Action {
    QSet<QString> said;
    bool deleted = false;  // a record was deleted in it
};
Action& action()
{
    static Action current;
    return current;
}
}  // namespace

void SaidInAction::begin() { action() = Action(); }

bool SaidInAction::first(const AppError& error)
{
    // After a deletion in the action, missing-table errors are never shown.
    if (action().deleted && error.number() == ErrNo::MissingTable) return false;
    if (action().said.contains(error.description())) return false;
    action().said.insert(error.description());
    return true;
}

void SaidInAction::recordDeleted() { action().deleted = true; }

namespace {
QString& folderRef()
{
    static QString folder;
    return folder;
}
ErrorReport::Sink& sinkRef()
{
    static ErrorReport::Sink sink = [](const QString& text) { qWarning().noquote() << text; };
    return sink;
}
}  // namespace

void ErrorReport::setProgramFolder(const QString& folder) { folderRef() = folder; }
QString ErrorReport::programFolder() { return folderRef(); }
QString ErrorReport::logPath() { return folderRef() + QStringLiteral("/Halvora.txt"); }

bool ErrorReport::appendToLog(const QString& line)
{
    QFile file(logPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    // Each log line ends in CRLF; a short write makes the append fail.
    const QByteArray bytes = line.toUtf8() + "\r\n";
    const bool ok = file.write(bytes) == bytes.size();
    file.close();
    return ok;
}

ErrorReport::Sink ErrorReport::setSink(Sink sink)
{
    // The sink taken out is handed back so the caller can restore it.
    Sink previous = std::move(sinkRef());
    sinkRef() = std::move(sink);
    return previous;
}

void ErrorReport::show(const QString& text)
{
    if (sinkRef()) sinkRef()(text);
}
