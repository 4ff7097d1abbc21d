#include "diets/DietStore.h"

#include <QSet>
#include <QSqlQuery>
#include <cmath>

#include "app/CurrentDiet.h"
#include "app/GlobalVariables.h"
#include "app/NutrientColumns.h"
#include "app/PublicRoutines.h"
#include "diets/DietLogic.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/LongText.h"
#include "platform/Numbers.h"
#include "platform/Values.h"

namespace DietStore {

namespace {
// The columns of DIETS the program may write, in the table's order. Column names reach SQL text
// only from this list.
const QStringList& writableColumns()
{
    static const QStringList columns = {
        QStringLiteral("Diet_Name"),     QStringLiteral("Measurement_Sys"), QStringLiteral("Gender"),
        QStringLiteral("Height"),        QStringLiteral("Birthdate"),       QStringLiteral("Starting_Weight"),
        QStringLiteral("Goal_Weight"),   QStringLiteral("Starting_Date"),   QStringLiteral("Nutrient1"),
        QStringLiteral("Nutrient2"),     QStringLiteral("Nutrient3"),       QStringLiteral("Nutrient4"),
        QStringLiteral("Nutrient5"),     QStringLiteral("Nutrient6"),       QStringLiteral("Nutrient7"),
        QStringLiteral("Nutrient8"),     QStringLiteral("Nutrient9"),       QStringLiteral("Default"),
        QStringLiteral("Goal_Date"),     QStringLiteral("Weight_Loss"),     QStringLiteral("CFPMethod"),
        QStringLiteral("NoExerciseMsg"), QStringLiteral("NoFoodMsg"),       QStringLiteral("ActivityFactor")};
    return columns;
}

QString quoted(const QString& column) { return QLatin1Char('"') + column + QLatin1Char('"'); }

// The diet's name is read as its bytes and written back so, kept byte for byte (Db::textToStore).
const QString kName = QStringLiteral("Diet_Name");
QString markFor(const QString& column)
{
    return column == kName ? QStringLiteral("CAST(? AS TEXT)") : QStringLiteral("?");
}
QVariant valueFor(const QString& column, const QVariant& value)
{
    return column == kName ? Db::textToStore(value) : value;
}

QString requireWritable(const QString& column)
{
    for (const QString& known : writableColumns())
        if (QString::compare(known, column, Qt::CaseInsensitive) == 0) return known;
    throw AppError(ErrNo::Database, QStringLiteral("DIETS has no writable column %1").arg(column));
}

QStringList nutrientCodes()
{
    QStringList codes;
    QSqlQuery query = Db::run(QStringLiteral("SELECT Nut_Name FROM NUTRIENTS ORDER BY Nut_Name"));
    while (Db::next(query)) codes << query.value(0).toString();
    return codes;
}

// A tracked code becomes a column name of ABBREV in SQL text: it must be one of the nutrients.
void requireTrackable(const QStringList& slotCodes)
{
    if (slotCodes.size() != 9)
        throw AppError(ErrNo::Database, QStringLiteral("A diet tracks nine nutrients, not %1").arg(slotCodes.size()));
    const QStringList known = nutrientCodes();
    for (const QString& code : slotCodes) {
        if (!known.contains(code) || !Db::isPlainIdentifier(code) || code == QLatin1String("Energ_Kcal"))
            throw AppError(ErrNo::Database, QStringLiteral("\"%1\" is not a nutrient a diet can track").arg(code));
    }
}
}  // namespace

QString editorQuery()
{
    QStringList columns = {QStringLiteral("Diet_Code")};
    for (const QString& column : writableColumns())
        columns << (column == kName ? QStringLiteral("CAST(Diet_Name AS BLOB) AS Diet_Name") : quoted(column));
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM DIETS ORDER BY rowid");
}

QString chooserQuery()
{
    return QStringLiteral("SELECT Diet_Code, ") + Db::lineAsBytes(kName) +
           QStringLiteral(
               " AS Diet_Name, Measurement_Sys, Gender, Height, Birthdate, Starting_Weight, Goal_Weight, "
               "Starting_Date, IFNULL(Nutrient1,'') AS Nutrient1, IFNULL(Nutrient2,'') AS Nutrient2, "
               "IFNULL(Nutrient3,'') AS Nutrient3, IFNULL(Nutrient4,'') AS Nutrient4, "
               "IFNULL(Nutrient5,'') AS Nutrient5, IFNULL(Nutrient6,'') AS Nutrient6, "
               "IFNULL(Nutrient7,'') AS Nutrient7, IFNULL(Nutrient8,'') AS Nutrient8, "
               "IFNULL(Nutrient9,'') AS Nutrient9, \"Default\", Goal_Date, NULL AS Loss, Weight_Loss, CFPMethod, "
               "NoExerciseMsg, NoFoodMsg, ActivityFactor FROM DIETS ORDER BY rowid");
}

QVariant wholeName(const QVariant& code)
{
    return Db::textFromBytes(
        Db::scalar(QStringLiteral("SELECT CAST(Diet_Name AS BLOB) FROM DIETS WHERE Diet_Code = ?"), {code}));
}

qint32 saveDiet(const DietSave& save)
{
    // SQLite would keep a text in a REAL column (and "abc" > 0 holds): numbers must be numbers.
    static const QStringList numeric = {
        QStringLiteral("Height"),      QStringLiteral("Starting_Weight"), QStringLiteral("Goal_Weight"),
        QStringLiteral("Weight_Loss"), QStringLiteral("ActivityFactor"),  QStringLiteral("CFPMethod"),
        QStringLiteral("Default"),     QStringLiteral("NoExerciseMsg"),   QStringLiteral("NoFoodMsg")};
    for (auto it = save.values.constBegin(); it != save.values.constEnd(); ++it) {
        if (!numeric.contains(it.key(), Qt::CaseInsensitive) || it.value().isNull()) continue;
        const bool text = it.value().metaType().id() == QMetaType::QString;
        bool ok = false;
        const double number = it.value().toDouble(&ok);
        if (text || !ok || !std::isfinite(number)) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
    }
    Db::Transaction transaction;
    qint32 code = 0;
    if (!save.code) {
        QStringList columns, marks;
        QVariantList values;
        for (auto it = save.values.constBegin(); it != save.values.constEnd(); ++it) {
            const QString column = requireWritable(it.key());
            columns << quoted(column);
            marks << markFor(column);
            values << valueFor(column, it.value());
        }
        QSqlQuery insert =
            Db::run(QStringLiteral("INSERT INTO DIETS (") + columns.join(QStringLiteral(", ")) +
                        QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                    values);
        code = Values::int32(insert.lastInsertId());
    } else {
        code = *save.code;
        if (!save.convertJournalTo.isEmpty()) convertBodyMeasurements(code, save.convertJournalTo);
        if (!save.values.isEmpty()) {
            QStringList sets, guards;
            QVariantList values;
            for (auto it = save.values.constBegin(); it != save.values.constEnd(); ++it) {
                const QString column = requireWritable(it.key());
                sets << quoted(column) + QStringLiteral(" = ") + markFor(column);
                values << valueFor(column, it.value());
            }
            values << code;
            for (auto it = save.values.constBegin(); it != save.values.constEnd(); ++it) {
                if (!save.loaded.contains(it.key())) continue;
                const QString column = requireWritable(it.key());
                guards << quoted(column) + QStringLiteral(" IS ") + markFor(column);
                values << valueFor(column, save.loaded.value(it.key()));
            }
            QSqlQuery update = Db::run(
                QStringLiteral("UPDATE DIETS SET ") + sets.join(QStringLiteral(", ")) +
                    QStringLiteral(" WHERE Diet_Code = ?") +
                    (guards.isEmpty() ? QString() : QStringLiteral(" AND ") + guards.join(QStringLiteral(" AND "))),
                values);
            if (update.numRowsAffected() != 1)
                throw AppError(ErrNo::Database,
                               QStringLiteral("The diet was changed or deleted in another window since it was shown; "
                                              "close the editor and open it again"));
        }
    }
    transaction.commit();
    return code;
}

EditorSaved saveFromEditor(const EditorRecord& edit, const std::function<void(qint32 code)>& written)
{
    const QString codeColumn = QStringLiteral("Diet_Code");
    const QVariant storedCode = edit.record.value(codeColumn);
    DietSave save;
    if (!storedCode.isNull()) {
        save.code = Values::int32(storedCode);
        for (const QString& column : edit.changed) {
            save.values.insert(column, edit.record.value(column));
            save.loaded.insert(column, edit.loaded.value(column));
        }
        const QString tableSystem = edit.loaded.value(QStringLiteral("Measurement_Sys")).toString();
        if (!edit.chosenSystem.isEmpty() && tableSystem != edit.chosenSystem) save.convertJournalTo = edit.chosenSystem;
    } else {
        save.values = edit.record;
        save.values.remove(codeColumn);
    }
    EditorSaved saved;
    saved.code = saveDiet(save);
    if (written) written(saved.code);

    // The shared state is the current diet's: only its own save reloads it and works out its target.
    GlobalVariables& g = G();
    if (g.gDietCode == 0 || saved.code != g.gDietCode) return saved;
    const DietReading reading = readDiet([&edit](const QString& column) { return edit.record.value(column); });
    if (!reading.row) {
        // A column the save left alone was damaged by another tool meanwhile: the shared state keeps
        // what it read.
        saved.message = damagedDietMessage(edit.record.value(QStringLiteral("Diet_Name")).toString(), reading.damaged);
        return saved;
    }
    const DietRow& row = *reading.row;
    GetDietInfo(saved.code, row.name, row.system, row.gender, row.height, row.birthdate,
                Numbers::toSingle(row.startingWeight), Numbers::toSingle(row.goalWeight), row.startingDate,
                row.goalDate, Numbers::toSingle(row.weightLoss), row.cfpMethod, false, false);
    bool ok = false;
    saved.message = GetDietCalories(g.gDietCalories, row.activity, ok);
    return saved;
}

void deleteDiet(qint32 code) { Db::run(QStringLiteral("DELETE FROM DIETS WHERE Diet_Code = ?"), {code}); }

void convertBodyMeasurements(qint32 code, const QString& toSystem)
{
    QString weight, girth;
    if (toSystem == QLatin1String("P")) {
        weight = QStringLiteral("*");
        girth = QStringLiteral("/");
    } else if (toSystem == QLatin1String("M")) {
        weight = QStringLiteral("/");
        girth = QStringLiteral("*");
    } else {
        return;
    }
    QStringList sets = {QStringLiteral("Weight = Weight ") + weight + QStringLiteral(" ?")};
    QVariantList bound = {kLbPerKgDouble};
    for (const char* column : {"Waist", "Calf", "Hips", "Forearms", "Chest", "Biceps", "Thighs", "Abdomen", "Neck"}) {
        sets << QString::fromLatin1(column) + QStringLiteral(" = ") + QString::fromLatin1(column) + QLatin1Char(' ') +
                    girth + QStringLiteral(" ?");
        bound << kCmPerInch;
    }
    bound << code;
    Db::run(QStringLiteral("UPDATE BODY_MEASUREMENTS SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE Diet_Code = ?"),
            bound);
}

namespace {
const char* const kCurrentColumns =
    "SELECT Diet_Code, CAST(Diet_Name AS BLOB) AS Diet_Name, Measurement_Sys, Gender, Height, Birthdate, "
    "Starting_Weight, Goal_Weight, Starting_Date, IFNULL(Nutrient1,'') AS Nutrient1, "
    "IFNULL(Nutrient2,'') AS Nutrient2, IFNULL(Nutrient3,'') AS Nutrient3, IFNULL(Nutrient4,'') AS Nutrient4, "
    "IFNULL(Nutrient5,'') AS Nutrient5, IFNULL(Nutrient6,'') AS Nutrient6, IFNULL(Nutrient7,'') AS Nutrient7, "
    "IFNULL(Nutrient8,'') AS Nutrient8, IFNULL(Nutrient9,'') AS Nutrient9, \"Default\", Goal_Date, Weight_Loss, "
    "CFPMethod, NoExerciseMsg, NoFoodMsg, "
    "ActivityFactor FROM DIETS ";
}  // namespace

namespace {
// The row a query of kCurrentColumns stands on, the name read as the editor reads it.
QSqlRecord currentRow(const QSqlQuery& query)
{
    QSqlRecord record = query.record();
    record.setValue(kName, Db::textFromBytes(record.value(kName)));
    return record;
}
}  // namespace

QList<QSqlRecord> startupRows()
{
    QSqlQuery query = Db::run(QString::fromLatin1(kCurrentColumns) + QStringLiteral("ORDER BY rowid"));
    QList<QSqlRecord> rows;
    while (Db::next(query)) rows << currentRow(query);
    return rows;
}

std::optional<QSqlRecord> currentDietRow(qint32 code)
{
    QSqlQuery query = Db::run(QString::fromLatin1(kCurrentColumns) + QStringLiteral("WHERE Diet_Code = ?"), {code});
    if (!Db::next(query)) return std::nullopt;
    return currentRow(query);
}

namespace {
// Reads the fields of a row one by one; a field it cannot take is noted by its words and the reading
// goes on, so that every damaged field is named at once.
class FieldReader {
public:
    // Reads with `read`; an AppError (a Null, a text, a day that does not exist, a number no single
    // holds) notes the field as damaged and answers `fallback`.
    template <typename T, typename Read>
    T take(const QString& words, T fallback, Read read)
    {
        try {
            return read();
        } catch (const AppError&) {
            damaged << words;
            return fallback;
        }
    }
    bool has(const QString& words) const { return damaged.contains(words); }
    QStringList damaged;
};

// A number the program computes with in single precision: finite, and within a single's range.
double single(const QVariant& stored)
{
    const double number = Values::number(stored);
    if (!Numbers::fitsSingle(number)) throw AppError(ErrNo::Overflow, QStringLiteral("Overflow"));
    return number;
}

// The fields the maintenance level is worked out from that lie outside what the editor takes: the
// likely cause when that level leaves the daily target's range. All of them when none does.
QStringList maintenanceSuspects(const DietRow& row)
{
    // A system other than "M" is imperial here, as in the metabolic rate.
    const QString code = row.system == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("P");
    const QString unit = DietLogic::unitText(code);
    QStringList suspects;
    const auto parts = DietLogic::splitHeight(row.height, code);
    if (!parts || !DietLogic::checkHeightWhole(parts->whole, unit).message.isEmpty()) suspects << Words::height;
    if (row.birthdate > Clock::today() || !DietLogic::checkBirthdate(row.birthdate, row.startingDate).message.isEmpty())
        suspects << Words::birthdate;
    const QString starting = Numbers::singleText(Numbers::toSingle(row.startingWeight));
    if (!DietLogic::checkStartingWeight(starting, unit).message.isEmpty()) suspects << Words::startingWeight;
    if (!(row.activity >= DietLogic::kLeastActivity && row.activity <= DietLogic::kMostActivity))
        suspects << Words::activity;
    if (suspects.isEmpty()) suspects = {Words::height, Words::birthdate, Words::startingWeight, Words::activity};
    return suspects;
}
}  // namespace

DietReading readDiet(const DietValue& value)
{
    auto column = [&value](const char* name) { return value(QString::fromLatin1(name)); };
    DietRow row;
    row.code = Values::int32(column("Diet_Code"));
    // As every caption and label shows it, each byte that is no character as U+FFFD.
    row.name = LongText::readable(Values::text(column("Diet_Name")));
    row.gender = Values::text(column("Gender"));
    FieldReader read;
    // Any text is a unit system: readers take what is not "M" as imperial.
    row.system = read.take(Words::unitSystem, QString(), [&] { return Values::text(column("Measurement_Sys")); });
    row.height = read.take(Words::height, 0.0f, [&] { return float(single(column("Height"))); });
    row.birthdate = read.take(Words::birthdate, QDate(), [&] { return Values::date(column("Birthdate")); });
    row.startingWeight = read.take(Words::startingWeight, 0.0, [&] { return single(column("Starting_Weight")); });
    row.goalWeight = read.take(Words::goalWeight, 0.0, [&] { return single(column("Goal_Weight")); });
    row.startingDate = read.take(Words::startingDate, QDate(), [&] { return Values::date(column("Starting_Date")); });
    row.goalDate = read.take(Words::goalDate, QDate(), [&] {
        const QVariant goal = column("Goal_Date");
        return goal.isNull() ? DietLogic::kNoGoalDate : Values::date(goal);
    });
    row.weightLoss = read.take(Words::weeklyRate, 1.0, [&] {
        const QVariant rate = column("Weight_Loss");
        return rate.isNull() ? 1.0 : single(rate);
    });
    // Any whole number of the 16-bit range: the ratio views take one outside the table as no method.
    row.cfpMethod = read.take(Words::method, qint16(0), [&] { return Values::int16(column("CFPMethod")); });
    row.noExercise =
        read.take(Words::exerciseReminder, false, [&] { return Values::boolean(column("NoExerciseMsg")); });
    row.noFood = read.take(Words::foodReminder, false, [&] { return Values::boolean(column("NoFoodMsg")); });
    row.activity = read.take(Words::activity, 0.0f, [&] { return float(single(column("ActivityFactor"))); });
    for (int k = 1; k <= 9; ++k) {
        row.nutrients << read.take(Words::trackedNutrient(k), QString(), [&] {
            const QVariant code = value(QStringLiteral("Nutrient%1").arg(k));
            if (!readableSlot(code)) throw AppError(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
            return code.toString();
        });
    }
    // Every daily target is the maintenance level less a cut: a level beyond the target's range is an
    // overflow that no goal can mend, wherever the target is worked out. A field that could not be read
    // stands in as an ordinary value of its system here, so that the fields that were read and still put
    // the level out of range are named now with it, not one by one at each Save. Without a unit system
    // no height or weight means anything.
    if (!read.has(Words::unitSystem)) {
        DietRow level = row;
        const bool metric = row.system == QLatin1String("M");
        if (read.has(Words::height)) level.height = metric ? 1.7f : 5.6f;
        if (read.has(Words::birthdate)) level.birthdate = Clock::today().addYears(-30);
        if (read.has(Words::startingWeight)) level.startingWeight = metric ? 70.0 : 154.0;
        if (read.has(Words::activity)) level.activity = DietLogic::kLeastActivity;
        const float bmr = MetabolicRate(Numbers::toSingle(level.startingWeight), level.birthdate, level.height,
                                        level.system, level.gender, Clock::today());
        const float maintenance = bmr * level.activity;
        if (!std::isfinite(maintenance) || !Numbers::wholeInt16(double(maintenance)))
            for (const QString& suspect : maintenanceSuspects(level))
                if (!read.damaged.contains(suspect)) read.damaged << suspect;
    }
    if (!read.damaged.isEmpty()) return {std::nullopt, read.damaged};
    return {row, {}};
}

bool readableSlot(const QVariant& code)
{
    if (code.isNull()) return true;
    if (code.metaType().id() != QMetaType::QString) return false;
    const QString text = code.toString();
    return text.isEmpty() || !NutrientColumns::canonical(text).isEmpty();
}

QString inWords(const QStringList& fields)
{
    if (fields.size() < 2) return fields.value(0);
    return QStringList(fields.mid(0, fields.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           fields.last();
}

QString damagedDietMessage(const QString& dietName, const QStringList& fields)
{
    const bool one = fields.size() == 1;
    return QStringLiteral(
               "The diet \"%1\" could not be opened: its %2 %3 damaged. Mend %4 in Edit Diets, or choose "
               "another diet.,1")
        .arg(LongText::readable(dietName), inWords(fields), one ? QStringLiteral("is") : QStringLiteral("are"),
             one ? QStringLiteral("it") : QStringLiteral("them"));
}

MadeCurrent makeDietCurrent(const DietValue& value, const MakeCurrent& how)
{
    MadeCurrent made;
    const DietReading reading = readDiet(value);
    if (!reading.row) {
        made.damaged = damagedDietMessage(value(QStringLiteral("Diet_Name")).toString(), reading.damaged);
        return made;
    }
    const DietRow& row = *reading.row;
    const bool noExercise = how.reminderSwitches && row.noExercise;
    const bool noFood = how.reminderSwitches && row.noFood;
    GetDietInfo(row.code, row.name, row.system, row.gender, row.height, row.birthdate,
                Numbers::toSingle(row.startingWeight), Numbers::toSingle(row.goalWeight), row.startingDate,
                row.goalDate, Numbers::toSingle(row.weightLoss), row.cfpMethod, noExercise, noFood);
    GetNutrientInfo(row.nutrients);
    switch (how.calories) {
        case MakeCurrent::Calories::Compute:
            made.ok = false;
            made.message = GetDietCalories(G().gDietCalories, row.activity, made.ok);
            break;
        case MakeCurrent::Calories::Given:
            G().gDietCalories = how.givenCalories;
            break;
        case MakeCurrent::Calories::Keep:
            break;
    }
    GetNutrientNames(row.nutrients);
    if (how.announce) CurrentDiet::announce();
    return made;
}

float latestWeight(qint32 code)
{
    const QVariant weight = Db::scalar(QStringLiteral("SELECT Weight FROM BODY_MEASUREMENTS WHERE Weight <> 0 "
                                                      "AND Diet_Code = ? ORDER BY TheDate DESC LIMIT 1"),
                                       {code});
    if (!weight.isValid() || weight.isNull()) return 0;
    return Values::single(weight);
}

void setDefaultDiet(qint32 code, std::optional<qint32> previous)
{
    Db::Transaction transaction;
    // The unique index allows one marked row at a time: clear before marking.
    if (previous && *previous != code)
        Db::run(QStringLiteral("UPDATE DIETS SET \"Default\" = 0 WHERE Diet_Code = ?"), {*previous});
    QSqlQuery mark = Db::run(QStringLiteral("UPDATE DIETS SET \"Default\" = 1 WHERE Diet_Code = ?"), {code});
    // A diet deleted in another window since the chooser loaded: clearing the old mark alone
    // would leave no default diet at all.
    if (mark.numRowsAffected() != 1)
        throw AppError(
            ErrNo::Database,
            QStringLiteral("The diet (%1) is no longer in the database; close the window and open it again").arg(code));
    transaction.commit();
}

QList<NutrientRow> nutrients()
{
    QList<NutrientRow> rows;
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT Nut_Name, User_Name, Units, Nutrient_Desc FROM NUTRIENTS ORDER BY Nut_Name"));
    while (Db::next(query))
        rows << NutrientRow{Values::text(query.value(0)), Values::text(query.value(1)), Values::text(query.value(2)),
                            query.value(3).toString()};
    return rows;
}

std::optional<QStringList> trackedNutrients(qint32 dietCode)
{
    QSqlQuery query =
        Db::run(QStringLiteral("SELECT Nutrient1, Nutrient2, Nutrient3, Nutrient4, Nutrient5, Nutrient6, Nutrient7, "
                               "Nutrient8, Nutrient9 FROM DIETS WHERE Diet_Code = ?"),
                {dietCode});
    if (!Db::next(query)) return std::nullopt;
    QStringList codes;
    for (int k = 0; k < 9; ++k) codes << query.value(k).toString();
    return codes;
}

void saveTrackedNutrients(qint32 dietCode, const QStringList& userNames, const QStringList& slotCodes)
{
    requireTrackable(slotCodes);
    const QStringList codes = nutrientCodes();
    if (userNames.size() != codes.size())
        throw AppError(ErrNo::Database,
                       QStringLiteral("%1 names for %2 nutrients").arg(userNames.size()).arg(codes.size()));
    Db::Transaction transaction;
    // Names may trade places (A as B, B as A): park every name first so the unique key never sees two.
    Db::run(QStringLiteral("UPDATE NUTRIENTS SET User_Name = char(1) || Nut_Name"));
    for (int i = 0; i < codes.size(); ++i)
        Db::run(QStringLiteral("UPDATE NUTRIENTS SET User_Name = ? WHERE Nut_Name = ?"), {userNames[i], codes[i]});
    QStringList sets;
    QVariantList values;
    for (int k = 1; k <= 9; ++k) {
        sets << QStringLiteral("Nutrient%1 = ?").arg(k);
        values << slotCodes[k - 1];
    }
    values << dietCode;
    QSqlQuery diet = Db::run(
        QStringLiteral("UPDATE DIETS SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE Diet_Code = ?"),
        values);
    if (diet.numRowsAffected() != 1)
        throw AppError(ErrNo::Database, QStringLiteral("The current diet (%1) is not in the database").arg(dietCode));
    recomputeMealJournal(dietCode, slotCodes);
    transaction.commit();
}

void recomputeMealJournal(qint32 dietCode, const QStringList& slotCodes)
{
    requireTrackable(slotCodes);
    // Grams eaten: the entry's amount of its portion (portion 0 is 100 g).
    const QString grams = QStringLiteral(
        "(MEAL_JOURNAL_CHILD.Unit_Amount * CASE WHEN MEAL_JOURNAL_CHILD.Unit_Seq_No = 0 THEN 100.0 ELSE "
        "(SELECT 1.0 * W.Gm_Wgt / NULLIF(W.Amount, 0) FROM WEIGHT AS W WHERE W.NDB_No = MEAL_JOURNAL_CHILD.Food_Code "
        "AND W.Seq = MEAL_JOURNAL_CHILD.Unit_Seq_No) END)");
    QStringList sets;
    for (int k = 1; k <= 9; ++k) {
        const QString value = QStringLiteral("A.") + slotCodes[k - 1];
        sets << QStringLiteral(
                    "Nutrient%1 = CASE WHEN A.Energ_Kcal <> 0 THEN 1.0 * %2 * "
                    "MEAL_JOURNAL_CHILD.Calories_F / A.Energ_Kcal WHEN A.Energ_Kcal = 0 THEN %2 * %3 / 100.0 "
                    "ELSE NULL END")
                    .arg(k)
                    .arg(value, grams);
    }
    Db::run(QStringLiteral("UPDATE MEAL_JOURNAL_CHILD SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM ABBREV AS A WHERE A.NDB_No = MEAL_JOURNAL_CHILD.Food_Code "
                               "AND MEAL_JOURNAL_CHILD.Diet_Code = ?"),
            {dietCode});
}

void saveCFPMethod(qint32 code, qint16 method)
{
    // -1 is no method: the chooser stores it when it was opened on a method outside the table and
    // none was chosen.
    if (method < -1 || method > 5)
        throw AppError(ErrNo::Overflow, QStringLiteral("There is no ratio method %1").arg(method));
    Db::run(QStringLiteral("UPDATE DIETS SET CFPMethod = ? WHERE Diet_Code = ?"), {method, code});
}

}  // namespace DietStore
