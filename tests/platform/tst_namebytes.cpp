// A name another tool stored with bytes that are not UTF-8 keeps them, byte for byte, in every window
// that edits names: where the person types into the name, and where they change another field.

#include <QLineEdit>
#include <QtTest>
#include <functional>

#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "diets/DietLogic.h"
#include "diets/frmDiet.h"
#include "exercises/ExerciseStore.h"
#include "exercises/frmExerciseDictionary.h"
#include "exercises/frmExerciseGroup.h"
#include "foods/frmFoodDictionary.h"
#include "foods/frmFoodGroups.h"
#include "platform/Database.h"
#include "platform/LongText.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"
#include "recipes/RecipeStore.h"
#include "recipes/frmRecipes.h"
#include "templates/SetMealStore.h"
#include "templates/SetWorkoutStore.h"
#include "templates/frmSetExercises.h"
#include "templates/frmSetMeals.h"

using namespace TestSupport;

namespace {
// "!Ga", a stray byte, "b", an overlong "/": first by name, and two bytes no UTF-8 reader keeps.
const QByteArray kName = QByteArray::fromHex("214761FF62C0AF");

struct NameWindow {
    QString table, column;
    QString insert;  // stores the record, the name bound as bytes; its rowid is the record's (or 331)
    std::function<QWidget*()> open;
    QString box, save;
    // Changes another field of the record, or nothing where the window has none besides the name.
    std::function<void(QWidget*)> other;
};

template <typename T>
QWidget* show()
{
    QWidget* window = WindowRegistry::show<T>();
    activate(window);
    return window;
}

const QList<NameWindow>& windows()
{
    static const QList<NameWindow> list = {
        {"FD_GROUP", "FdGrp_Desc", "INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES ('9901', CAST(? AS TEXT))",
         show<frmFoodGroups>, "txtDescription", "cmdUpt", nullptr},
        {"EX_GROUP", "Exercise_GroupDesc",
         "INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (99, CAST(? AS TEXT))",
         show<frmExerciseGroup>, "txtDescription", "cmdUpt", nullptr},
        {"ABBREV", "Shrt_Desc",
         "INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal) VALUES (99001, CAST(? AS TEXT), '0100', 5)",
         show<frmFoodDictionary>, "txtShrt_Desc", "cmdUpdate", [](QWidget* w) { type(w, "txtEnergy", "7"); }},
        {"RECIPE_PARENT", "RecipeName",
         "INSERT INTO RECIPE_PARENT (RecipeName, FoodGroup) VALUES (CAST(? AS TEXT), '0100')", show<frmRecipes>,
         "txtShrt_Desc", "cmdUpdate", nullptr},
        {"DIETS", "Diet_Name", "UPDATE DIETS SET Diet_Name = CAST(? AS TEXT) WHERE Diet_Code = 331", show<frmDiet>,
         "txtDiet_Name", "cmdUpdate", nullptr},
        {"EX_DICTIONARY", "Ex_Desc",
         "INSERT INTO EX_DICTIONARY (Ex_Desc, Ex_GrpCd, METS) VALUES (CAST(? AS TEXT), 1, 3)",
         show<frmExerciseDictionary>, "txtEx_Desc", "cmdUpdate", [](QWidget* w) { type(w, "txtMETS", "4"); }},
        {"SET_MEALS_PARENT", "MealName",
         "INSERT INTO SET_MEALS_PARENT (MealName, DietCode) VALUES (CAST(? AS TEXT), 331)", show<frmSetMeals>,
         "txtName", "cmdUpdate", nullptr},
        {"SET_EX_PARENT", "ExName", "INSERT INTO SET_EX_PARENT (ExName, DietCode) VALUES (CAST(? AS TEXT), 331)",
         show<frmSetExercises>, "txtName", "cmdUpdate", nullptr},
    };
    return list;
}
}  // namespace

Q_DECLARE_METATYPE(std::function<void(RecordCursor&)>)

class TestNameBytes : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        fixture.initShipped();
        useSampleDiet();
    }
    void cleanup() { fixture.cleanup(); }

    void namesKeepTheirBytes_data()
    {
        QTest::addColumn<int>("which");
        for (int i = 0; i < windows().size(); ++i) QTest::newRow(qPrintable(windows().at(i).table)) << i;
    }

    void namesKeepTheirBytes()
    {
        QFETCH(int, which);
        const NameWindow& c = windows().at(which);
        const QVariant inserted = Db::run(c.insert, {kName}).lastInsertId();
        const QVariant rowid = c.table == "DIETS" ? QVariant(331) : inserted;
        const auto storedHex = [&] {
            return Db::scalar(QStringLiteral("SELECT hex(%1) FROM %2 WHERE rowid = ?").arg(c.column, c.table), {rowid})
                .toString();
        };
        QWidget* w = c.open();
        auto* box = find<QLineEdit>(w, c.box);
        QCOMPARE(LongText::readable(box->text()), QStringLiteral("!Ga\uFFFDb\uFFFD\uFFFD"));
        // The box draws each byte held as U+FFFD.
        QLineEdit held, readable;
        for (QLineEdit* line : {&held, &readable}) {
            line->setFont(box->font());
            line->resize(box->size());
        }
        held.setText(box->text());
        readable.setText(LongText::readable(box->text()));
        QCOMPARE(held.grab().toImage(), readable.grab().toImage());
        if (c.other) {
            c.other(w);
            click(w, c.save);
            QCOMPARE(storedHex(), QString::fromLatin1(kName.toHex().toUpper()));
        }
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("x"));
        click(w, c.save);
        QCOMPARE(storedHex(), QString::fromLatin1(kName.toHex().toUpper() + "78"));
    }

    // Names read as their bytes still go in the order of their column, which ignores case.
    void namesKeepTheirOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<std::function<void(RecordCursor&)>>("load");
        const auto query = [](const QString& (*sql)()) {
            return std::function<void(RecordCursor&)>([sql](RecordCursor& c) { c.load(sql()); });
        };
        QTest::newRow("RECIPE_PARENT") << "RECIPE_PARENT" << query(&Recipes::recipesQuery);
        QTest::newRow("EX_DICTIONARY") << "EX_DICTIONARY" << std::function<void(RecordCursor&)>([](RecordCursor& c) {
            ExerciseStore::loadExercises(c, std::nullopt);
        });
        QTest::newRow("SET_MEALS_PARENT") << "SET_MEALS_PARENT" << query(&SetMeals::mealsQuery);
        QTest::newRow("SET_EX_PARENT") << "SET_EX_PARENT" << query(&SetWorkouts::workoutsQuery);
    }

    void namesKeepTheirOrder()
    {
        QFETCH(QString, table);
        QFETCH(std::function<void(RecordCursor&)>, load);
        const NameWindow& c =
            *std::find_if(windows().begin(), windows().end(), [&](const NameWindow& w) { return w.table == table; });
        for (const char* name : {"!!B", "!!a"}) Db::run(c.insert, {QByteArray(name)});
        RecordCursor cursor;
        load(cursor);
        QVERIFY(cursor.count() >= 2);
        QCOMPARE(cursor.valueAt(0, c.column).toString(), QStringLiteral("!!a"));
        QCOMPARE(cursor.valueAt(1, c.column).toString(), QStringLiteral("!!B"));
    }
};

QTEST_MAIN(TestNameBytes)
#include "tst_namebytes.moc"
