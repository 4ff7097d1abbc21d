/*
 * Builds and runs every SQL statement of the meal journal through Db. Days live in
 * MEAL_JOURNAL_PARENT and their entries in MEAL_JOURNAL_CHILD, while the open day is edited in the
 * MJTEMP buffer table. PrepareTempTable fills the buffer from the stored entries, computing grams
 * and food-group servings in SQL; addEntry, updateEntry and deleteEntry change it; gridRows and
 * GetSums read it back under a meal filter; saveDay and deleteDay hand it to JournalDays. Nutrient
 * column names all come from kNutrientColumns, so the buffer definition, load statement and grid
 * columns stay in step. Values bind positionally, so each values list must follow its
 * placeholders.
 */
#include "mealjournal/MealJournalStore.h"

#include "editing/JournalDays.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/Numbers.h"

namespace MealJournal {

namespace {
// The nine nutrient columns, comma-and-space separated. The buffer definition, the load statement,
// the grid select and gridColumns all derive their lists from this one text by replace or split,
// so its exact separator matters.
const QString kNutrientColumns =
    QStringLiteral("Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, Nutrient6, Nutrient7, Nutrient8, Nutrient9");

QVariant dateValue(const QDate& date) { return Dates::toText(date); }

// The day condition on the buffer (or on the stored entries), with the meal filter when one meal is
// chosen.
QString dayCondition(MealFilter filter, QVariantList& values, const QDate& day,
                     const QString& table = QStringLiteral("MJTEMP"))
{
    // The date is pushed before the meal code because the date placeholder comes first in the
    // returned text. Callers append further values only after this call.
    values << dateValue(day);
    QString where = QStringLiteral(" WHERE %1.TheDate = ?").arg(table);
    const QString meal = mealCode(filter);
    // MealFilter::All gives an empty code and so no meal condition at all. For example, Lunch adds
    // " AND MJTEMP.Meal_Type = ?" bound to "L".
    if (!meal.isEmpty()) {
        where += QStringLiteral(" AND %1.Meal_Type = ?").arg(table);
        values << meal;
    }
    return where;
}
}  // namespace

QString mealCode(MealFilter filter)
{
    switch (filter) {
        case MealFilter::All:
            return QString();
        case MealFilter::Breakfast:
            return QStringLiteral("B");
        case MealFilter::Lunch:
            return QStringLiteral("L");
        case MealFilter::Supper:
            return QStringLiteral("S");
        case MealFilter::Snack:
            return QStringLiteral("K");
    }
    // Reached only for a value outside the enum, which is then treated like All.
    return QString();
}

const QString& daysQuery()
{
    static const QString sql =
        QStringLiteral("SELECT Diet_Code, TheDate FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ? ORDER BY TheDate");
    return sql;
}

bool CheckIfDateExists(qint32 diet, const QDate& date)
{
    // The date is bound through the same text form that the days are stored with, so the
    // comparison is made on equal text.
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ? AND TheDate = ?"),
                      {diet, dateValue(date)})
               .toInt() > 0;
}

QDate GetNextDate(qint32 diet)
{
    const QVariant latest =
        Db::scalar(QStringLiteral("SELECT MAX(TheDate) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ?"), {diet});
    // MAX over no rows gives Null, so a diet with no days starts today.
    if (latest.isNull() || !latest.isValid()) return Clock::today();
    const QDate date = Dates::fromValue(latest);
    if (!date.isValid())
        throw AppError(ErrNo::TypeMismatch, QStringLiteral("The latest day of the journal is not a date"));
    // The next free day is one calendar day after the latest stored day, even if earlier days are
    // missing.
    return date.addDays(1);
}

SaveResult saveDay(qint32 diet, const QDate& loadedDate, const QDate& date)
{
    // JournalDays::save answers false only when the date is taken. The extra condition and value
    // identify the day by TheDate in MEAL_JOURNAL_PARENT.
    return JournalDays::save(QStringLiteral("MEAL_JOURNAL_PARENT"), buffer(), diet, loadedDate, date,
                             QStringLiteral("TheDate = ?"), {dateValue(date)})
               ? SaveResult::Saved
               : SaveResult::DateTaken;
}

void deleteDay(qint32 diet, const QDate& date)
{
    JournalDays::remove(QStringLiteral("MEAL_JOURNAL_PARENT"), buffer(), diet, date);
}

BufferTable& buffer()
{
    // Built once on first use and shared by every caller. The column list expands kNutrientColumns
    // by turning each comma into " REAL,", giving "Nutrient1 REAL, ... Nutrient9", and the
    // following " REAL, Weight…" types the last one. The final list names 14 columns (five entry
    // columns and the nine nutrients); Weight and the six servings columns are not in it.
    static BufferTable table(BufferTable::Definition{
        QStringLiteral("MJTEMP"),
        QStringLiteral(
            "Diet_Code INTEGER, Entry_Code INTEGER PRIMARY KEY AUTOINCREMENT, TheDate TEXT, "
            "Food_Code INTEGER, Meal_Type TEXT, Unit_Seq_No INTEGER, Unit_Amount REAL, Calories_F INTEGER, ") +
            QString(kNutrientColumns).replace(QStringLiteral(","), QStringLiteral(" REAL,")) +
            QStringLiteral(" REAL, Weight REAL, Grains REAL, Vegetables REAL, Fruits REAL, Milk REAL, Meats REAL, "
                           "Fats REAL"),
        QStringLiteral("MEAL_JOURNAL_CHILD"),
        {QStringLiteral("Diet_Code"), QStringLiteral("TheDate")},
        QStringList{QStringLiteral("Food_Code"), QStringLiteral("Meal_Type"), QStringLiteral("Unit_Seq_No"),
                    QStringLiteral("Unit_Amount"), QStringLiteral("Calories_F")} +
            QString(kNutrientColumns).split(QStringLiteral(", "))});
    return table;
}

const GramsSql& entryGramsSql()
{
    // Worked grams: portion 0 with Unit_Amount 1.5 gives 150. A portion with Gm_Wgt 240 and Amount
    // 1 at Unit_Amount 2 gives 480. An Amount of 0 is divided as 1, and a missing WEIGHT row
    // leaves w.Gm_Wgt Null, so the grams are Null.
    static const GramsSql sql{QStringLiteral("LEFT JOIN WEIGHT w ON w.NDB_No = c.Food_Code AND w.Seq = c.Unit_Seq_No"),
                              QStringLiteral("CASE WHEN c.Unit_Seq_No = 0 THEN 100.0 * c.Unit_Amount "
                                             "ELSE w.Gm_Wgt * c.Unit_Amount / COALESCE(NULLIF(w.Amount, 0), 1) END")};
    return sql;
}

void CreateTempTable() { buffer().recreate(); }

void DeleteFromTempTable() { buffer().empty(); }

void PrepareTempTable(qint32 diet, const QDate& day)
{
    // Grams of an entry: 100 g per unit for portion 0, else the portion's weight per measure; an
    // entry whose portion row is gone gets no grams (and so no servings), one whose food has no
    // servings row gets zero servings. Entries keep the order they were stored in.
    static const QString sql =
        QStringLiteral(
            "INSERT INTO MJTEMP (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, Unit_Amount, Calories_F, %1, "
            "Weight, Grains, Vegetables, Fruits, Milk, Meats, Fats) "
            "SELECT e.Diet_Code, e.TheDate, e.Food_Code, e.Meal_Type, e.Unit_Seq_No, e.Unit_Amount, e.Calories_F, %2, "
            "e.Grams, e.Grams / 100.0 * COALESCE(p.G_Total, 0), e.Grams / 100.0 * COALESCE(p.V_Tot, 0), "
            "e.Grams / 100.0 * COALESCE(p.F_Total, 0), e.Grams / 100.0 * COALESCE(p.D_Total, 0), "
            "e.Grams / 100.0 * COALESCE(p.M_MPF + p.M_Egg + p.M_Soy + p.M_NUTSD + p.LEGUMES, 0), "
            "e.Grams / 100.0 * COALESCE(p.DISCFAT, 0) "
            "FROM (SELECT c.rowid AS StoredOrder, c.*, %3 AS Grams "
            "FROM MEAL_JOURNAL_CHILD c %4 "
            "WHERE c.Diet_Code = ? AND c.TheDate = ?) e "
            "LEFT JOIN PYRAMID_DATA p ON p.NDB_No = e.Food_Code ORDER BY e.StoredOrder")
            .arg(kNutrientColumns,
                 QString(kNutrientColumns).replace(QStringLiteral("Nutrient"), QStringLiteral("e.Nutrient")),
                 entryGramsSql().expression, entryGramsSql().join);
    // Ordering by the stored rowid lets the buffer's AUTOINCREMENT Entry_Code follow stored order,
    // and gridRows sorts by that code.
    buffer().load(sql, {diet, dateValue(day)});
}

void redateBuffer(const QDate& from, const QDate& to)
{
    // Every buffered row dated `from` is moved, so this must run while the buffer still holds that
    // date.
    Db::run(QStringLiteral("UPDATE MJTEMP SET TheDate = ? WHERE TheDate = ?"), {dateValue(to), dateValue(from)});
}

qint32 addEntry(qint32 diet, const QDate& day, qint32 food, const EntryValues& v)
{
    // There are 23 placeholders: these seven, then the nine nutrients, then the seven floats in
    // the column order Weight, Grains, Vegetables, Fruits, Milk, Meats, Fats.
    QVariantList values{diet, dateValue(day), food, v.mealType, v.unitSeqNo, v.unitAmount, v.calories};
    for (const QVariant& n : v.nutrients) values << n;
    for (const float single : {v.weight, v.grains, v.vegetables, v.fruits, v.milk, v.meats, v.fats})
        values << Numbers::singleAsDecimal(single);
    QSqlQuery query = Db::run(
        QStringLiteral("INSERT INTO MJTEMP (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, Unit_Amount, "
                       "Calories_F, %1, Weight, Grains, Vegetables, Fruits, Milk, Meats, Fats) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(kNutrientColumns),
        values);
    // Entry_Code is the AUTOINCREMENT key, so the inserted row's id is the new entry's code.
    return query.lastInsertId().toInt();
}

void updateEntry(qint32 entryCode, const EntryValues& v)
{
    QVariantList values{v.unitSeqNo, v.unitAmount, v.mealType, v.calories};
    for (const QVariant& n : v.nutrients) values << n;
    // The servings are listed as grains, vegetables, fruits, fats, milk, meats to match the SET
    // order below, not the struct's order. Weight is not written, so a changed portion keeps the
    // grams per unit it had when inserted.
    for (const float single : {v.grains, v.vegetables, v.fruits, v.fats, v.milk, v.meats})
        values << Numbers::singleAsDecimal(single);
    // The key comes last because it fills the WHERE placeholder.
    values << entryCode;
    Db::run(QStringLiteral("UPDATE MJTEMP SET Unit_Seq_No = ?, Unit_Amount = ?, Meal_Type = ?, Calories_F = ?, "
                           "Nutrient1 = ?, Nutrient2 = ?, Nutrient3 = ?, Nutrient4 = ?, Nutrient5 = ?, Nutrient6 = ?, "
                           "Nutrient7 = ?, Nutrient8 = ?, Nutrient9 = ?, Grains = ?, Vegetables = ?, Fruits = ?, "
                           "Fats = ?, Milk = ?, Meats = ? WHERE Entry_Code = ?"),
            values);
}

void deleteEntry(qint32 entryCode) { Db::run(QStringLiteral("DELETE FROM MJTEMP WHERE Entry_Code = ?"), {entryCode}); }

const QStringList& gridColumns()
{
    // There are 17 names, indexes 0..16, in the same order as the columns gridRows selects.
    static const QStringList columns =
        QStringList{QStringLiteral("Meal_Type"), QStringLiteral("Entry_Code"), QStringLiteral("Unit_Seq_No"),
                    QStringLiteral("Food_Code"), QStringLiteral("Entry"),      QStringLiteral("Measure"),
                    QStringLiteral("Amount"),    QStringLiteral("Calories")} +
        QString(kNutrientColumns).split(QStringLiteral(", "));
    return columns;
}

QList<QVariantList> gridRows(const QDate& day, MealFilter filter)
{
    QVariantList values;
    // The filter's values go first since the statement has no other placeholders.
    const QString where = dayCondition(filter, values, day);
    // The nutrient text is rewritten as "Nutrient1, MJTEMP.Nutrient2, …" after the leading
    // "MJTEMP.", qualifying every nutrient column. The INNER JOIN on ABBREV drops entries whose
    // food row is missing; the LEFT JOIN on WEIGHT keeps entries whose portion is gone.
    QSqlQuery query = Db::run(
        QStringLiteral(
            "SELECT MJTEMP.Meal_Type, MJTEMP.Entry_Code, MJTEMP.Unit_Seq_No, MJTEMP.Food_Code, "
            "CAST(ABBREV.Shrt_Desc AS BLOB), CASE WHEN MJTEMP.Unit_Seq_No = 0 THEN '100 grams' ELSE WEIGHT.Msre_Desc "
            "END, "
            "MJTEMP.Unit_Amount, MJTEMP.Calories_F, MJTEMP.%1 "
            "FROM MJTEMP LEFT JOIN WEIGHT ON (MJTEMP.Food_Code = WEIGHT.NDB_No AND MJTEMP.Unit_Seq_No = WEIGHT.Seq) "
            "INNER JOIN ABBREV ON MJTEMP.Food_Code = ABBREV.NDB_No")
                .arg(QString(kNutrientColumns).replace(QStringLiteral(", "), QStringLiteral(", MJTEMP."))) +
            where + QStringLiteral(" ORDER BY MJTEMP.Entry_Code"),
        values);
    QList<QVariantList> rows = Db::rows(query);
    // Column 4 is the food description, selected as a BLOB and passed to Db::shownTexts.
    Db::shownTexts(rows, {4});
    for (QVariantList& row : rows)
        if (row[5].isNull()) row[5] = QString();
    return rows;
}

DaySums GetSums(const QDate& day, MealFilter filter)
{
    QVariantList values;
    const QString where = dayCondition(filter, values, day);
    QSqlQuery query = Db::run(
        QStringLiteral("SELECT SUM(Calories_F), SUM(Nutrient1), SUM(Nutrient2), SUM(Nutrient3), SUM(Nutrient4), "
                       "SUM(Nutrient5), SUM(Nutrient6), SUM(Nutrient7), SUM(Nutrient8), SUM(Nutrient9), SUM(Grains), "
                       "SUM(Vegetables), SUM(Fruits), SUM(Fats), SUM(Milk), SUM(Meats) FROM MJTEMP") +
            where,
        values);
    DaySums sums;
    // An aggregate row comes back even over no rows, with every SUM Null, so each such sum stays
    // empty. If no row is read at all, all 16 stay empty.
    if (Db::next(query))
        for (int i = 0; i < 16; ++i)
            if (!query.value(i).isNull()) sums[i] = query.value(i).toDouble();
    return sums;
}

std::optional<double> storedCalories(qint32 diet, const QDate& day, MealFilter filter)
{
    QVariantList values;
    // Qualifying with MEAL_JOURNAL_CHILD reads the stored entries, so only that one table is
    // needed.
    const QString where = dayCondition(filter, values, day, QStringLiteral("MEAL_JOURNAL_CHILD"));
    // The diet value is pushed after the date and meal values because its condition is appended
    // after them.
    values << diet;
    const QVariant sum = Db::scalar(
        QStringLiteral("SELECT SUM(Calories_F) FROM MEAL_JOURNAL_CHILD") + where + QStringLiteral(" AND Diet_Code = ?"),
        values);
    if (sum.isNull() || !sum.isValid()) return std::nullopt;
    return sum.toDouble();
}

std::optional<double> exerciseCalories(qint32 diet, const QDate& day)
{
    const QVariant sum = Db::scalar(
        QStringLiteral("SELECT SUM(Calories_F) FROM EXERCISE_JOURNAL_CHILD WHERE Diet_Code = ? AND TheDate = ?"),
        {diet, dateValue(day)});
    if (sum.isNull() || !sum.isValid()) return std::nullopt;
    return sum.toDouble();
}

void UpdateDietTable(bool on)
{
    // Every diet takes the switch: it is one setting of the program kept in each profile.
    Db::run(QStringLiteral("UPDATE DIETS SET NoExerciseMsg = ?"), {on ? 1 : 0});
}

}  // namespace MealJournal
