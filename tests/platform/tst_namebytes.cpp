// A name another tool stored with bytes that are not UTF-8 keeps them, byte for byte, in every window
// that edits names: where the person types into the name, and where they change another field.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QtTest>
#include <functional>

#include "EditorTestHelpers.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "diets/DietLogic.h"
#include "diets/frmChooseDiet.h"
#include "diets/frmDiet.h"
#include "editing/frmFindRecipe.h"
#include "exercisejournal/frmAddUptDelToEJ.h"
#include "exercisejournal/frmExerciseJournal.h"
#include "exercises/ExerciseStore.h"
#include "exercises/frmExerciseDictionary.h"
#include "exercises/frmExerciseGroup.h"
#include "exercises/frmFindExercise.h"
#include "foods/FoodStore.h"
#include "foods/frmFoodDictionary.h"
#include "foods/frmFoodGroups.h"
#include "foodsearch/FoodQuery.h"
#include "foodsearch/frmFindFoods.h"
#include "generator/frmGenerate.h"
#include "mealjournal/frmAddUptDelToMJ.h"
#include "mealjournal/frmMealJournal.h"
#include "platform/Database.h"
#include "platform/LongText.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"
#include "recipes/RecipeStore.h"
#include "recipes/frmAddUptDelToREC.h"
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

namespace {
// "0ZZBAD a", a stray byte, "b", an overlong "/", "c end" and the first three bytes of a four-byte
// character: SQLite's own reading makes the last a right-to-left letter, and the overlong pair one
// character. The boxes show one U+FFFD a byte.
const QByteArray kStray = QByteArray::fromHex(
    "305A5A42414420"
    "61FF62C0AF63"
    "20656E64F09F98");
const QString kShown = QStringLiteral("0ZZBAD a\uFFFDb\uFFFD\uFFFDc end\uFFFD\uFFFD\uFFFD");

// A food, its group, an exercise, its group, the sample diet, a recipe and a set meal all named so, each
// with a line or a journal entry that shows the name.
void storeStrayNames()
{
    const QStringList statements = {
        "INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES ('9901', CAST(? AS TEXT))",
        "INSERT INTO ABBREV (NDB_No, Shrt_Desc, FdGrp_Cd, Energ_Kcal) VALUES (99001, CAST(? AS TEXT), '9901', 100)",
        "INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (99, CAST(? AS TEXT))",
        "INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS) VALUES (9901, CAST(? AS TEXT), 99, 3)",
        "UPDATE DIETS SET Diet_Name = CAST(? AS TEXT) WHERE Diet_Code = 331",
        "INSERT INTO RECIPE_PARENT (RecipeCode, RecipeName, FoodGroup) VALUES (9901, CAST(? AS TEXT), '9901')",
        "INSERT INTO SET_MEALS_PARENT (ID, MealName, DietCode) VALUES (9901, CAST(? AS TEXT), 331)",
    };
    for (const QString& sql : statements) Db::run(sql, {kStray});
    const QStringList lines = {
        "INSERT INTO RECIPE_CHILD (RecipeCode, BasicFoodCode, Amount, WeightSeq) VALUES (9901, 99001, 1, 0)",
        "INSERT INTO SET_MEALS_CHILD (ID, NDB_No, Amount, Portion, MealType) VALUES (9901, 99001, 1, 0, 'B')",
        "INSERT INTO MEAL_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (331, '2024-03-01')",
        "INSERT INTO MEAL_JOURNAL_CHILD (Diet_Code, TheDate, Food_Code, Meal_Type, Unit_Seq_No, Unit_Amount, "
        "Calories_F) VALUES (331, '2024-03-01', 99001, 'B', 0, 1, 100)",
        "INSERT INTO EXERCISE_JOURNAL_PARENT (Diet_Code, TheDate) VALUES (331, '2024-03-01')",
        "INSERT INTO EXERCISE_JOURNAL_CHILD (Diet_Code, TheDate, Exercise_Code, Unit_Amount, Calories_F) "
        "VALUES (331, '2024-03-01', 9901, 30, 105)",
        "INSERT INTO GENERATETEMP (NDB_No, FdGrp_Cd, MType, TwiceTA, Multiplier, Done) "
        "VALUES (99001, '9901', 'BT', 250, 1, 1)",
    };
    for (const QString& sql : lines) Db::run(sql);
}

// A modal window opened by `open`, read by `read` and closed by its Cancel.
QString readModal(const std::function<void()>& open, const std::function<QString(QDialog*)>& read)
{
    QString shown;
    answerNext([&](QDialog* dialog) {
        shown = read(dialog);
        click(dialog, "cmdCancel");
    });
    open();
    return shown;
}

// The text of the drop-down's item for `code`.
QString itemOf(QComboBox* box, const QVariant& code) { return box->itemText(box->findData(code)); }

// The grid's shown text in `column` of the row whose first column holds `key`.
QString cellOf(QTableView* grid, int column, const QVariant& key)
{
    QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data(Qt::EditRole) == key) return model->index(row, column).data().toString();
    return QStringLiteral("(no row %1)").arg(key.toString());
}

template <typename T>
T* shown()
{
    T* window = WindowRegistry::show<T>();
    activate(window);
    return window;
}

// Each place that shows a stored name, and the name as it shows it there.
const QList<std::pair<const char*, std::function<QString()>>>& namePlaces()
{
    using Grid = QTableView;
    static const QList<std::pair<const char*, std::function<QString()>>> places = {
        {"food chooser's name",
         [] {
             return readModal([] { frmFindFoods::Find("Names"); },
                              [](QDialog* d) {
                                  type(d, "txtFoodName", "0ZZ");
                                  return cellOf(find<Grid>(d, "dgrResults"), FoodQuery::ColName, 99001);
                              });
         }},
        {"food chooser's group column",
         [] {
             return readModal([] { frmFindFoods::Find("Names"); },
                              [](QDialog* d) {
                                  type(d, "txtFoodName", "0ZZ");
                                  return cellOf(find<Grid>(d, "dgrResults"), FoodQuery::ColFoodGroup, 99001);
                              });
         }},
        {"food chooser's groups",
         [] {
             return readModal([] { frmFindFoods::Find("Names"); },
                              [](QDialog* d) { return itemOf(find<QComboBox>(d, "cmbFoodGroups"), "9901"); });
         }},
        {"Edit Foods' groups",
         [] { return itemOf(find<QComboBox>(shown<frmFoodDictionary>(), "cmbFdGrp_Cd"), "9901"); }},
        {"Recipes' groups", [] { return itemOf(find<QComboBox>(shown<frmRecipes>(), "cmbFdGrp_Cd"), "9901"); }},
        {"recipe's lines",
         [] {
             auto* w = shown<frmRecipes>();
             w->rsRecipeParent->moveTo(w->rsRecipeParent->indexOf("RecipeCode", 9901));
             return gridColumn(w->dgrWeights, 3).value(0);
         }},
        {"find a recipe",
         [] {
             frmFindRecipe::ParentForm = QStringLiteral("Recipes");
             auto* w = shown<frmFindRecipe>();
             type(w, "txtRecipeName", "0ZZ");
             return find<QListWidget>(w, "lstRecipes")->item(0)->text();
         }},
        {"meal journal",
         [] {
             auto* w = shown<frmMealJournal>();
             return gridColumn(w->dgrEntries, 4).value(0);
         }},
        {"meal entry dialog",
         [] {
             auto* w = shown<frmMealJournal>();
             QString name;
             openOnLine<frmAddUptDelToMJ>(w, w->rsMealChild, 0, "cmdUpdateEntry", [&](frmAddUptDelToMJ* d) {
                 name = d->txtFoodName->text();
                 click(d, "cmdCancel");
             });
             return name;
         }},
        // The grams stay after the name.
        {"generator's lines",
         [] {
             const QString line = find<QListWidget>(shown<frmGenerate>(), "dlsBT")->item(0)->text();
             return line.endsWith(QStringLiteral("    250  gr")) ? line.chopped(11) : line;
         }},
        {"exercise chooser's name",
         [] {
             return readModal([] { frmFindExercise::Find("Names"); },
                              [](QDialog* d) {
                                  type(d, "txtExName", "0ZZ");
                                  return cellOf(find<Grid>(d, "dgrResults"), 1, 9901);
                              });
         }},
        {"exercise chooser's groups",
         [] {
             return readModal([] { frmFindExercise::Find("Names"); },
                              [](QDialog* d) { return itemOf(find<QComboBox>(d, "cmbExGroup"), 99); });
         }},
        {"Edit Exercises' groups",
         [] { return itemOf(find<QComboBox>(shown<frmExerciseDictionary>(), "cmbExGroups"), 99); }},
        {"exercise journal",
         [] {
             auto* w = shown<frmExerciseJournal>();
             return gridColumn(w->dgrEntries, 2).value(0);
         }},
        {"set meal's lines",
         [] {
             auto* w = shown<frmSetMeals>();
             return gridColumn(find<Grid>(w, "dgrItems"), 1).value(0);
         }},
        {"choose a diet",
         [] {
             for (const QString& name : gridColumn(find<Grid>(shown<frmChooseDiet>(), "DataGrid1"), 0))
                 if (name.startsWith("0ZZ")) return name;
             return QStringLiteral("(no diet)");
         }},
    };
    return places;
}
}  // namespace

Q_DECLARE_METATYPE(std::function<void(RecordCursor&)>)

class TestNameBytes : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        // A row named after an encoding runs on a file whose texts are stored in it.
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag.contains(QLatin1String("UTF-16")))
            fixture.initShipped(tag.section(QLatin1Char(' '), -1));
        else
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

    // A recipe added to the foods gives the food its name byte for byte, and a food of exactly those
    // bytes is the food the question says exists.
    void recipeBecomesAFoodOfItsBytes()
    {
        Db::run("INSERT INTO RECIPE_PARENT (RecipeCode, RecipeName, FoodGroup) VALUES (9902, CAST(? AS TEXT), '0100')",
                {kName});
        Db::run("INSERT INTO RECIPE_CHILD (RecipeCode, BasicFoodCode, Amount, WeightSeq) VALUES (9902, 1, 1, 0)");
        const auto foods = [] {
            return Db::scalar("SELECT COUNT(*) FROM ABBREV WHERE CAST(Shrt_Desc AS BLOB) = ?", {kName}).toInt();
        };
        auto* w = static_cast<frmRecipes*>(show<frmRecipes>());
        QVERIFY(w->rsRecipeParent->moveTo(w->rsRecipeParent->indexOf("RecipeCode", 9902)));
        QString question;
        answerMessage(true, &question);
        answerMessage(true);
        click(w, "cmdFoodDictionary");
        QVERIFY2(question.startsWith("Are you sure"), qPrintable(question));
        QCOMPARE(foods(), 1);
        answerMessage(false, &question);
        click(w, "cmdFoodDictionary");
        QCOMPARE(question, QStringLiteral("A food with the name !Ga\uFFFDb\uFFFD\uFFFD already exists in the food "
                                          "dictionary, would you like to proceed?"));
        QCOMPARE(foods(), 1);
    }

    // Every list, grid, drop-down and label shows a name's stray bytes as its box does.
    void namesShownAsTheirBoxes_data()
    {
        QTest::addColumn<int>("which");
        for (int i = 0; i < namePlaces().size(); ++i) QTest::newRow(namePlaces().at(i).first) << i;
    }

    void namesShownAsTheirBoxes()
    {
        QFETCH(int, which);
        storeStrayNames();
        QCOMPARE(LongText::readable(namePlaces().at(which).second()), kShown);
    }

    // A drop-down reads a group's name only as far as a line shows it, and shows the line of the whole
    // name: cut, and "…" added, where the whole name's line has them.
    void groupNamesReadAsFarAsALine_data()
    {
        QTest::addColumn<QByteArray>("name");
        const QByteArray line(LongText::kLine, 'x');
        QTest::newRow("a line") << line;
        QTest::newRow("a character more") << line + "y";
        QTest::newRow("stray bytes across the cut") << line.left(LongText::kLine - 2) + "\xFF\xFE\xE2\x82\xACyz";
        QTest::newRow("a character of three bytes at the cut") << line.left(LongText::kLine - 1) + "\xE2\x82\xACz";
    }

    void groupNamesReadAsFarAsALine()
    {
        QFETCH(QByteArray, name);
        Db::run("INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES ('9901', CAST(? AS TEXT))", {name});
        Db::run("INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (99, CAST(? AS TEXT))", {name});
        const QString line = LongText::line(LongText::readable(LongText::fromBytes(name)));
        QCOMPARE(LongText::line(FoodStore::foodGroups("9901").value(0).description), line);
        QCOMPARE(LongText::line(ExerciseStore::groups(99).value(0).description), line);
    }

    // Names read as their bytes still go in the order of their column, which ignores case.
    void namesKeepTheirOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<std::function<void(RecordCursor&)>>("load");
        using Load = std::function<void(RecordCursor&)>;
        QTest::newRow("RECIPE_PARENT") << "RECIPE_PARENT" << Load(&Recipes::loadRecipes);
        QTest::newRow("EX_DICTIONARY") << "EX_DICTIONARY"
                                       << Load([](RecordCursor& c) { ExerciseStore::loadExercises(c, std::nullopt); });
        QTest::newRow("SET_MEALS_PARENT") << "SET_MEALS_PARENT" << Load(&SetMeals::loadMeals);
        QTest::newRow("SET_EX_PARENT") << "SET_EX_PARENT" << Load(&SetWorkouts::loadWorkouts);
        // The keys, sorted apart from the rows, read alike in a file whose texts are UTF-16.
        QTest::newRow("RECIPE_PARENT UTF-16le") << "RECIPE_PARENT" << Load(&Recipes::loadRecipes);
        QTest::newRow("EX_DICTIONARY UTF-16be")
            << "EX_DICTIONARY" << Load([](RecordCursor& c) { ExerciseStore::loadExercises(c, std::nullopt); });
    }

    void namesKeepTheirOrder()
    {
        QFETCH(QString, table);
        QFETCH(std::function<void(RecordCursor&)>, load);
        const NameWindow& c =
            *std::find_if(windows().begin(), windows().end(), [&](const NameWindow& w) { return w.table == table; });
        for (const char* name : {"!!B", "!!a"}) Db::run(c.insert, {Db::textToStore(QString::fromLatin1(name))});
        RecordCursor cursor;
        load(cursor);
        QVERIFY(cursor.count() >= 2);
        QCOMPARE(cursor.valueAt(0, c.column).toString(), QStringLiteral("!!a"));
        QCOMPARE(cursor.valueAt(1, c.column).toString(), QStringLiteral("!!B"));
    }
};

QTEST_MAIN(TestNameBytes)
#include "tst_namebytes.moc"
