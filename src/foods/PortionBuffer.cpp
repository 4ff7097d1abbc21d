/*
 * Keeps a working copy of one food's WEIGHT rows in the temp table WGTTEMP, where portions are
 * added, changed and deleted by NDB_No and Seq, and writeBack copies them over the stored rows.
 * createTable must run before the other statements. fill replaces the whole table with one food's
 * rows inside a transaction, and it records that food in m_food only after the commit. The static
 * row operations never consult m_food; holds() is how a caller learns whose rows the buffer has.
 */
#include "foods/PortionBuffer.h"

#include <QVariant>
#include <cmath>
#include <limits>

#include "platform/AppError.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

namespace {
// Amount and grams are single-precision columns: a value beyond that range is refused as the
// database would refuse it, so that no infinity ever reaches the buffer or the stored portions.
double checkedSingle(double value)
{
    // The converted single is discarded: the call is made only for its refusal, and the double is
    // returned unchanged.
    Numbers::toSingleChecked(value);
    return value;
}

void ignoringErrors(const QString& sql)
{
    // Only AppError is swallowed; any other exception still leaves the call.
    try {
        Db::run(sql);
    } catch (const AppError&) {
    }
}
}  // namespace

void PortionBuffer::createTable()
{
    // Dropping first means a table left over from an earlier run is replaced rather than reused
    // with whatever layout or rows it had.
    ignoringErrors(QStringLiteral("DROP TABLE IF EXISTS temp.WGTTEMP"));
    ignoringErrors(
        QStringLiteral("CREATE TEMP TABLE WGTTEMP (NDB_No INTEGER, Seq INTEGER, Amount REAL, Msre_Desc TEXT, "
                       "Gm_Wgt REAL, Std_Dev REAL)"));
}

void PortionBuffer::dropTable() { ignoringErrors(QStringLiteral("DROP TABLE IF EXISTS temp.WGTTEMP")); }

void PortionBuffer::clear() { ignoringErrors(QStringLiteral("DELETE FROM WGTTEMP")); }

void PortionBuffer::fill(qint32 food)
{
    // Cleared before any statement, so that if the DELETE, the INSERT or the commit throws,
    // holds() answers false for every food.
    m_food = 0;
    Db::Transaction transaction;
    Db::run(QStringLiteral("DELETE FROM WGTTEMP"));
    Db::run(QStringLiteral("INSERT INTO WGTTEMP (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt, Std_Dev) "
                           "SELECT NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt, Std_Dev FROM WEIGHT WHERE NDB_No = ?"),
            {food});
    transaction.commit();
    // Set only once the copy is committed.
    m_food = food;
}

QString PortionBuffer::selectSql()
{
    return QStringLiteral(
        "SELECT NDB_No, Seq, Amount AS Am, Msre_Desc AS Measure, Gm_Wgt AS Grams, Std_Dev "
        "FROM WGTTEMP WHERE NDB_No = ? ORDER BY NDB_No, Seq");
}

qint16 PortionBuffer::nextSeq(qint32 food)
{
    const QVariant highest = Db::scalar(QStringLiteral("SELECT MAX(Seq) FROM WGTTEMP WHERE NDB_No = ?"), {food});
    // MAX over no rows gives NULL, so a food with no buffered rows starts at 1; rows numbered 1, 2
    // and 5 give 6.
    if (!highest.isValid() || highest.isNull()) return 1;
    return Numbers::toInt16(highest.toDouble() + 1);
}

qint16 PortionBuffer::add(qint32 food, float amount, const QString& measure, float grams)
{
    // Both values are checked before the next number is read, so a refused value adds no row.
    checkedSingle(double(amount));
    checkedSingle(double(grams));
    const qint16 seq = nextSeq(food);
    // Singles: Db binds each as its decimal (a typed 2.50 is 2.5).
    Db::run(QStringLiteral(
                "INSERT INTO WGTTEMP (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt, Std_Dev) VALUES (?, ?, ?, ?, ?, 0)"),
            {food, seq, amount, measure, grams});
    return seq;
}

void PortionBuffer::change(qint32 food, qint16 seq, double amount, const QString& measure, double grams)
{
    Db::run(QStringLiteral("UPDATE WGTTEMP SET Amount = ?, Msre_Desc = ?, Gm_Wgt = ? WHERE NDB_No = ? AND Seq = ?"),
            {checkedSingle(amount), measure, checkedSingle(grams), food, seq});
}

void PortionBuffer::remove(qint32 food, qint16 seq)
{
    Db::run(QStringLiteral("DELETE FROM WGTTEMP WHERE NDB_No = ? AND Seq = ?"), {food, seq});
}

void PortionBuffer::writeBack(qint32 food)
{
    // The delete and the insert are two statements; only the caller's transaction makes them
    // succeed or fail together.
    Db::run(QStringLiteral("DELETE FROM WEIGHT WHERE NDB_No = ?"), {food});
    Db::run(QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt, Std_Dev) "
                           "SELECT NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt, Std_Dev FROM WGTTEMP WHERE NDB_No = ?"),
            {food});
}
