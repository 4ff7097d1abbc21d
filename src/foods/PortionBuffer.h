#pragma once
// WGTTEMP, the work table in which the food dictionary keeps the portions of the food being edited.
// It remembers whose rows it holds and writes back only for that food, so a failed refill can never
// wipe a food's stored portions by writing an empty copy over them.

#include <QString>

class PortionBuffer {
public:
    // Drops the table (when it is there) and creates it empty; failures are ignored, as the table
    // may be missing or left over from an earlier run.
    static void createTable();
    // Drops the table; failures are ignored (closing a window whose table is already gone).
    static void dropTable();
    // Empties the table; failures are ignored.
    static void clear();

    // Empties the table and copies the stored portions of `food` into it, in one transaction.
    // Throws AppError; the buffer then holds no food.
    void fill(qint32 food);
    // A new food has just been stored: it has no stored portions, and from now on the buffer holds
    // its (so far no) rows.
    void adopt(qint32 food) { m_food = food; }
    void forget() { m_food = 0; }
    bool holds(qint32 food) const { return food > 0 && m_food == food; }

    // The rows of a food for the grid: NDB_No, Seq, Am, Measure, Grams, Std_Dev in Seq order.
    static QString selectSql();
    // The next portion number of a food: the highest in the buffer plus one, or 1. Throws.
    static qint16 nextSeq(qint32 food);
    // Adds a portion under the next number, with Std_Dev 0; answers its number. Throws (also for an
    // amount or grams beyond the single range, which the columns cannot hold).
    static qint16 add(qint32 food, float amount, const QString& measure, float grams);
    // Changes the amount, measure and grams of the food's rows with `seq`. Throws, as add() does.
    static void change(qint32 food, qint16 seq, double amount, const QString& measure, double grams);
    // Deletes the food's rows with `seq`. Throws.
    static void remove(qint32 food, qint16 seq);
    // Replaces the food's stored portions by its buffered rows; runs inside the caller's
    // transaction. Throws.
    static void writeBack(qint32 food);

private:
    qint32 m_food = 0;
};
