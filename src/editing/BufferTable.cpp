#include "editing/BufferTable.h"

#include "platform/Database.h"

namespace {
constexpr int kNotLoaded = 3021;

QString keyCondition(const QStringList& key)
{
    QStringList parts;
    for (const QString& column : key) parts << column + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}
}  // namespace

BufferTable::BufferTable(Definition definition) : m_def(std::move(definition)) {}

void BufferTable::recreate()
{
    // One transaction: the buffer is never left missing, and the file is synced once.
    Db::Transaction transaction;
    // A TEMP table belongs to this connection alone: another copy of the program on the same file
    // can neither empty nor read it, and a read-only file can still be viewed.
    drop();
    Db::run(QStringLiteral("CREATE TEMP TABLE ") + m_def.table + QStringLiteral(" (") + m_def.columns +
            QStringLiteral(")"));
    transaction.commit();
    m_loaded = true;
    m_loadFailure.reset();
}

void BufferTable::drop()
{
    // Dropped by its schema's name, so that a table of the same name in the file is never the one
    // dropped.
    Db::run(QStringLiteral("DROP TABLE IF EXISTS temp.") + m_def.table);
}

void BufferTable::empty()
{
    Db::run(QStringLiteral("DELETE FROM ") + m_def.table);
    m_loaded = true;
    m_loadFailure.reset();
}

void BufferTable::load(const QString& insertSelect, const QVariantList& values)
{
    try {
        Db::Transaction transaction;
        Db::run(QStringLiteral("DELETE FROM ") + m_def.table);
        Db::run(insertSelect, values);
        transaction.commit();
        m_loaded = true;
        m_loadFailure.reset();
    } catch (const AppError& failure) {
        m_loaded = false;
        m_loadFailure = failure;
        try {
            Db::run(QStringLiteral("DELETE FROM ") + m_def.table);
        } catch (const AppError&) {
            // The buffer may be missing altogether; it stays marked not loaded either way.
        }
        throw;
    }
}

void BufferTable::writeBack(const QVariantList& oldKey, const QVariantList& newKey, const QString& bufferWhere,
                            const QVariantList& whereValues) const
{
    if (!m_loaded) {
        // A table the file lacks stays lacking: the Save says so as the load did.
        if (m_loadFailure && m_loadFailure->number() == ErrNo::MissingTable) throw *m_loadFailure;
        throw AppError(kNotLoaded, QStringLiteral("The stored entries could not be loaded, so saving would lose them"));
    }
    if (!oldKey.isEmpty())
        Db::run(QStringLiteral("DELETE FROM ") + m_def.childTable + QStringLiteral(" WHERE ") +
                    keyCondition(m_def.parentKey),
                oldKey);
    QStringList placeholders;
    for (int i = 0; i < m_def.parentKey.size(); ++i) placeholders << QStringLiteral("?");
    const QString copied = m_def.copied.join(QStringLiteral(", "));
    QString sql = QStringLiteral("INSERT INTO ") + m_def.childTable + QStringLiteral(" (") +
                  m_def.parentKey.join(QStringLiteral(", ")) + QStringLiteral(", ") + copied +
                  QStringLiteral(") SELECT ") + placeholders.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                  copied + QStringLiteral(" FROM ") + m_def.table;
    if (!bufferWhere.isEmpty()) sql += QStringLiteral(" WHERE ") + bufferWhere;
    Db::run(sql, newKey + whereValues);
}
