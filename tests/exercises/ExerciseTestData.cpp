/*
 * Helpers for the exercise tests: they set the current diet in the global variables, write
 * exercises and weights straight into the database, and read values back with single queries.
 */
#include "ExerciseTestData.h"

#include <QSqlQuery>

#include "app/GlobalVariables.h"
#include "platform/Database.h"

namespace ExerciseTestData {

void makeDietCurrent(const QString& measurementSys, float startingWeight)
{
    G().gDietCode = 331;
    G().gDietName = QStringLiteral("Sample Diet");
    G().gMeasurementSys = measurementSys;
    G().gStartingWeight = startingWeight;
}

qint32 addExercise(qint32 code, const QString& name, qint32 group, const QVariant& mets, qint32 chooseNum)
{
    // A positive code is stored as given; otherwise the database picks Exercise_Cd and
    // lastInsertId answers it.
    if (code > 0) {
        Db::run(QStringLiteral("INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS, ChooseNum) "
                               "VALUES (?, ?, ?, ?, ?)"),
                {code, name, group, mets, chooseNum});
        return code;
    }
    QSqlQuery query = Db::run(QStringLiteral("INSERT INTO EX_DICTIONARY (Ex_Desc, Ex_GrpCd, METS, ChooseNum) "
                                             "VALUES (?, ?, ?, ?)"),
                              {name, group, mets, chooseNum});
    return query.lastInsertId().toInt();
}

void addWeight(const QString& date, double weight)
{
    // The weight is filed under whatever diet code was made current last.
    Db::run(QStringLiteral("INSERT INTO BODY_MEASUREMENTS (Diet_Code, TheDate, Weight) VALUES (?, ?, ?)"),
            {G().gDietCode, date, weight});
}

QVariant exerciseValue(qint32 code, const QString& column)
{
    // The column name is put into the SQL text itself, not bound, so it must be one of the table's
    // columns.
    return Db::scalar(QStringLiteral("SELECT %1 FROM EX_DICTIONARY WHERE Exercise_Cd = ?").arg(column), {code});
}

int count(const QString& sql, const QVariantList& values) { return Db::scalar(sql, values).toInt(); }

}  // namespace ExerciseTestData
