// A name another tool stored with bytes that are not UTF-8 keeps them, byte for byte, in every window
// that edits names: where the person types into the name, and where they change another field.

#include <sqlite3.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QSqlError>
#include <QTableView>
#include <QtTest>
#include <cstring>
#include <functional>
#include <optional>

#include "EditorTestHelpers.h"
#include "TestSupport.h"
#include "app/GlobalVariables.h"
#include "diets/DietLogic.h"
#include "diets/frmChooseDiet.h"
#include "diets/frmDiet.h"
#include "editing/NameSearch.h"
#include "editing/frmFindRecipe.h"
#include "exercisejournal/frmAddUptDelToEJ.h"
#include "exercisejournal/frmExerciseJournal.h"
#include "exercises/ExerciseQuery.h"
#include "exercises/ExerciseStore.h"
#include "exercises/frmExerciseDictionary.h"
#include "exercises/frmExerciseGroup.h"
#include "exercises/frmFindExercise.h"
#include "foods/FoodGroupStore.h"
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
#include "platform/WorkCount.h"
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
// In a UTF-16 file: "0ZZBAD A", half a pair alone, "B group". SQLite's own reading pairs the half with
// the "B" into a character nobody stored.
const QString kLoneHalf = QStringLiteral("0ZZBAD A") + QChar(0xD800) + QStringLiteral("B group");
const QString kLoneHalfShown = QStringLiteral("0ZZBAD A\uFFFDB group");

// A food, its group, an exercise, its group, the sample diet, a recipe and a set meal all named `name`
// (bytes in a UTF-8 file, a text in a UTF-16 one), each with a line or a journal entry that shows it.
void storeStrayNames(const QVariant& name)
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
    for (const QString& sql : statements) Db::run(sql, {name});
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

// The names a cursor holds in `column`, in its order.
QStringList cursorColumn(const RecordCursor* cursor, const char* column)
{
    QStringList names;
    for (int row = 0; row < cursor->count(); ++row) names << cursor->valueAt(row, column).toString();
    return names;
}

// The finder of `caller`'s records, with "!!" typed: the names it lists.
QStringList found(const char* caller)
{
    frmFindRecipe::ParentForm = QString::fromLatin1(caller);
    auto* w = shown<frmFindRecipe>();
    type(w, "txtRecipeName", "!!");
    const auto* list = find<QListWidget>(w, "lstRecipes");
    QStringList names;
    for (int row = 0; row < list->count(); ++row) names << list->item(row)->text();
    return names;
}

// Each list sorted by a name that a person opens, read from the window that shows it, with the
// statement that gives its names in their order.
struct SortedByName {
    const char* list;
    std::function<QStringList()> shown;
    const char* order;
};

const QList<SortedByName>& listsSortedByName()
{
    static const QList<SortedByName> lists = {
        {"Food groups", [] { return gridColumn(shown<frmFoodGroups>()->dgrFoodGroups, 0); },
         "SELECT FdGrp_Desc FROM FD_GROUP ORDER BY FdGrp_Desc"},
        {"exercise groups", [] { return gridColumn(shown<frmExerciseGroup>()->dgrExGroups, 0); },
         "SELECT Exercise_GroupDesc FROM EX_GROUP ORDER BY Exercise_GroupDesc"},
        {"Edit Exercises", [] { return cursorColumn(shown<frmExerciseDictionary>()->rsExDict, "Ex_Desc"); },
         "SELECT Ex_Desc FROM EX_DICTIONARY ORDER BY Ex_Desc"},
        {"exercise chooser",
         [] {
             QStringList names;
             answerNext([&](QDialog* d) {
                 activate(d);
                 type(d, "txtExName", "!!");
                 names = gridColumn(find<QTableView>(d, "dgrResults"), 1);
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             });
             frmFindExercise::Find("Names");
             return names;
         },
         "SELECT Ex_Desc FROM EX_DICTIONARY JOIN EX_GROUP ON Ex_GrpCd = Exercise_GrpCd WHERE Ex_Desc LIKE '!!%' "
         "ORDER BY Ex_Desc"},
        {"Recipes", [] { return cursorColumn(shown<frmRecipes>()->rsRecipeParent, "RecipeName"); },
         "SELECT RecipeName FROM RECIPE_PARENT ORDER BY RecipeName"},
        {"set meals", [] { return cursorColumn(shown<frmSetMeals>()->rsSetMealsP, "MealName"); },
         "SELECT MealName FROM SET_MEALS_PARENT ORDER BY MealName"},
        {"set workouts", [] { return cursorColumn(shown<frmSetExercises>()->rsSetExP, "ExName"); },
         "SELECT ExName FROM SET_EX_PARENT ORDER BY ExName"},
        {"find a recipe", [] { return found("Recipes"); },
         "SELECT RecipeName FROM RECIPE_PARENT WHERE RecipeName LIKE '!!%' ORDER BY RecipeName COLLATE NOCASE"},
        {"find a set meal", [] { return found("SetMeals"); },
         "SELECT MealName FROM SET_MEALS_PARENT WHERE MealName LIKE '!!%' ORDER BY MealName COLLATE NOCASE"},
        {"find a set workout", [] { return found("SetExercises"); },
         "SELECT ExName FROM SET_EX_PARENT WHERE ExName LIKE '!!%' ORDER BY ExName COLLATE NOCASE"},
    };
    return lists;
}

// Three records of each list, stored in an order (b, A, c) that is not their names'.
void storeThreeOfEachList()
{
    const char* names[] = {"!!b", "!!A", "!!c"};
    for (int i = 0; i < 3; ++i) {
        const QVariantList values = {i + 1, QString::fromLatin1(names[i])};
        Db::run("INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES (9900 + ?, ?)", values);
        Db::run("INSERT INTO EX_GROUP (Exercise_GrpCd, Exercise_GroupDesc) VALUES (90 + ?, ?)", values);
        Db::run("INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS) VALUES (9900 + ?, ?, 1, 3)", values);
        Db::run("INSERT INTO RECIPE_PARENT (RecipeCode, RecipeName, FoodGroup) VALUES (9900 + ?, ?, '0100')", values);
        Db::run("INSERT INTO SET_MEALS_PARENT (ID, MealName, DietCode) VALUES (9900 + ?, ?, 331)", values);
        Db::run("INSERT INTO SET_EX_PARENT (ID, ExName, DietCode) VALUES (9900 + ?, ?, 331)", values);
    }
}

// Runs `write` once, as the second statement that names `table` starts: between the two reads of a
// list of it.
struct BetweenReads {
    const char* table;
    std::function<void()> write;
    int seen = 0;

    static int onStatement(unsigned, void* context, void* statement, void*)
    {
        auto* between = static_cast<BetweenReads*>(context);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && std::strstr(sql, between->table) && ++between->seen == 2) between->write();
        return 0;
    }
};

sqlite3* handleOf(const QSqlDatabase& db) { return *static_cast<sqlite3* const*>(db.driver()->handle().constData()); }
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
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QString>("expected");
        for (int i = 0; i < namePlaces().size(); ++i) {
            const QString place = QString::fromLatin1(namePlaces().at(i).first);
            QTest::newRow(qPrintable(place)) << i << QVariant(kStray) << kShown;
            QTest::newRow(qPrintable(place + " UTF-16le")) << i << QVariant(kLoneHalf) << kLoneHalfShown;
        }
    }

    void namesShownAsTheirBoxes()
    {
        QFETCH(int, which);
        QFETCH(QVariant, name);
        QFETCH(QString, expected);
        storeStrayNames(name);
        QCOMPARE(LongText::readable(namePlaces().at(which).second()), expected);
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

    // Every stored row is listed once, in the order of its name, whatever its key holds: keys whose
    // bytes read alike as text, and, in a table another tool made without the key's constraint, a key
    // stored twice, as Null or as a real.
    void everyRowListedOnce_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("loose");
        QTest::addColumn<QStringList>("keys");  // SQL, one row named "!!<n>" each
        const QStringList twiceNullReal = {"1", "NULL", "NULL", "1e20", "0.1 + 0.2", "'1'"};
        QTest::newRow("Food groups, codes not UTF-8")
            << 0 << false << QStringList{"CAST(X'FF' AS TEXT)", "CAST(X'FE' AS TEXT)"};
        // "9", half a pair alone, "1".
        QTest::newRow("Food groups, half a pair UTF-16le")
            << 0 << false << QStringList{"CAST(X'390000D83100' AS TEXT)"};
        QTest::newRow("Food groups, codes twice and Null")
            << 0 << true << QStringList{"'0100'", "'0100'", "NULL", "NULL"};
        QTest::newRow("Edit Exercises") << 1 << true << twiceNullReal;
        QTest::newRow("exercise chooser") << 2 << true << twiceNullReal;
        QTest::newRow("exercise chooser UTF-16be") << 2 << true << twiceNullReal;
        QTest::newRow("name search") << 3 << true << twiceNullReal;
    }

    void everyRowListedOnce()
    {
        QFETCH(int, which);
        QFETCH(bool, loose);
        QFETCH(QStringList, keys);
        struct List {
            const char *table, *insert, *order;
            std::function<QStringList()> names;
        };
        const auto cursorNames = [](const std::function<void(RecordCursor&)>& load, const char* column) {
            RecordCursor cursor;
            load(cursor);
            QStringList names;
            for (int row = 0; row < cursor.count(); ++row) names << cursor.valueAt(row, column).toString();
            return names;
        };
        const List lists[] = {
            {"FD_GROUP", "INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES (%1, ?)",
             "SELECT FdGrp_Desc FROM FD_GROUP ORDER BY FdGrp_Desc",
             [&] { return cursorNames(&FoodGroupStore::loadGroups, "Description"); }},
            {"EX_DICTIONARY", "INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS) VALUES (%1, ?, 1, 3)",
             "SELECT Ex_Desc FROM EX_DICTIONARY ORDER BY Ex_Desc",
             [&] {
                 return cursorNames([](RecordCursor& c) { ExerciseStore::loadExercises(c, std::nullopt); }, "Ex_Desc");
             }},
            {"EX_DICTIONARY", "INSERT INTO EX_DICTIONARY (Exercise_Cd, Ex_Desc, Ex_GrpCd, METS) VALUES (%1, ?, 1, 3)",
             "SELECT Ex_Desc FROM EX_DICTIONARY JOIN EX_GROUP ON Ex_GrpCd = Exercise_GrpCd ORDER BY Ex_Desc",
             [] {
                 QStringList names;
                 for (const QVariantList& row : ExerciseQuery::search({}))
                     names << row.value(ExerciseQuery::ColName).toString();
                 return names;
             }},
            {"RECIPE_PARENT", "INSERT INTO RECIPE_PARENT (RecipeCode, RecipeName, FoodGroup) VALUES (%1, ?, '0100')",
             "SELECT RecipeName FROM RECIPE_PARENT ORDER BY RecipeName COLLATE NOCASE",
             [] {
                 QStringList names;
                 for (const NameSearch::Found& found : NameSearch::namesBeginningWith(NameSearch::Records::Recipes, {}))
                     names << found.name;
                 return names;
             }},
        };
        const List& list = lists[which];
        if (loose) loosenTable(QString::fromLatin1(list.table));
        for (int i = 0; i < keys.size(); ++i)
            Db::run(QString::fromLatin1(list.insert).arg(keys.at(i)), {QStringLiteral("!!%1").arg(i)});
        QStringList expected;
        QSqlQuery stored = Db::run(QString::fromLatin1(list.order));
        while (Db::next(stored)) expected << stored.value(0).toString();
        QCOMPARE(list.names(), expected);
    }

    // Food groups lists every group, two of them with codes whose bytes are no text, and each can be
    // reached.
    void foodGroupsListsEveryGroup()
    {
        for (const char* code : {"FF", "FE"})
            Db::run(QStringLiteral("INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES (CAST(X'%1' AS TEXT), ?)")
                        .arg(QLatin1String(code)),
                    {QStringLiteral("!!code %1").arg(QLatin1String(code))});
        auto* w = shown<frmFoodGroups>();
        const QStringList names = gridColumn(w->dgrFoodGroups, 0);
        QCOMPARE(names.size(), 26);
        QCOMPARE(names.mid(0, 2), (QStringList{"!!code FE", "!!code FF"}));
    }

    // On a file whose tables another tool made WITHOUT ROWID, every list sorted by a name lists every
    // row once, in the order of its name.
    void listsOfTablesWithoutRowid_data()
    {
        QTest::addColumn<int>("which");
        for (int i = 0; i < listsSortedByName().size(); ++i) QTest::newRow(listsSortedByName().at(i).list) << i;
    }

    void listsOfTablesWithoutRowid()
    {
        QFETCH(int, which);
        storeThreeOfEachList();
        remakeWithoutRowid(
            {"FD_GROUP", "EX_GROUP", "EX_DICTIONARY", "RECIPE_PARENT", "SET_MEALS_PARENT", "SET_EX_PARENT"});
        const SortedByName& list = listsSortedByName().at(which);
        QStringList expected;
        QSqlQuery stored = Db::run(QString::fromLatin1(list.order));
        while (Db::next(stored)) expected << stored.value(0).toString();
        QVERIFY(expected.size() >= 3);
        QCOMPARE(list.shown(), expected);
    }

    // Another program that renames a group while its list is read, between the reads of its keys and
    // of its rows, neither moves the group out of its place nor shows it twice or not at all: the list
    // is the file's before the write or after it. The reads hold the file no longer than they last,
    // and a save's transaction or savepoint that reads the list goes on.
    void listReadAsOneStateOfTheFile_data()
    {
        QTest::addColumn<QString>("around");
        QTest::newRow("on its own") << QString();
        QTest::newRow("in a save's transaction") << "transaction";
        QTest::newRow("in a savepoint") << "savepoint";
    }

    void listReadAsOneStateOfTheFile()
    {
        QFETCH(QString, around);
        storeThreeOfEachList();
        const auto stored = [] {
            QStringList names;
            QSqlQuery query = Db::run("SELECT FdGrp_Desc FROM FD_GROUP ORDER BY FdGrp_Desc");
            while (Db::next(query)) names << query.value(0).toString();
            return names;
        };
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "another program");
        other.setDatabaseName(fixture.databasePath());
        other.setConnectOptions("QSQLITE_BUSY_TIMEOUT=0");
        QVERIFY(other.open());
        const QString rename = "UPDATE FD_GROUP SET FdGrp_Desc = '~~ renamed' WHERE FdGrp_Desc = '!!A'";
        QStringList listed, before;
        {
            std::optional<Db::Transaction> transaction;
            if (around == "transaction") transaction.emplace();
            if (around == "savepoint") Db::run("SAVEPOINT a_save");
            // Written in the save: its list shows it.
            if (!around.isEmpty()) Db::run("INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES ('9909', '!!d')");
            before = stored();
            BetweenReads between{"FD_GROUP", [&] { QSqlQuery(other).exec(rename); }};
            sqlite3* const handle = handleOf(Db::connection());
            sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &BetweenReads::onStatement, &between);
            RecordCursor cursor;
            {
                const auto untrace = qScopeGuard([handle] { sqlite3_trace_v2(handle, 0, nullptr, nullptr); });
                FoodGroupStore::loadGroups(cursor);
            }
            QVERIFY2(between.seen >= 2, "the list was read in one statement");
            listed = cursorColumn(&cursor, "Description");
            Db::run("INSERT INTO FD_GROUP (FdGrp_Cd, FdGrp_Desc) VALUES ('9910', '!!e')");
            if (transaction) transaction->commit();
            if (around == "savepoint") Db::run("RELEASE a_save");
        }
        QSqlQuery again(other);
        QVERIFY2(again.exec(rename), qPrintable(again.lastError().text()));
        again = QSqlQuery();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("another program");
        QStringList after = stored();
        after.removeAll("!!e");
        QVERIFY2(listed == before || listed == after, qPrintable(listed.mid(0, 5).join(", ")));
        QVERIFY(stored().contains("!!e"));
        QCOMPARE(stored().contains("!!d"), !around.isEmpty());
    }

    // With the current diet's name a million characters long, Choose Diet and the finder of diets read
    // each name only as far as a line shows it, and a diet chosen still takes its whole name.
    void longDietNameReadAsFarAsALine_data()
    {
        QTest::addColumn<bool>("chooser");
        QTest::newRow("Choose Diet") << true;
        QTest::newRow("finder of diets") << false;
    }

    void longDietNameReadAsFarAsALine()
    {
        QFETCH(bool, chooser);
        constexpr int kLength = 1000000;
        Db::run("UPDATE DIETS SET Diet_Name = ? WHERE Diet_Code = 331", {QString(kLength, QLatin1Char('y'))});
        useSampleDiet();
        QCOMPARE(G().gDietName.size(), kLength);
        // Another diet current, so that choosing the long one makes it current again.
        G().gDietName = QStringLiteral("another");
        const WorkCount::Counts before = WorkCount::now();
        qint64 bytesRead = 0;
        QStringList texts;
        if (chooser) {
            auto* w = shown<frmChooseDiet>();
            bytesRead = (WorkCount::now() - before).bytesRead;
            texts = gridColumn(find<QTableView>(w, "DataGrid1"), 0);
            texts << find<QLabel>(w, "DietName")->text();
            // The long diet is the sample, the first row; Enter chooses it.
            auto* grid = find<QTableView>(w, "DataGrid1");
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Enter);
        } else {
            answerNext([&](QDialog* d) {
                bytesRead = (WorkCount::now() - before).bytesRead;
                auto* list = find<QListWidget>(d, "lstRecipes");
                for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
                click(d, "cmdCancel");
            });
            frmFindRecipe::FindCode("EditDiets");
        }
        QVERIFY2(bytesRead < 100000, qPrintable(QString::number(bytesRead)));
        const QString line = LongText::line(QString(kLength, QLatin1Char('y')));
        QVERIFY2(texts.contains(line), qPrintable(texts.join(", ").left(200)));
        for (const QString& text : texts) QVERIFY(text.size() <= LongText::kLine);
        if (chooser) QCOMPARE(G().gDietName.size(), kLength);
    }
};

QTEST_MAIN(TestNameBytes)
#include "tst_namebytes.moc"
