#include "pictures/StoredBytes.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>
#include <QTimer>
#include <atomic>

#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/WorkCount.h"

namespace StoredBytes {

// What a read and its worker share. The reader and the answer are touched on the window's thread only:
// the worker merely keeps the gate alive until its answer has been delivered or dropped.
struct Gate {
    Read* reader = nullptr;  // null once answered or destroyed
    Read::Answered answered;
};

namespace {
int g_underway = 0;  // the window's thread only
constexpr int kStartAfterMs = 5;
std::atomic<quint64> g_connections{0};

struct Result {
    QByteArray bytes;
    QString failure;
};

// On the worker: a connection of its own, read-only, for one statement.
Result readFrom(const QString& file, const QString& sql, const QVariantList& values)
{
    const QString name = QStringLiteral("StoredBytes %1").arg(++g_connections);
    Result result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            result.failure = db.lastError().text();
        } else {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            bool ok = query.prepare(sql);
            for (const QVariant& value : values) query.addBindValue(value);
            ok = ok && query.exec();
            WorkCount::statementRun();
            if (ok && query.next()) {
                result.bytes = query.value(0).toByteArray();
                WorkCount::rowStepped(result.bytes.size());
            } else if (!ok || query.lastError().isValid()) {
                result.failure = query.lastError().text();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// Hands the result to the reader on the window's thread, unless it was destroyed before.
void deliver(const std::shared_ptr<Gate>& gate, const Result& result)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    QMetaObject::invokeMethod(
        application,
        [gate, result] {
            if (!gate->reader) return;
            gate->reader = nullptr;
            --g_underway;
            gate->answered(result.bytes, result.failure);
        },
        Qt::QueuedConnection);
}
}  // namespace

Read::Read(const BoundQuery& query, Answered answered, QObject* parent)
    : QObject(parent), m_gate(std::make_shared<Gate>())
{
    m_gate->reader = this;
    m_gate->answered = std::move(answered);
    ++g_underway;
    if (Db::inTransaction()) {
        Result result;
        try {
            result.bytes = Db::scalar(query.sql, query.values).toByteArray();
        } catch (const AppError& error) {
            result.failure = error.description();
        }
        deliver(m_gate, result);
        return;
    }
    // The read starts once the window's own work of the moment (its opening, its painting) has run:
    // reading megabytes beside it would slow it down.
    const QString file = Db::connection().databaseName();
    QTimer::singleShot(kStartAfterMs, this, [gate = m_gate, file, query] {
        QThreadPool::globalInstance()->start(
            [gate, file, query] { deliver(gate, readFrom(file, query.sql, query.values)); });
    });
}

Read::~Read()
{
    if (!m_gate->reader) return;
    m_gate->reader = nullptr;
    --g_underway;
}

int underway() { return g_underway; }

}  // namespace StoredBytes
