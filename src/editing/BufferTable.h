#pragma once
// The work table ("buffer") through which an editor changes the child rows of one parent row: the
// journals' days, the recipes, the set meals and workouts. A TEMP table, private to the connection;
// Save rewrites the parent's stored child rows from it. A load that failed marks it not loaded and
// writeBack() refuses, since a write-back would replace the stored rows by nothing; a table the file
// lacks is said as the load said it.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "platform/AppError.h"

class BufferTable {
public:
    struct Definition {
        QString table;          // the buffer, e.g. "MJTEMP"
        QString columns;        // its column definitions, key and derived columns included
        QString childTable;     // the stored child table, e.g. "MEAL_JOURNAL_CHILD"
        QStringList parentKey;  // child columns that name the parent, e.g. {"Diet_Code", "TheDate"}
        QStringList copied;     // child columns copied from the buffer on write-back (parent key aside)
    };

    explicit BufferTable(Definition definition);

    const Definition& definition() const { return m_def; }
    const QString& table() const { return m_def.table; }

    // Drops the buffer when it exists and creates it empty.
    void recreate();
    // Drops the buffer when it exists.
    void drop();
    // Empties the buffer; afterwards it counts as loaded (it holds what a new parent has: nothing).
    void empty();
    // Replaces the buffer's rows by those that `insertSelect` (an INSERT INTO <buffer> (...) SELECT
    // ...) inserts, in one transaction. On failure the buffer is emptied as far as possible, marked
    // not loaded, and the error thrown.
    void load(const QString& insertSelect, const QVariantList& values);
    bool loaded() const { return m_loaded; }

    // One step of a save, to run inside the caller's transaction: deletes the stored child rows of
    // `oldKey` (nothing when it is empty, as for a parent never stored) and inserts the buffer rows
    // that `bufferWhere` selects as child rows of `newKey`. Keys are given in parentKey's order.
    // Throws when the last load failed (a table the file lacks as the load did), or when a statement
    // fails.
    void writeBack(const QVariantList& oldKey, const QVariantList& newKey, const QString& bufferWhere,
                   const QVariantList& whereValues) const;

private:
    Definition m_def;
    bool m_loaded = true;
    std::optional<AppError> m_loadFailure;  // what the last load failed with, when it failed
};
