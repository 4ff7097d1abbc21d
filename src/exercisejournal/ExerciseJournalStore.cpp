/*
 * Reads and writes one diet's exercise journal in SQL. Stored days live in EXERCISE_JOURNAL_PARENT
 * and their entries in EXERCISE_JOURNAL_CHILD; the open day is edited in the buffer table EJTEMP.
 * PrepareTempTable copies a stored day into the buffer. addEntry, updateEntry, deleteEntry and
 * redateBuffer change it there, and gridRows and GetSums read it back. saveDay hands it to
 * JournalDays to store. buffer() holds the one BufferTable definition that the buffer functions,
 * saveDay and deleteDay share. GetChartData fills the date-range table from the diet's span, reads
 * it joined to the stored entries, and empties it again.
 */
#include "exercisejournal/ExerciseJournalStore.h"

#include <cmath>

#include "dateranges/DateRange.h"
#include "editing/JournalDays.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

namespace ExerciseJournal {

namespace {
// Every query here binds dates through this, so TheDate is always compared in the text form
// Dates::toText gives.
QVariant dateValue(const QDate& date) { return Dates::toText(date); }

// Null and invalid both give empty, so a SUM over no rows reads as no value rather than as 0.
std::optional<double> number(const QVariant& value)
{
    if (value.isNull() || !value.isValid()) return std::nullopt;
    return value.toDouble();
}
}  // namespace

const QString& daysQuery()
{
    static const QString sql =
        QStringLiteral("SELECT Diet_Code, TheDate FROM EXERCISE_JOURNAL_PARENT WHERE Diet_Code = ? ORDER BY TheDate");
    return sql;
}

bool CheckIfDateExists(qint32 diet, const QDate& date)
{
    // Any count above zero means the date is taken, so a duplicated day still counts once.
    return Db::scalar(
               QStringLiteral("SELECT COUNT(*) FROM EXERCISE_JOURNAL_PARENT WHERE Diet_Code = ? AND TheDate = ?"),
               {diet, dateValue(date)})
               .toInt() > 0;
}

QDate GetNextDate(qint32 diet)
{
    // MAX over no rows is NULL, which gives today. Otherwise the answer is the latest day plus
    // one: a latest day of the 9th gives the 10th.
    const QVariant latest =
        Db::scalar(QStringLiteral("SELECT MAX(TheDate) FROM EXERCISE_JOURNAL_PARENT WHERE Diet_Code = ?"), {diet});
    if (latest.isNull() || !latest.isValid()) return Clock::today();
    const QDate date = Dates::fromValue(latest);
    // A stored value that does not read as a date throws rather than being taken for today.
    if (!date.isValid())
        throw AppError(ErrNo::TypeMismatch, QStringLiteral("The latest day of the journal is not a date"));
    return date.addDays(1);
}

std::optional<Span> GetMaxMinDates(qint32 diet)
{
    // An aggregate always returns one row, even for a diet without days; there a NULL MIN marks
    // the empty case.
    QSqlQuery query = Db::run(
        QStringLiteral("SELECT MIN(TheDate), MAX(TheDate) FROM EXERCISE_JOURNAL_PARENT WHERE Diet_Code = ?"), {diet});
    if (!Db::next(query) || query.value(0).isNull()) return std::nullopt;
    Span span{Dates::fromValue(query.value(0)), Dates::fromValue(query.value(1))};
    // Either end failing to read as a date throws, so a returned Span always holds two valid
    // dates.
    if (!span.first.isValid() || !span.last.isValid())
        throw AppError(ErrNo::TypeMismatch, QStringLiteral("A day of the journal is not a date"));
    return span;
}

SaveResult saveDay(qint32 diet, const QDate& loadedDate, const QDate& date)
{
    // JournalDays::save answers false when the diet already has another day on `date`, which maps
    // to DateTaken. The last two arguments are the condition and values it checks.
    return JournalDays::save(QStringLiteral("EXERCISE_JOURNAL_PARENT"), buffer(), diet, loadedDate, date,
                             QStringLiteral("Diet_Code = ? AND TheDate = ?"), {diet, dateValue(date)})
               ? SaveResult::Saved
               : SaveResult::DateTaken;
}

void deleteDay(qint32 diet, const QDate& date)
{
    JournalDays::remove(QStringLiteral("EXERCISE_JOURNAL_PARENT"), buffer(), diet, date);
}

BufferTable& buffer()
{
    // A function-local static, so one definition serves the whole program and is built on the
    // first call. The definition names the buffer table, its columns, the stored entries table,
    // the two columns naming a day, and the entry columns. The AUTOINCREMENT Entry_Code keeps
    // growing with each insert.
    static BufferTable table(BufferTable::Definition{
        QStringLiteral("EJTEMP"),
        QStringLiteral("Diet_Code INTEGER, Entry_Code INTEGER PRIMARY KEY AUTOINCREMENT, TheDate TEXT, "
                       "Exercise_Code INTEGER, Unit_Amount REAL, Calories_F INTEGER"),
        QStringLiteral("EXERCISE_JOURNAL_CHILD"),
        {QStringLiteral("Diet_Code"), QStringLiteral("TheDate")},
        {QStringLiteral("Exercise_Code"), QStringLiteral("Unit_Amount"), QStringLiteral("Calories_F")}});
    return table;
}

void CreateTempTable() { buffer().recreate(); }

void DeleteFromTempTable() { buffer().empty(); }

void PrepareTempTable(qint32 diet, const QDate& day)
{
    // ORDER BY rowid inserts the stored entries in their stored order. Entry_Code then grows in
    // that order, so gridRows, which sorts by Entry_Code, lists them as they were stored.
    buffer().load(QStringLiteral("INSERT INTO EJTEMP (Diet_Code, TheDate, Exercise_Code, Unit_Amount, Calories_F) "
                                 "SELECT Diet_Code, TheDate, Exercise_Code, Unit_Amount, Calories_F "
                                 "FROM EXERCISE_JOURNAL_CHILD WHERE Diet_Code = ? AND TheDate = ? ORDER BY rowid"),
                  {diet, dateValue(day)});
}

void redateBuffer(const QDate& from, const QDate& to)
{
    // Matches on the date alone, so every buffered row dated `from` is re-dated, whatever its
    // diet.
    Db::run(QStringLiteral("UPDATE EJTEMP SET TheDate = ? WHERE TheDate = ?"), {dateValue(to), dateValue(from)});
}

qint32 addEntry(qint32 diet, const QDate& day, qint32 exercise, double minutes, const QVariant& calories)
{
    QSqlQuery query = Db::run(QStringLiteral("INSERT INTO EJTEMP (Diet_Code, TheDate, Exercise_Code, Unit_Amount, "
                                             "Calories_F) VALUES (?, ?, ?, ?, ?)"),
                              {diet, dateValue(day), exercise, minutes, calories});
    // lastInsertId is the new row's AUTOINCREMENT Entry_Code, the key that updateEntry and
    // deleteEntry later take.
    return query.lastInsertId().toInt();
}

void updateEntry(qint32 entryCode, double minutes, const QVariant& calories)
{
    Db::run(QStringLiteral("UPDATE EJTEMP SET Unit_Amount = ?, Calories_F = ? WHERE Entry_Code = ?"),
            {minutes, calories, entryCode});
}

void deleteEntry(qint32 entryCode) { Db::run(QStringLiteral("DELETE FROM EJTEMP WHERE Entry_Code = ?"), {entryCode}); }

const QStringList& gridColumns()
{
    static const QStringList columns = {QStringLiteral("Entry_Code"), QStringLiteral("Exercise_Code"),
                                        QStringLiteral("Description"), QStringLiteral("Duration"),
                                        QStringLiteral("Calories")};
    return columns;
}

QList<QVariantList> gridRows(qint32 diet, const QDate& day)
{
    // The INNER JOIN drops entries whose Exercise_Code has no EX_DICTIONARY row. Column 2, the
    // description, is read as a BLOB and passed through Db::shownTexts.
    QSqlQuery query = Db::run(
        QStringLiteral(
            "SELECT EJTEMP.Entry_Code, EJTEMP.Exercise_Code, CAST(EX_DICTIONARY.Ex_Desc AS BLOB), EJTEMP.Unit_Amount, "
            "EJTEMP.Calories_F FROM EJTEMP INNER JOIN EX_DICTIONARY ON EJTEMP.Exercise_Code = "
            "EX_DICTIONARY.Exercise_Cd WHERE EJTEMP.Diet_Code = ? AND EJTEMP.TheDate = ? "
            "ORDER BY EJTEMP.Entry_Code"),
        {diet, dateValue(day)});
    QList<QVariantList> rows = Db::rows(query);
    Db::shownTexts(rows, {2});
    return rows;
}

DaySums GetSums(qint32 diet, const QDate& day)
{
    // There is no join here, so entries with a missing exercise still count. SUM over no rows is
    // NULL, which number() turns into an empty sum.
    QSqlQuery query = Db::run(
        QStringLiteral("SELECT SUM(Calories_F), SUM(Unit_Amount) FROM EJTEMP WHERE Diet_Code = ? AND TheDate = ?"),
        {diet, dateValue(day)});
    DaySums sums;
    if (Db::next(query)) {
        sums.calories = number(query.value(0));
        sums.minutes = number(query.value(1));
    }
    return sums;
}

std::optional<double> foodCalories(qint32 diet, const QDate& day)
{
    // Reads the stored meal entries of the day, not any buffer.
    return number(
        Db::scalar(QStringLiteral("SELECT SUM(Calories_F) FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ? AND TheDate = ?"),
                   {diet, dateValue(day)}));
}

void UpdateDietTable(bool on)
{
    // One setting of the program, kept in every profile.
    Db::run(QStringLiteral("UPDATE DIETS SET NoFoodMsg = ?"), {on ? 1 : 0});
}

std::optional<Measure> measureFor(const QString& text)
{
    // The comparisons are exact and case-sensitive.
    if (text == QLatin1String("Calories")) return Measure::Calories;
    if (text == QLatin1String("Time")) return Measure::Time;
    if (text == QLatin1String("Rate")) return Measure::Rate;
    return std::nullopt;
}

QString GetExerciseRDA(Measure measure)
{
    switch (measure) {
        case Measure::Calories:
            return QStringLiteral("500");
        case Measure::Time:
            return QStringLiteral("30");
        case Measure::Rate:
            return QStringLiteral("0");
    }
    return QString();
}

QString unitCaption(Measure measure)
{
    switch (measure) {
        case Measure::Calories:
            return QStringLiteral("Calories");
        case Measure::Time:
            return QStringLiteral("Minutes");
        case Measure::Rate:
            return QStringLiteral("Cals per Minute");
    }
    return QString();
}

QList<ChartRow> GetChartData(qint32 diet, Measure measure)
{
    // A diet without days gives no rows. So does a range that fillRange does not answer with
    // Filled.
    const std::optional<Span> span = GetMaxMinDates(diet);
    if (!span) return {};
    if (DateRange::fillRange(span->first, span->last) != DateRange::FillResult::Filled) return {};
    QString sql;
    switch (measure) {
        case Measure::Calories:
        case Measure::Time: {
            // For example, stored calories of 200 on the 1st, none on the 2nd and 0 on the 3rd
            // give rows 200, empty and empty.
            const QString column =
                measure == Measure::Calories ? QStringLiteral("c.Calories_F") : QStringLiteral("c.Unit_Amount");
            // The diet stands in the join, so every day of the range gives a row; a sum of 0 is no point.
            sql = QStringLiteral(
                      "SELECT DR.TheDates, NULLIF(SUM(%1), 0) FROM temp.DATERANGE AS DR "
                      "LEFT JOIN EXERCISE_JOURNAL_CHILD AS c ON c.TheDate = DR.TheDates AND c.Diet_Code = ? "
                      "GROUP BY DR.TheDates ORDER BY DR.TheDates")
                      .arg(column);
            break;
        }
        case Measure::Rate:
            // Only the days with entries; an entry of 0 minutes has no rate and is left out of the mean.
            sql = QStringLiteral(
                "SELECT DR.TheDates, CASE WHEN SUM(c.Unit_Amount) = 0 THEN NULL ELSE "
                "AVG(CASE WHEN c.Unit_Amount <> 0 THEN 1.0 * c.Calories_F / c.Unit_Amount END) END "
                "FROM temp.DATERANGE AS DR INNER JOIN EXERCISE_JOURNAL_CHILD AS c "
                "ON c.TheDate = DR.TheDates WHERE c.Diet_Code = ? "
                "GROUP BY DR.TheDates ORDER BY DR.TheDates");
            break;
    }
    // The reference comes from its text, so "500" gives 500.0. It is repeated in every row.
    const double reference = GetExerciseRDA(measure).toDouble();
    QList<ChartRow> rows;
    {
        // The query is destroyed at the end of this block, before the range table it reads is
        // emptied.
        QSqlQuery query = Db::run(sql, {diet});
        while (Db::next(query)) rows << ChartRow{Dates::fromValue(query.value(0)), number(query.value(1)), reference};
    }
    // No other chart starts from this range.
    DateRange::DeleteFromDateRange();
    return rows;
}

int labelStep(int rows)
{
    // Fewer than 10 rows label every day. Above that the step is rows / 10 with halves rounded to
    // even: 25 gives 2, 35 gives 4 and 150 gives 15.
    if (rows < 10) return 1;
    return std::max(1, int(Numbers::roundHalfEven(rows / 10.0)));
}

}  // namespace ExerciseJournal
