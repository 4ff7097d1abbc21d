/*
 * Describes each window reachable from the main menu: the menu button that opens it, its class, an
 * action to run on it, and optionally a button inside it that opens a modal dialog, with that
 * dialog's action. addRows turns the list into test rows keyed by index. fillJournals sets a fixed
 * clock and sample data. visit opens one window through the menu and passes it, or its modal
 * dialog, to a `look` callback, returning whether the look happened.
 */
#include "MenuWindows.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "SampleJournal.h"
#include "TestSupport.h"
#include "platform/Clock.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"

using namespace TestSupport;

namespace MenuWindows {

namespace {

Action pressing(const char* name)
{
    return [name](QWidget* w) { click(w, QString::fromLatin1(name)); };
}
// The action for entries that need nothing done before the look.
void nothing(QWidget*) {}

// Windows the menu shows modally: they are looked at while they are up.
bool opensModally(const char* className)
{
    // Clicking the menu buttons for these two classes blocks until their dialog closes, so the
    // handler must be queued before the click.
    return qstrcmp(className, "frmConversion2") == 0 || qstrcmp(className, "frmDiaryGraph") == 0;
}

QWidget* shownWindow(const char* className)
{
    // Returns the first visible top-level widget of the class, or nullptr if none is up.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits(className)) return w;
    return nullptr;
}

}  // namespace

const QList<Window>& windows()
{
    // Built once on first call. The empty menu button marks the menu itself. In entries with more
    // fields, the fifth is the button that opens a modal dialog and the sixth is the action run on
    // that dialog.
    static const QList<Window> list = {
        {"menu", "", "frmMenu", nothing},
        {"choose diet", "cmdChooseDiet", "frmChooseDiet", nothing},
        {"diets", "cmdAddEditDiet", "frmDiet", nothing},
        {"tracked nutrients", "cmdAddEditDiet", "frmDiet", nothing, "cmdNutrients", nothing},
        {"meal journal", "cmdJournalCalories", "frmMealJournal", nothing},
        {"meal entry", "cmdJournalCalories", "frmMealJournal", nothing, "cmdUpdateEntry", nothing},
        {"exercise journal", "cmdJournalExercise", "frmExerciseJournal", nothing},
        {"body journal", "cmdBodyMeasure", "frmBodyMeasurements", nothing},
        {"BMI result", "cmdBodyMeasure", "frmBodyMeasurements", nothing, "lblBMIHelp", nothing},
        {"diary", "cmdJournalNotes", "frmDiaryHK", nothing},
        {"set meals", "cmdPlannerCalories", "frmSetMeals", nothing},
        {"set workouts", "cmdPlannerExercise", "frmSetExercises", nothing},
        {"caloric consumption", "cmdCaloricConsumption", "frmDailyCaloricNeedsHK", pressing("cmdCalculate")},
        {"ideal weight", "cmdIdealWeight", "frmIdealWeight", nothing},
        {"ideal weight more", "cmdIdealWeight", "frmIdealWeight", nothing, "cmdMore", pressing("cmdCalculate")},
        {"weight loss plan", "cmdWeightLossPlan", "frmPlanWeightLoss", nothing},
        {"body fat", "cmdBodyFat", "frmBodyFat", pressing("cmdCalculate")},
        {"food dictionary", "cmdAddEditFoods", "frmFoodDictionary", nothing},
        {"food chooser", "cmdAddEditFoods", "frmFoodDictionary", nothing, "cmdFind",
         [](QWidget* w) {
             type(w, QStringLiteral("txtFoodName"), QStringLiteral("chicken"));
             click(w, QStringLiteral("chkCalories"));
             click(w, QStringLiteral("chkNutrients"));
         }},
        {"all nutrients", "cmdAddEditFoods", "frmFoodDictionary", nothing, "cmdMoreNut", nothing},
        {"servings", "cmdAddEditFoods", "frmFoodDictionary", nothing, "cmdPyramid", nothing},
        {"food groups", "cmdFoodGroups", "frmFoodGroups", nothing},
        {"exercise dictionary", "cmdAddEditExercise", "frmExerciseDictionary", pressing("cmdCalculate")},
        {"exercise groups", "cmdExerciseGroups", "frmExerciseGroup", nothing},
        {"recipes", "cmdRecipes", "frmRecipes", nothing},
        {"generator", "cmdGenerator", "frmGenerate", pressing("cmdGenerate")},
        {"links", "cmdLinks", "frmLinks", nothing},
        {"link dialog", "cmdLinks", "frmLinks", nothing, "cmdNew", nothing},
        {"conversions", "cmdConversions", "frmConversion2", nothing},
        {"nutrients graph", "cmdFoodGraphs", "frmFoodsGraph1", nothing},
        {"meal type graph", "cmdFoodGraphs2", "frmFoodsGraph2", nothing},
        {"diet analysis", "cmdFoodGraphA", "frmFoodsGraphsA", pressing("cmdDailyGraph")},
        {"diet analysis RDA", "cmdFoodGraphA", "frmFoodsGraphsA",
         [](QWidget* w) {
             click(w, QStringLiteral("cmdDailyGraph"));
             click(w, QStringLiteral("optRDA"));
         }},
        {"ratio chooser", "cmdFoodGraphA", "frmFoodsGraphsA",
         [](QWidget* w) {
             click(w, QStringLiteral("cmdDailyGraph"));
             click(w, QStringLiteral("optCarbFatProt"));
         },
         "cmdHelp", nothing},
        {"RDA table", "cmdRDAs", "frmRDA2", pressing("cmdCalculate")},
        {"exercise graph", "cmdExerciseGraph", "frmExerciseGraph", nothing},
        {"top ten", "cmdExerciseGraph2", "frmExerciseGraph2", pressing("cmdGraph")},
        {"weight and body graph", "cmdWeightLossGraph", "frmWeightLossGraph", nothing},
        {"diary graph", "cmdDiaryGraph", "frmDiaryGraph", nothing},
    };
    return list;
}

void addRows()
{
    QTest::addColumn<int>("index");
    // Each row is named by its label and carries only the index, which the test uses to look the
    // entry up in windows().
    for (int i = 0; i < windows().size(); ++i) QTest::newRow(windows()[i].label) << i;
}

void fillJournals(Fixture& fixture, int weeks)
{
    // The shipped data is set up first, so the sample journal is filled into it.
    fixture.initShipped();
    // Sets the clock to noon on the day after the sample's last day, so every sample day lies
    // before "today".
    Clock::setFixed(QDateTime(SampleJournal::kLastDay.addDays(1), QTime(12, 0)));
    SampleJournal::fill(weeks);
    useSampleDiet(true, 1800);
}

bool visit(const Window& window, const Action& look)
{
    auto* menu = WindowRegistry::show<frmMenu>();
    bool looked = false;
    // `looked` is captured by reference. This is only valid because the queued handler runs inside
    // the click in this call. `act` is copied into the handler.
    const auto lookAtModal = [&](const Action& act) {
        answerNext([&, act](QDialog* dialog) {
            act(dialog);
            look(dialog);
            looked = true;
            // Closing the dialog ends its modal loop, so the click that opened it returns.
            dialog->close();
        });
    };
    // An empty button name, whose first character is the terminator, stands for the menu itself.
    if (!*window.menuButton) {
        look(menu);
        return true;
    }
    if (opensModally(window.className)) {
        lookAtModal(window.act);
        menu->button(QString::fromLatin1(window.menuButton))->click();
        // Stays false if no dialog opened during the click.
        return looked;
    }
    menu->button(QString::fromLatin1(window.menuButton))->click();
    QWidget* w = shownWindow(window.className);
    // Returns false if no visible window of the class appeared or it was never exposed, and in
    // that case nothing is looked at.
    if (!w || !QTest::qWaitForWindowExposed(w)) return false;
    window.act(w);
    // Only entries that name a modal button take this path. The look then goes to the dialog, not
    // to the window.
    if (window.modalButton) {
        lookAtModal(window.modalAct);
        click(w, QString::fromLatin1(window.modalButton));
        return looked;
    }
    look(w);
    return true;
}

}  // namespace MenuWindows
