/*
 * Builds the main menu as one fixed 688 by 413 canvas, Picture1, with seven category labels, four
 * graph sub-category labels and a panel of up to four command buttons per category, all made in
 * code and found by object name in m_labels, m_buttons and m_commands. The window filters its
 * controls' events: hovering or focusing a category runs its m_hover handler, which highlights it
 * and shows only its panel, and a button shows its description on the bottom line. Clicks run each
 * Command inside the error trap, graph buttons first checking EnoughRecords. Closing the window
 * releases the database and ends the program.
 */
#include "shell/frmMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "analysis/frmFoodsGraphsA.h"
#include "analysis/frmRDA2.h"
#include "app/GlobalVariables.h"
#include "app/Internet.h"
#include "app/frmMessage.h"
#include "body/frmBodyMeasurements.h"
#include "calculators/frmBodyFat.h"
#include "calculators/frmDailyCaloricNeedsHK.h"
#include "calculators/frmIdealWeight.h"
#include "dateranges/EnoughRecords.h"
#include "diary/frmConversion2.h"
#include "diary/frmDiaryHK.h"
#include "diary/frmLinks.h"
#include "diets/frmChooseDiet.h"
#include "diets/frmDiet.h"
#include "exercisejournal/frmExerciseJournal.h"
#include "exercises/frmExerciseDictionary.h"
#include "exercises/frmExerciseGroup.h"
#include "foods/frmFoodDictionary.h"
#include "foods/frmFoodGroups.h"
#include "generator/frmGenerate.h"
#include "graphs/frmDiaryGraph.h"
#include "graphs/frmExerciseGraph.h"
#include "graphs/frmExerciseGraph2.h"
#include "graphs/frmFoodsGraph1.h"
#include "graphs/frmFoodsGraph2.h"
#include "graphs/frmWeightLossGraph.h"
#include "mealjournal/frmMealJournal.h"
#include "platform/AppError.h"
#include "platform/AppFont.h"
#include "platform/Database.h"
#include "platform/ModalSeam.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"
#include "recipes/frmRecipes.h"
#include "templates/frmSetExercises.h"
#include "templates/frmSetMeals.h"
#include "weightplan/frmPlanWeightLoss.h"

// Label text colours: kNormal for resting labels and the description line, kHighlighted for the
// category and sub-category whose panel is shown.
const QColor frmMenu::kNormal(255, 255, 215);
const QColor frmMenu::kHighlighted(255, 190, 0);

namespace {
// Every handler below runs through this trap, built with the window's object name; each run names
// its procedure and marks its progress with scope.step numbers.
const QString kForm = QStringLiteral("frmMenu");
const ErrorTrap trap{kForm};

// The seven top categories; setGroupHighlight gives exactly the named one kHighlighted, so at most
// one of them is lit at a time.
const QStringList kGroupLabels = {QStringLiteral("lblDiets"),  QStringLiteral("lblJournals"),
                                  QStringLiteral("lblGraphs"), QStringLiteral("lblAdmin"),
                                  QStringLiteral("lblTools"),  QStringLiteral("lblCalculators"),
                                  QStringLiteral("lblPlanner")};
// The graph sub-categories, placed under Graphs in the left column; Diets and Journal hide them,
// Graphs shows them, and their highlight is kept apart from the top categories'.
const QStringList kSubGroupLabels = {QStringLiteral("lblFoods"), QStringLiteral("lblExercise"),
                                     QStringLiteral("lblBody"), QStringLiteral("lblDiary")};

// Each panel list's order is its buttons' top-to-bottom order, since place() stacks a button at
// tops[its index in the list]; tops has four entries, so a list holds at most four names.
const QStringList kDietButtons = {QStringLiteral("cmdChooseDiet"), QStringLiteral("cmdAddEditDiet"),
                                  QStringLiteral("cmdHelp")};
const QStringList kJournalButtons = {QStringLiteral("cmdJournalCalories"), QStringLiteral("cmdJournalNotes"),
                                     QStringLiteral("cmdJournalExercise"), QStringLiteral("cmdBodyMeasure")};
const QStringList kFoodGraphButtons = {QStringLiteral("cmdFoodGraphs"), QStringLiteral("cmdFoodGraphs2"),
                                       QStringLiteral("cmdFoodGraphA"), QStringLiteral("cmdRDAs")};
const QStringList kExerciseGraphButtons = {QStringLiteral("cmdExerciseGraph"), QStringLiteral("cmdExerciseGraph2")};
const QStringList kBodyGraphButtons = {QStringLiteral("cmdWeightLossGraph")};
const QStringList kDiaryGraphButtons = {QStringLiteral("cmdDiaryGraph")};
const QStringList kAdminButtons = {QStringLiteral("cmdAddEditFoods"), QStringLiteral("cmdFoodGroups"),
                                   QStringLiteral("cmdAddEditExercise"), QStringLiteral("cmdExerciseGroups")};
const QStringList kToolButtons = {QStringLiteral("cmdRecipes"), QStringLiteral("cmdGenerator"),
                                  QStringLiteral("cmdLinks"), QStringLiteral("cmdConversions")};
const QStringList kCalculatorButtons = {QStringLiteral("cmdCaloricConsumption"), QStringLiteral("cmdIdealWeight"),
                                        QStringLiteral("cmdWeightLossPlan"), QStringLiteral("cmdBodyFat")};
const QStringList kPlannerButtons = {QStringLiteral("cmdPlannerCalories"), QStringLiteral("cmdPlannerExercise")};

// kLeftButtons and kGraphButtons share the x = 212 spots of the left column, kRightButtons the x =
// 464 spots; a handler passes its column's family to showOnly so that every other panel there is
// hidden.
const QStringList kLeftButtons = kDietButtons + kJournalButtons;
const QStringList kGraphButtons = kFoodGraphButtons + kExerciseGraphButtons + kBodyGraphButtons + kDiaryGraphButtons;
const QStringList kRightButtons = kAdminButtons + kToolButtons + kCalculatorButtons + kPlannerButtons;

// What a graph button checks before opening: the dated table whose records EnoughRecords counts,
// and the message shown when there are too few.
struct GraphGuard {
    DatedTable table;
    QString message;
};
// The message text is stored in G().gMessage and handed to frmMessage::Show exactly as written
// here, its ending included.
const QString kMealsMessage =
    QStringLiteral("There must be at least 2 records in the meals journal to show this graph.,1");
const QString kExerciseMessage =
    QStringLiteral("There must be at least 2 records in the exercise journal to show this graph.,1");
// Any button named here is routed by runCommand to openGraph, before its own open function is even
// checked; every key here needs an entry in kGraphWindows too, since value() would otherwise give
// EnoughRecords an empty window name.
const QHash<QString, GraphGuard> kGraphGuards = {
    {QStringLiteral("cmdFoodGraphs"), {DatedTable::MealJournal, kMealsMessage}},
    {QStringLiteral("cmdFoodGraphs2"), {DatedTable::MealJournal, kMealsMessage}},
    {QStringLiteral("cmdFoodGraphA"), {DatedTable::MealJournal, kMealsMessage}},
    {QStringLiteral("cmdRDAs"), {DatedTable::MealJournal, kMealsMessage}},
    {QStringLiteral("cmdExerciseGraph"), {DatedTable::ExerciseJournal, kExerciseMessage}},
    {QStringLiteral("cmdExerciseGraph2"), {DatedTable::ExerciseJournal, kExerciseMessage}},
    {QStringLiteral("cmdWeightLossGraph"),
     {DatedTable::BodyMeasurements,
      QStringLiteral("There must be at least 2 records in the body journal to show this graph.,1")}},
    {QStringLiteral("cmdDiaryGraph"),
     {DatedTable::Diary,
      QStringLiteral("There must be at least 2 records in the personal diary to show this graph.,1")}},
};
// The graph window that owns each guard, named in its error report.
const QHash<QString, QString> kGraphWindows = {
    {QStringLiteral("cmdFoodGraphs"), QStringLiteral("frmFoodsGraph1")},
    {QStringLiteral("cmdFoodGraphs2"), QStringLiteral("frmFoodsGraph2")},
    {QStringLiteral("cmdFoodGraphA"), QStringLiteral("frmFoodsGraphsA")},
    {QStringLiteral("cmdRDAs"), QStringLiteral("frmRDA2")},
    {QStringLiteral("cmdExerciseGraph"), QStringLiteral("frmExerciseGraph")},
    {QStringLiteral("cmdExerciseGraph2"), QStringLiteral("frmExerciseGraph2")},
    {QStringLiteral("cmdWeightLossGraph"), QStringLiteral("frmWeightLossGraph")},
    {QStringLiteral("cmdDiaryGraph"), QStringLiteral("frmDiaryGraph")},
};
}  // namespace

// buildControls must come first: Form_Load's handlers index m_labels and m_buttons by name and
// write lblDescription, which exist only once the controls are built. The fixed size matches
// Picture1 and the hard-coded positions of every control.
frmMenu::frmMenu(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    setFixedSize(688, 413);
    buildControls();
    Form_Load();
}

// Makes a bold category label on Picture1 at the given point size, in kNormal, and registers it in
// m_labels by object name, which is also its key in m_hover; mouse tracking and the event filter
// let its hover and focus reach eventFilter.
QLabel* frmMenu::addLabel(const QString& name, const QString& caption, const QRect& geometry, double pointSize)
{
    auto* label = new QLabel(caption, Picture1);
    label->setObjectName(name);
    label->setGeometry(geometry);
    QFont f = AppFont::sized(pointSize);
    f.setBold(true);
    label->setFont(f);
    label->setMouseTracking(true);
    // The keyboard reaches a category as the pointer does: Tab gives it the focus, which shows its panel.
    label->setFocusPolicy(Qt::TabFocus);
    // Without this filter neither the pointer moving over the label nor the focus arriving on it
    // would reach eventFilter, and the shown panel would never change.
    label->installEventFilter(this);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, kNormal);
    label->setPalette(p);
    m_labels.insert(name, label);
    return label;
}

// Makes a command button on Picture1 and registers it in m_buttons and m_commands under the same
// name, which eventFilter, LockWithoutDiet and runCommand use to find its description and its open
// function.
QPushButton* frmMenu::addButton(const QString& name, const Command& command, const QRect& geometry)
{
    auto* button = new QPushButton(command.caption, Picture1);
    button->setObjectName(name);
    button->setGeometry(geometry);
    QFont f = button->font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    // A caption too long for one line takes two, broken at the space nearest its middle; the face
    // keeps its size.
    QString plain = command.caption;
    // The mnemonic '&' is not drawn, so the width is measured without it.
    plain.remove(QLatin1Char('&'));
    // The text must fit in the width less 16 pixels. For "&Caloric consumption" (20 characters,
    // middle 10) the only space is at 8, giving "&Caloric" over "consumption"; for "&Weight loss
    // plan" (17, middle 8) spaces at 7 and 12 lie 1 and 4 away, so it breaks after "&Weight". On a
    // tie the earlier space wins, and a caption with no space stays on one line.
    if (QFontMetrics(f).horizontalAdvance(plain) > geometry.width() - 16) {
        const QString& caption = command.caption;
        int best = -1;
        for (int i = caption.indexOf(QLatin1Char(' ')); i >= 0; i = caption.indexOf(QLatin1Char(' '), i + 1))
            if (best < 0 || std::abs(i - caption.size() / 2) < std::abs(best - caption.size() / 2)) best = i;
        if (best >= 0) button->setText(caption.left(best) + QLatin1Char('\n') + caption.mid(best + 1));
    }
    button->setFont(f);
    button->setMouseTracking(true);
    button->installEventFilter(this);
    m_buttons.insert(name, button);
    m_commands.insert(name, command);
    // The name is captured by value, so each button's click runs its own command long after this
    // call has returned.
    connect(button, &QPushButton::clicked, this, [this, name] { runCommand(name); });
    return button;
}

void frmMenu::buildControls()
{
    // Picture1 is the canvas for every control and fills the window; its dark green vertical
    // gradient is painted through the Window brush, which needs autoFillBackground.
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, 688, 413);
    Picture1->setAutoFillBackground(true);
    QPalette background = Picture1->palette();
    QLinearGradient gradient(0, 0, 0, 413);
    gradient.setColorAt(0, QColor(34, 72, 62));
    gradient.setColorAt(1, QColor(16, 40, 34));
    background.setBrush(QPalette::Window, gradient);
    Picture1->setPalette(background);
    // Filtered with mouse tracking so that moves over bare background reach eventFilter and can
    // clear the description line.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);

    // A plain amber block; eventFilter treats the pointer over it as over the background.
    auto* image = new QWidget(Picture1);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(20, 28, 35, 209);
    image->setAutoFillBackground(true);
    QPalette imagePalette = image->palette();
    imagePalette.setColor(QPalette::Window, QColor(255, 190, 0));
    image->setPalette(imagePalette);

    // Top categories sit at x = 74 in the left column and x = 330 in the right, 88 pixels apart
    // vertically; the sub-categories at x = 124 run 30 apart below Graphs.
    addLabel(QStringLiteral("lblDiets"), QStringLiteral("Diets................."), {74, 36, 129, 25}, 12);
    addLabel(QStringLiteral("lblJournals"), QStringLiteral("Journals............"), {74, 124, 129, 25}, 12);
    addLabel(QStringLiteral("lblGraphs"), QStringLiteral("Graphs................"), {74, 212, 129, 25}, 12);
    addLabel(QStringLiteral("lblFoods"), QStringLiteral("Foods.........."), {124, 256, 83, 21}, 9.75);
    addLabel(QStringLiteral("lblExercise"), QStringLiteral("Exercise......"), {124, 286, 83, 21}, 9.75);
    addLabel(QStringLiteral("lblBody"), QStringLiteral("Body............"), {124, 316, 83, 21}, 9.75);
    addLabel(QStringLiteral("lblDiary"), QStringLiteral("Diary..........."), {124, 346, 83, 21}, 9.75);
    addLabel(QStringLiteral("lblAdmin"), QStringLiteral("Tables................"), {330, 36, 129, 25}, 12);
    addLabel(QStringLiteral("lblTools"), QStringLiteral("Tools..................."), {330, 124, 129, 25}, 12);
    addLabel(QStringLiteral("lblCalculators"), QStringLiteral("Calculators........."), {330, 212, 129, 25}, 12);
    addLabel(QStringLiteral("lblPlanner"), QStringLiteral("Planner............."), {330, 300, 129, 25}, 12);
    for (QLabel* label : std::as_const(m_labels)) label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // Maps each label's object name to the handler its hover or focus runs; runHover indexes this
    // map directly, so only names listed here may be passed to it.
    m_hover = {
        {QStringLiteral("lblDiets"), [this] { Diets(); }},
        {QStringLiteral("lblJournals"), [this] { Journal(); }},
        {QStringLiteral("lblGraphs"), [this] { Graphs(); }},
        {QStringLiteral("lblAdmin"), [this] { Admin(); }},
        {QStringLiteral("lblTools"), [this] { Tools(); }},
        {QStringLiteral("lblCalculators"), [this] { Calculator(); }},
        {QStringLiteral("lblPlanner"), [this] { Planned(); }},
        {QStringLiteral("lblFoods"), [this] { Foods(); }},
        {QStringLiteral("lblExercise"), [this] { Exercise(); }},
        {QStringLiteral("lblBody"), [this] { Body(); }},
        {QStringLiteral("lblDiary"), [this] { Diary(); }},
    };

    // Every panel of a column reuses the same four 103 by 77 spots, and showOnly shows one panel
    // there at a time. For example cmdLinks, third in kToolButtons, lands at (464, 212).
    const int tops[] = {36, 124, 212, 300};
    auto place = [&](const QStringList& group, int left) {
        // The returned function copies the group and the tops array; a name passed to it must
        // belong to that group, since indexOf returns -1 for any other.
        return [group, left, tops](const QString& name) { return QRect(left, tops[group.indexOf(name)], 103, 77); };
    };
    const QList<QPair<QStringList, int>> panels = {
        {kDietButtons, 212},       {kJournalButtons, 212},    {kFoodGraphButtons, 212}, {kExerciseGraphButtons, 212},
        {kBodyGraphButtons, 212},  {kDiaryGraphButtons, 212}, {kAdminButtons, 464},     {kToolButtons, 464},
        {kCalculatorButtons, 464}, {kPlannerButtons, 464},
    };
    // Each Command holds a caption, a description for the bottom line and the function that opens
    // its window. cmdConversions and cmdDiaryGraph open theirs modally through Modal::exec,
    // cmdChooseDiet brings the chooser to the front and cmdHelp opens the help file; the others go
    // through WindowRegistry::show.
    const QHash<QString, Command> commands = {
        {QStringLiteral("cmdChooseDiet"),
         {QStringLiteral("&Choose Diet"), QStringLiteral("Choose the diet you want to work with."),
          [] {
              // With no diet stored the chooser says so and unloads itself while loading: nothing to show.
              frmChooseDiet* chooser = WindowRegistry::instance<frmChooseDiet>();
              if (chooser->unloadedOnLoad())
                  chooser->close();
              else
                  WindowRegistry::bringToFront(chooser);
          }}},
        {QStringLiteral("cmdAddEditDiet"),
         {QStringLiteral("&Edit Diets"), QStringLiteral("Enter diet specific information about yourself."),
          [] { WindowRegistry::show<frmDiet>(); }}},
        {QStringLiteral("cmdHelp"),
         {QStringLiteral("&Help"), QStringLiteral("Get help on the different features."), [this] { cmdHelp_Click(); }}},
        {QStringLiteral("cmdJournalCalories"),
         {QStringLiteral("&Meal Journal"),
          QStringLiteral("Enter foods and amounts each day to keep track of calories and other nutrients."),
          [] { WindowRegistry::show<frmMealJournal>(); }}},
        {QStringLiteral("cmdJournalExercise"),
         {QStringLiteral("&Exercise Journal"),
          QStringLiteral("Enter physical activities and session durations to keep track of calories lost."),
          [] { WindowRegistry::show<frmExerciseJournal>(); }}},
        {QStringLiteral("cmdBodyMeasure"),
         {QStringLiteral("&Body Journal"),
          QStringLiteral("Enter basic body measurements including weight and waist to keep track of your weight loss, "
                         "body fat\u2026"),
          [] { WindowRegistry::show<frmBodyMeasurements>(); }}},
        {QStringLiteral("cmdJournalNotes"),
         {QStringLiteral("&Diary"), QStringLiteral("Enter your feelings and insights about dieting."),
          [] { WindowRegistry::show<frmDiaryHK>(); }}},
        {QStringLiteral("cmdPlannerCalories"),
         {QStringLiteral("Set &Meals"),
          QStringLiteral(
              "Store your favorite meals, view nutrient values and easily copy to meal journal, access from any diet."),
          [] { WindowRegistry::show<frmSetMeals>(); }}},
        {QStringLiteral("cmdPlannerExercise"),
         {QStringLiteral("Set &Workouts"),
          QStringLiteral(
              "Store exercise routines you do frequently, view calories and copy to journal, access from any diet."),
          [] { WindowRegistry::show<frmSetExercises>(); }}},
        {QStringLiteral("cmdCaloricConsumption"),
         {QStringLiteral("&Caloric consumption"),
          QStringLiteral("Calculate how many calories you should consume per day using diet info or enter your own."),
          [] { WindowRegistry::show<frmDailyCaloricNeedsHK>(); }}},
        {QStringLiteral("cmdIdealWeight"),
         {QStringLiteral("&Ideal Weight"),
          QStringLiteral("Calculate your ideal weight using diet info or enter your own."),
          [] { WindowRegistry::show<frmIdealWeight>(); }}},
        {QStringLiteral("cmdBodyFat"),
         {QStringLiteral("&Body fat"), QStringLiteral("Calculate your body fat. "),
          [] { WindowRegistry::show<frmBodyFat>(); }}},
        {QStringLiteral("cmdWeightLossPlan"),
         {QStringLiteral("&Weight loss plan"),
          QStringLiteral("Calculate or revise your diet goals. Try different scenarios."),
          [] { WindowRegistry::show<frmPlanWeightLoss>(); }}},
        {QStringLiteral("cmdAddEditFoods"),
         {QStringLiteral("Edit &Foods"),
          QStringLiteral("Look up nutrient amounts and group servings of foods; use as a food dictionary."),
          [] { WindowRegistry::show<frmFoodDictionary>(); }}},
        {QStringLiteral("cmdFoodGroups"),
         {QStringLiteral("&Food Groups"), QStringLiteral("Add new food group categories for easily classifying foods."),
          [] { WindowRegistry::show<frmFoodGroups>(); }}},
        {QStringLiteral("cmdAddEditExercise"),
         {QStringLiteral("Edit E&xercises"),
          QStringLiteral("Look up exercises and calculate the calories you will expend on them."),
          [] { WindowRegistry::show<frmExerciseDictionary>(); }}},
        {QStringLiteral("cmdExerciseGroups"),
         {QStringLiteral("&Exercise Groups"), QStringLiteral("Add new exercise groups for easily finding exercises."),
          [] { WindowRegistry::show<frmExerciseGroup>(); }}},
        {QStringLiteral("cmdRecipes"),
         {QStringLiteral("&Recipes"), QStringLiteral("Store your favorite recipes; available to you from any diet."),
          [] { WindowRegistry::show<frmRecipes>(); }}},
        {QStringLiteral("cmdGenerator"),
         {QStringLiteral("&Generator"),
          QStringLiteral(
              "'Generate' a random meal based on your target calories Build a day's meal based on the results."),
          [] { WindowRegistry::show<frmGenerate>(); }}},
        {QStringLiteral("cmdLinks"),
         {QStringLiteral("&Links"), QStringLiteral("Collect links to your favorite diet and exercise sites."),
          [] { WindowRegistry::show<frmLinks>(); }}},
        {QStringLiteral("cmdConversions"),
         {QStringLiteral("Conversions"),
          QStringLiteral("Quickly convert ounces to grams, inches to centimeters, cups to liters."),
          [] { Modal::exec(WindowRegistry::instance<frmConversion2>()); }}},
        {QStringLiteral("cmdFoodGraphs"),
         {QStringLiteral("&Nutrients"),
          QStringLiteral("View caloric or nutrient consumption trend as your diet unfolds."),
          [] { WindowRegistry::show<frmFoodsGraph1>(); }}},
        {QStringLiteral("cmdFoodGraphs2"),
         {QStringLiteral("&Meal type"), QStringLiteral("View a breakdown of calories consumed by meal type."),
          [] { WindowRegistry::show<frmFoodsGraph2>(); }}},
        {QStringLiteral("cmdFoodGraphA"),
         {QStringLiteral("Food &Analysis"), QStringLiteral("Compare your diet to USDA recommendations."),
          [] { WindowRegistry::show<frmFoodsGraphsA>(); }}},
        {QStringLiteral("cmdRDAs"),
         {QStringLiteral("&RDAs"), QStringLiteral("Follow nutrient intakes compared to suggested values."),
          [] { WindowRegistry::show<frmRDA2>(); }}},
        {QStringLiteral("cmdExerciseGraph"),
         {QStringLiteral("Exercise graph"),
          QStringLiteral("View calories expended in physical activities as you progress in your diet."),
          [] { WindowRegistry::show<frmExerciseGraph>(); }}},
        {QStringLiteral("cmdExerciseGraph2"),
         {QStringLiteral("&Top Ten"),
          QStringLiteral("A breakdown of the top ten exercises you've recorded, by calories or time spent."),
          [] { WindowRegistry::show<frmExerciseGraph2>(); }}},
        {QStringLiteral("cmdWeightLossGraph"),
         {QStringLiteral("&Weight and body"),
          QStringLiteral("Review your weight changes as you progress in your diet."),
          [] { WindowRegistry::show<frmWeightLossGraph>(); }}},
        {QStringLiteral("cmdDiaryGraph"),
         {QStringLiteral("&Diary graph"), QStringLiteral("View the subjective perception of your diet over time."),
          [] { Modal::exec(WindowRegistry::instance<frmDiaryGraph>()); }}},
    };
    // A button name absent from commands gets a default Command with no caption and no open
    // function, and is built disabled; LockWithoutDiet later narrows the enabled set further by
    // the current diet.
    for (const auto& panel : panels) {
        auto at = place(panel.first, panel.second);
        for (const QString& name : panel.first) {
            QPushButton* b = addButton(name, commands.value(name), at(name));
            b->setEnabled(bool(m_commands.value(name).open));
        }
    }

    // Exit is kept out of m_buttons and m_commands, so LockWithoutDiet never disables it, and
    // hovering or focusing it leaves the description line as it was.
    cmdExit = new QPushButton(QStringLiteral("&Exit"), Picture1);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setGeometry(584, 314, 81, 63);
    QFont exitFont = cmdExit->font();
    exitFont.setPointSizeF(8.25);
    exitFont.setBold(true);
    cmdExit->setFont(exitFont);
    connect(cmdExit, &QPushButton::clicked, this, &frmMenu::cmdExit_Click);

    // Tab goes from each category to the buttons of its panel, then on to the next category.
    const QList<QPair<QString, QStringList>> tabChain = {
        {QStringLiteral("lblDiets"), kDietButtons},
        {QStringLiteral("lblJournals"), kJournalButtons},
        {QStringLiteral("lblGraphs"), {}},
        {QStringLiteral("lblFoods"), kFoodGraphButtons},
        {QStringLiteral("lblExercise"), kExerciseGraphButtons},
        {QStringLiteral("lblBody"), kBodyGraphButtons},
        {QStringLiteral("lblDiary"), kDiaryGraphButtons},
        {QStringLiteral("lblAdmin"), kAdminButtons},
        {QStringLiteral("lblTools"), kToolButtons},
        {QStringLiteral("lblCalculators"), kCalculatorButtons},
        {QStringLiteral("lblPlanner"), kPlannerButtons},
    };
    // Shift+Tab goes the same way back (see backtab()).
    auto chain = [this](QWidget* next, const QString& category) {
        // Each stop is linked after the previous one with setTabOrder, and m_categoryOf records
        // the label whose hover makes the stop visible; stops with no such label, the top
        // categories and Exit, get no entry.
        if (!m_tabChain.isEmpty()) QWidget::setTabOrder(m_tabChain.last(), next);
        m_tabChain << next;
        if (!category.isEmpty()) m_categoryOf.insert(next, category);
    };
    for (const auto& [label, buttons] : tabChain) {
        // A sub-category label is hidden until Graphs is shown, so its own category is lblGraphs;
        // lblGraphs has no buttons of its own, and its sub-categories follow it in the chain.
        chain(m_labels[label], kSubGroupLabels.contains(label) ? QStringLiteral("lblGraphs") : QString());
        for (const QString& name : buttons) chain(m_buttons[name], label);
    }
    // Exit closes the chain and is filtered so that Shift+Tab from it also goes through backtab.
    cmdExit->installEventFilter(this);
    chain(cmdExit, QString());

    // The bottom line where eventFilter puts the description of the hovered or focused command.
    lblDescription = new QLabel(Picture1);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setGeometry(8, 388, 679, 23);
    // The description line is the one serif text of the program.
    QFont serif = AppFont::named(QStringLiteral("Liberation Serif"), 12);
    lblDescription->setFont(serif);
    QPalette descPalette = lblDescription->palette();
    descPalette.setColor(QPalette::WindowText, kNormal);
    lblDescription->setPalette(descPalette);
}

// Sets the starting state: Tables on the right, Diets on the left with the graph sub-categories
// hidden, the current diet's name in the caption, the diet-bound buttons locked when there is no
// diet, and an empty description line.
void frmMenu::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& scope) {
        // The step numbers mark how far the load got, for the trap's report if a step throws.
        scope.step(10);
        Admin();
        scope.step(20);
        Diets();
        scope.step(30);
        setWindowTitle(QStringLiteral("Menu: ") + G().gDietName);
        LockWithoutDiet();
        scope.step(50);
        lblDescription->setText(QString());
    });
}

// Releases the database connection; called from closeEvent just before the program exits.
void frmMenu::Form_Unload() { Db::release(); }

// Every top category is reset, so the one lit before goes back to kNormal; a name outside
// kGroupLabels leaves all seven unlit. Sub-category highlights are left as they are.
void frmMenu::setGroupHighlight(const QString& labelName)
{
    for (const QString& name : kGroupLabels) {
        WindowParts::setTextColour(m_labels[name], name == labelName ? kHighlighted : kNormal);
    }
}

void frmMenu::setSubGroupHighlight(const QString& labelName)
{
    for (const QString& name : kSubGroupLabels) {
        WindowParts::setTextColour(m_labels[name], name == labelName ? kHighlighted : kNormal);
    }
}

// Buttons of the family are shown when listed in shown and hidden otherwise; buttons outside the
// family keep their state, so a right-column handler never touches the left column. An empty shown
// hides the whole family.
void frmMenu::showOnly(const QStringList& shown, const QStringList& family)
{
    for (const QString& name : family) m_buttons[name]->setVisible(shown.contains(name));
}

void frmMenu::Diets()
{
    setGroupHighlight(QStringLiteral("lblDiets"));
    // The graph sub-categories belong to Graphs, so leaving it hides them; the family passed below
    // also hides any graph panel left showing.
    for (const QString& name : kSubGroupLabels) m_labels[name]->hide();
    showOnly(kDietButtons, kLeftButtons + kGraphButtons);
}

void frmMenu::Journal()
{
    setGroupHighlight(QStringLiteral("lblJournals"));
    for (const QString& name : kSubGroupLabels) m_labels[name]->hide();
    showOnly(kJournalButtons, kLeftButtons + kGraphButtons);
}

void frmMenu::Graphs()
{
    setGroupHighlight(QStringLiteral("lblGraphs"));
    for (const QString& name : kSubGroupLabels) m_labels[name]->show();
    // Hides the diet and journal buttons, then Foods shows the food graphs, so Graphs always opens
    // on its first sub-category whichever one was shown before.
    showOnly({}, kLeftButtons);
    Foods();
}

// Right-column handlers pass only kRightButtons, so the left column's panel stays as it was.
void frmMenu::Admin()
{
    setGroupHighlight(QStringLiteral("lblAdmin"));
    showOnly(kAdminButtons, kRightButtons);
}

void frmMenu::Tools()
{
    setGroupHighlight(QStringLiteral("lblTools"));
    showOnly(kToolButtons, kRightButtons);
}

void frmMenu::Calculator()
{
    setGroupHighlight(QStringLiteral("lblCalculators"));
    showOnly(kCalculatorButtons, kRightButtons);
}

void frmMenu::Planned()
{
    setGroupHighlight(QStringLiteral("lblPlanner"));
    showOnly(kPlannerButtons, kRightButtons);
}

// Only the graph family is touched: Graphs has already hidden the left column's diet and journal
// buttons.
void frmMenu::Foods()
{
    setSubGroupHighlight(QStringLiteral("lblFoods"));
    showOnly(kFoodGraphButtons, kGraphButtons);
}

void frmMenu::Exercise()
{
    setSubGroupHighlight(QStringLiteral("lblExercise"));
    showOnly(kExerciseGraphButtons, kGraphButtons);
}

void frmMenu::Body()
{
    setSubGroupHighlight(QStringLiteral("lblBody"));
    showOnly(kBodyGraphButtons, kGraphButtons);
}

void frmMenu::Diary()
{
    setSubGroupHighlight(QStringLiteral("lblDiary"));
    showOnly(kDiaryGraphButtons, kGraphButtons);
}

// Makes a hidden stop visible by running the hover of the label recorded for it, revealing that
// label first if it is hidden too. For cmdExerciseGraph, its category lblExercise is hidden, so
// lblGraphs is revealed first; that label is visible, so its hover shows the sub-categories and
// the Foods panel, then lblExercise's hover shows the exercise graphs. A visible stop, or one with
// no category, is left alone.
void frmMenu::reveal(QWidget* stop)
{
    if (!stop->isHidden()) return;
    const QString category = m_categoryOf.value(stop);
    if (category.isEmpty()) return;
    reveal(m_labels[category]);
    runHover(category);
}

bool frmMenu::backtab(QWidget* from)
{
    // Going back from a category, the stop before it is a button of the category before, hidden
    // while that category's panel is not shown, and Qt would pass it by for the category's label:
    // its panel is shown first, as Tab going forward shows it.
    const qsizetype at = m_tabChain.indexOf(from);
    // Walks the chain backwards from the widget that has the focus, passing by disabled stops and
    // those without tab focus but not hidden ones, which reveal shows. A widget not in the chain
    // gives index -1 and the loop never runs, as at the first stop, so false leaves Shift+Tab to
    // Qt.
    for (qsizetype i = at - 1; i >= 0; --i) {
        QWidget* stop = m_tabChain[i];
        if (!stop->isEnabled() || !(stop->focusPolicy() & Qt::TabFocus)) continue;
        reveal(stop);
        stop->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool frmMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Qt usually reports Shift+Tab as Key_Backtab; Tab with Shift held is accepted too, and with
    // Ctrl or Alt added the key is left to Qt. Returning true consumes the key once backtab has
    // moved the focus.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool back = key->key() == Qt::Key_Backtab ||
                          (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier));
        if (back && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            backtab(qobject_cast<QWidget*>(watched)))
            return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // The keyboard's focus shows what the pointer's hover shows: a category's panel, a command's
        // description.
        const QString name = watched->objectName();
        // Category labels are looked up first, then buttons; Exit and Picture1 are in neither map,
        // so the focus arriving on them changes nothing.
        if (m_hover.contains(name))
            runHover(name);
        else if (m_commands.contains(name))
            lblDescription->setText(m_commands[name].description);
    }
    if (event->type() == QEvent::MouseMove) {
        const QString name = watched->objectName();
        if (watched == Picture1) {
            // Only the background itself: moves over a control that reach here were passed on by it.
            const auto* move = static_cast<QMouseEvent*>(event);
            // childAt gives the topmost child under the pointer and null over bare background, and
            // Image1 counts as background. The text is cleared only when it is not already empty.
            const QWidget* child = Picture1->childAt(move->position().toPoint());
            if ((!child || child->objectName() == QLatin1String("Image1")) && !lblDescription->text().isEmpty())
                lblDescription->setText(QString());
        } else if (m_hover.contains(name)) {
            runHover(name);
        } else if (m_commands.contains(name)) {
            lblDescription->setText(m_commands[name].description);
        }
    }
    // Nothing but Shift+Tab is consumed here, so each control still handles its own hover, focus
    // and keys.
    return QWidget::eventFilter(watched, event);
}

// A button is enabled only when it has an open function and either a diet is current (gDietCode
// not 0) or it is listed in needNoDiet. With gDietCode 0, cmdJournalCalories is disabled while
// cmdFoodGraphs, cmdChooseDiet and cmdHelp stay enabled. Exit is not in m_buttons and is never
// touched.
void frmMenu::LockWithoutDiet()
{
    // A graph button counts the current diet's records whatever the diet: with none, it says it has
    // too few.
    static const QStringList needNoDiet = QStringList{QStringLiteral("cmdAddEditDiet"), QStringLiteral("cmdChooseDiet"),
                                                      QStringLiteral("cmdConversions"), QStringLiteral("cmdHelp")} +
                                          kGraphButtons;
    const bool haveDiet = G().gDietCode != 0;
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
        it.value()->setEnabled(bool(m_commands.value(it.key()).open) && (haveDiet || needNoDiet.contains(it.key())));
}

// Runs a category handler inside the trap under label + "_MouseMove", the name reported whether
// the pointer or the keyboard's focus triggered it; label must be a key of m_hover.
void frmMenu::runHover(const QString& label)
{
    trap(label + QStringLiteral("_MouseMove"), [&](ErrorScope& scope) {
        scope.step(10);
        m_hover[label]();
    });
}

void frmMenu::runCommand(const QString& name)
{
    // Graph buttons take openGraph before anything else, so their record check runs even ahead of
    // the open-function test below.
    if (kGraphGuards.contains(name)) {
        openGraph(name);
        return;
    }
    const Command& command = m_commands[name];
    // A command with no open function does nothing.
    if (!command.open) return;
    if (name == QLatin1String("cmdHelp") || name == QLatin1String("cmdChooseDiet")) {
        // These report nothing themselves: help through gotoweb, the chooser its own message.
        try {
            command.open();
        } catch (const std::exception&) {
        }
        return;
    }
    // Each command's report names it as its button name plus "_Click", except cmdWeightLossPlan,
    // reported as cmdWeightlossplan_Click.
    const QString procedure = name == QLatin1String("cmdWeightLossPlan") ? QStringLiteral("cmdWeightlossplan_Click")
                                                                         : name + QStringLiteral("_Click");
    trap(procedure, [&](ErrorScope& scope) {
        scope.step(10);
        command.open();
    });
}

// Opens a graph only when its journal has enough records. EnoughRecords gets the graph window's
// name for its own report, logs only for cmdFoodGraphA, and sets failed when it hit an error,
// after which nothing more is shown here. Too few records without an error puts the guard's
// message in G().gMessage and shows it.
void frmMenu::openGraph(const QString& name)
{
    trap(name + QStringLiteral("_Click"), [&](ErrorScope& scope) {
        const GraphGuard& guard = kGraphGuards[name];
        scope.step(10);
        const ErrorScope::Logging logging =
            name == QLatin1String("cmdFoodGraphA") ? ErrorScope::Log : ErrorScope::NoLog;
        bool failed = false;
        if (EnoughRecords(guard.table, kGraphWindows.value(name), logging, &failed)) {
            scope.step(20);
            // Checked because a default Command carries no open function.
            if (m_commands[name].open) m_commands[name].open();
        } else if (!failed) {
            scope.step(40);
            G().gMessage = guard.message;
            scope.step(50);
            frmMessage::Show(guard.message);
        }
    });
}

// The help file's path, HelpFile.html in the program folder, must be in G().gURL before gotoweb()
// is called.
void frmMenu::cmdHelp_Click()
{
    G().gURL = ErrorReport::programFolder() + QStringLiteral("/HelpFile.html");
    gotoweb();
}

// close() leads to closeEvent, which ends the program; the trap reports any failure under
// cmdExit_Click.
void frmMenu::cmdExit_Click()
{
    trap("cmdExit_Click", [&](ErrorScope& scope) {
        scope.step(10);
        close();
    });
}

void frmMenu::closeEvent(QCloseEvent* event)
{
    // Closing the menu in any way ends the program, as Exit does: the other windows would otherwise
    // stay open on a released connection. Unsaved work in them is not asked about.
    Form_Unload();
    event->accept();
    // exit(0) makes the event loop return 0, so the program ends even with other windows still
    // open.
    QApplication::exit(0);
}
