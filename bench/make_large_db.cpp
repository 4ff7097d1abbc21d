// Writes the large database the benchmarks measure at scale, from the built one:
//   make_large_db [source] [output]      (defaults: the built database, ABREV_large.db here)
// 50,000 foods of the user (numbers 7,235 to 57,234, named after a shipped food and numbered, in
// that food's group with its nutrients, two portions each and its servings row) and ten years of
// days (3,650) of 30 entries each for the sample diet, whose earlier days it replaces. The entries'
// calories and tracked nutrients are worked out from the food and the portion, as the journal
// stores them. Everything is written in one transaction; the file is replaced only when it is done.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

#include "app/NutrientColumns.h"
#include "platform/AppError.h"
#include "platform/Database.h"

namespace {
// New foods are numbered from here on; addFoods refuses a source whose highest food number already
// reaches it, so every number from here up belongs to a new food.
constexpr int kFirstFood = 7235;
constexpr int kFoods = 50000;
constexpr int kDays = 3650;
constexpr int kEntriesPerDay = 30;
constexpr int kSampleDiet = 331;
// Every query below goes through this named connection; main adds it, and removes it only after
// the database object has gone out of scope.
const QString kConnection = QStringLiteral("large");

void run(const QString& sql, const QVariantList& values = {})
{
    Db::runOn(QSqlDatabase::database(kConnection), sql, values);
}

// Gives the first column of the first row, or an empty QVariant when there is no row, which
// toInt() turns into 0.
QVariant scalar(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query = Db::runOn(QSqlDatabase::database(kConnection), sql, values);
    return Db::next(query) ? query.value(0) : QVariant();
}

void addFoods()
{
    // Also the modulus that cycles the new foods through the shipped ones.
    const int lastShipped = scalar(QStringLiteral("SELECT MAX(NDB_No) FROM ABBREV")).toInt();
    if (lastShipped >= kFirstFood)
        throw AppError(ErrNo::Database, QStringLiteral("the source already holds foods of the user"));
    const QStringList nutrients = NutrientColumns::all();
    QStringList fromShipped;
    for (const QString& column : nutrients) fromShipped << QStringLiteral("a.") + column;
    // Each new food copies a shipped one (cycling through them), so the names spread over the
    // alphabet and the groups as the shipped foods do.
    run(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT ? UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                       "INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, %1, Portions, ChooseNum) "
                       "SELECT x, a.Shrt_Desc || ', OWN ' || x, a.FdGrp_Cd, %2, NULL, "
                       "CASE WHEN x % 5 = 0 THEN x % 17 END "
                       "FROM n JOIN ABBREV a ON a.NDB_No = (x - ?) % ? + 1")
            .arg(nutrients.join(QStringLiteral(", ")), fromShipped.join(QStringLiteral(", "))),
        {kFirstFood, kFirstFood + kFoods - 1, kFirstFood, lastShipped});
    // Two portions per new food: a cup of 100 to 249 g and a serving of 20 to 99 g, both from the
    // food's number. NDB_No >= kFirstFood selects only new foods, because shipped numbers were
    // checked to be lower.
    run(QStringLiteral("INSERT INTO WEIGHT (NDB_No, Seq, Amount, Msre_Desc, Gm_Wgt, Std_Dev) "
                       "SELECT NDB_No, 1, 1, 'cup', 100 + NDB_No % 150, 0 FROM ABBREV WHERE NDB_No >= ? "
                       "UNION ALL "
                       "SELECT NDB_No, 2, 1, 'serving', 20 + NDB_No % 80, 0 FROM ABBREV WHERE NDB_No >= ?"),
        {kFirstFood, kFirstFood});
    // The servings rows copy the shipped food's (so each total stays the sum of its parts), or are
    // zeros where the shipped food has none.
    QStringList columns, values;
    // The columns come from the table itself, so the copy follows whatever PYRAMID_DATA holds.
    // Field 1 of table_info is the column name, and NDB_No is skipped because it is given on its
    // own.
    QSqlQuery info = Db::runOn(QSqlDatabase::database(kConnection), QStringLiteral("PRAGMA table_info(PYRAMID_DATA)"));
    while (Db::next(info)) {
        const QString column = info.value(1).toString();
        if (column.compare(QStringLiteral("NDB_No"), Qt::CaseInsensitive) == 0) continue;
        columns << column;
        values << QStringLiteral("IFNULL(p.%1, 0)").arg(column);
    }
    // The same cycle as the foods pairs each new food with the shipped food it copied. The LEFT
    // JOIN with IFNULL gives zeros where that food has no row.
    run(QStringLiteral(
            "INSERT OR REPLACE INTO PYRAMID_DATA (NDB_No, %1) "
            "SELECT f.NDB_No, %2 FROM ABBREV f LEFT JOIN PYRAMID_DATA p ON p.NDB_No = (f.NDB_No - ?) % ? + 1 "
            "WHERE f.NDB_No >= ?")
            .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
        {kFirstFood, lastShipped, kFirstFood});
}

void addDays()
{
    QStringList tracked;
    QSqlQuery diet =
        Db::runOn(QSqlDatabase::database(kConnection),
                  QStringLiteral("SELECT Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, "
                                 "Nutrient6, Nutrient7, Nutrient8, Nutrient9 FROM DIETS WHERE Diet_Code = ?"),
                  {kSampleDiet});
    if (!Db::next(diet)) throw AppError(ErrNo::Database, QStringLiteral("the source has no sample diet"));
    // One term for each of the diet's nine slots. A slot that canonical() maps to an empty name
    // stores 0; any other stores its per-100 g value scaled by g, the grams worked out in the
    // entries' query.
    for (int k = 0; k < 9; ++k) {
        const QString column = NutrientColumns::canonical(diet.value(k).toString());
        tracked << (column.isEmpty() ? QStringLiteral("0") : QStringLiteral("IFNULL(a.%1, 0) * g / 100").arg(column));
    }
    // Entries are deleted before their days, children before parents, while foreign keys are on.
    run(QStringLiteral("DELETE FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ?"), {kSampleDiet});
    run(QStringLiteral("DELETE FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ?"), {kSampleDiet});
    // x runs from 0 to kDays - 1, so there are 3,650 consecutive dates counted from a fixed first
    // day.
    run(QStringLiteral("WITH RECURSIVE d(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM d WHERE x < ?) "
                       "INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) "
                       "SELECT ?, date('2014-01-01', '+' || x || ' days') FROM d"),
        {kDays - 1, kSampleDiet});
    // Portions to pick from: every food's first stored portion, shipped and new foods alike.
    run(
        QStringLiteral("CREATE TEMP TABLE picks (i INTEGER PRIMARY KEY, food INTEGER, seq INTEGER, amount REAL, "
                       "grams REAL)"));
    // The INTEGER PRIMARY KEY numbers the picks 1 to n in food order, which the entries index by.
    // Amount > 0 keeps the grams-per-unit division defined.
    run(
        QStringLiteral("INSERT INTO picks (food, seq, amount, grams) SELECT w.NDB_No, w.Seq, w.Amount, w.Gm_Wgt "
                       "FROM WEIGHT w JOIN ABBREV a ON a.NDB_No = w.NDB_No "
                       "WHERE w.Seq = (SELECT MIN(Seq) FROM WEIGHT v WHERE v.NDB_No = w.NDB_No) AND w.Amount > 0 "
                       "ORDER BY w.NDB_No"));
    const int picks = scalar(QStringLiteral("SELECT COUNT(*) FROM picks")).toInt();
    // Each day (its rowid) and k from 0 to 29 pick (day * 97 + k * 211) % picks + 1; day 1, k 0
    // gives pick 98 when there are more than 97. When k % 3 is 0 the unit is 0 and g is 100 g.
    // Otherwise g is units * grams / amount: k 1 gives 2 units, so a 150 g cup of amount 1 gives
    // 300 g. Meals cycle B, L, S, K.
    run(QStringLiteral(
            "WITH RECURSIVE e(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM e WHERE x < ?), "
            "entry AS (SELECT p.Diet_Code, p.TheDate, p.rowid AS day, e.x AS k FROM MEAL_JOURNAL_PARENT p, e "
            "          WHERE p.Diet_Code = ?), "
            "chosen AS (SELECT entry.*, picks.*, 1 + k % 3 AS units, "
            "           CASE WHEN k % 3 = 0 THEN (1 + k % 3) * 100 "
            "                ELSE (1 + k % 3) * picks.grams / picks.amount END AS g "
            "           FROM entry JOIN picks ON picks.i = (day * 97 + k * 211) % ? + 1) "
            "INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, "
            "Unit_Amount, Calories_F, Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, Nutrient6, "
            "Nutrient7, Nutrient8, Nutrient9) "
            "SELECT c.Diet_Code, c.TheDate, c.food, substr('BLSK', k % 4 + 1, 1), "
            "CASE WHEN k % 3 = 0 THEN 0 ELSE c.seq END, c.units, "
            "CAST(round(IFNULL(a.Energ_Kcal, 0) * g / 100) AS INTEGER), %1 "
            "FROM chosen c JOIN ABBREV a ON a.NDB_No = c.food")
            .arg(tracked.join(QStringLiteral(", "))),
        {kEntriesPerDay - 1, kSampleDiet, picks});
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString source = args.size() > 1 ? args[1] : QStringLiteral(HALVORA_BUILT_DB);
    const QString target = args.size() > 2 ? args[2] : QStringLiteral("ABREV_large.db");
    // All work happens on a .part copy, and the target is replaced only after everything has
    // succeeded.
    const QString temp = target + QStringLiteral(".part");
    QFile::remove(temp);
    if (!QFile::copy(source, temp)) {
        std::fprintf(stderr, "cannot copy %s to %s\n", qPrintable(source), qPrintable(temp));
        return 1;
    }
    // QFile::copy keeps the source's permissions, so a read-only source would leave a copy SQLite
    // could not write.
    QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner);
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(temp);
        if (!db.open()) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(temp));
            return 1;
        }
        try {
            run(QStringLiteral("PRAGMA foreign_keys = ON"));
            // No journal is kept; a failed run leaves only the .part file, which is removed at the
            // end.
            run(QStringLiteral("PRAGMA journal_mode = OFF"));
            {
                Db::Transaction transaction(db);
                addFoods();
                addDays();
                // The commit is reached only when both steps have returned without throwing.
                transaction.commit();
            }
            // ANALYZE and VACUUM run after the transaction, because SQLite does not allow VACUUM
            // inside one.
            run(QStringLiteral("ANALYZE"));
            run(QStringLiteral("VACUUM"));
            std::printf(
                "%s: %d foods, %d days of the sample diet, %d entries (%.1f s)\n", qPrintable(target),
                scalar(QStringLiteral("SELECT COUNT(*) FROM ABBREV")).toInt(),
                scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_PARENT WHERE Diet_Code = ?"), {kSampleDiet})
                    .toInt(),
                scalar(QStringLiteral("SELECT COUNT(*) FROM MEAL_JOURNAL_CHILD WHERE Diet_Code = ?"), {kSampleDiet})
                    .toInt(),
                clock.elapsed() / 1000.0);
        } catch (const AppError& e) {
            std::fprintf(stderr, "make_large_db: %s\n", qPrintable(e.description()));
            status = 1;
        }
        // The database is closed and db leaves scope before removeDatabase, so no handle still
        // uses the connection.
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    if (status == 0) {
        // QFile::rename does not overwrite an existing file, so the old target goes first.
        QFile::remove(target);
        if (!QFile::rename(temp, target)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
            status = 1;
        }
    }
    // After a successful rename this finds nothing to remove; after a failure it clears the
    // partial file.
    QFile::remove(temp);
    return status;
}
