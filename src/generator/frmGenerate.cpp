#include "generator/frmGenerate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/FoodHandOver.h"
#include "app/GlobalVariables.h"
#include "app/NutrientColumns.h"
#include "app/PublicRoutines.h"
#include "app/frmMessage.h"
#include "foodsearch/frmFindFoods.h"
#include "generator/GeneratorStore.h"
#include "generator/frmAddUptDelGE.h"
#include "generator/frmXchange.h"
#include "platform/AppError.h"
#include "platform/BarCanvas.h"
#include "platform/ChoiceList.h"
#include "platform/Database.h"
#include "platform/DrawnPicture.h"
#include "platform/KeyActions.h"
#include "platform/Numbers.h"
#include "platform/RandomSource.h"
#include "platform/WindowParts.h"
#include "servings/rectangles.h"
#include "templates/frmCopyTo.h"
#include "templates/frmCopyToSetMeals.h"

namespace {

const QString kForm = QStringLiteral("frmGenerate");
const ErrorTrap trap{kForm, ErrorScope::Log};
const QStringList kMeals = {QStringLiteral("BT"), QStringLiteral("LH"), QStringLiteral("SR"), QStringLiteral("SK")};

int px(int twips) { return twips / 15; }

// A menu line as a list shows it: the food's name, four spaces, the grams as a whole number and "gr".
QString listedLine(const QString& name, double grams)
{
    return name + QStringLiteral("    ") + QString::number(Numbers::toInt32(grams)) + QStringLiteral("  gr");
}

// The keys that move a list's current row or pick it.
bool picksARow(int key)
{
    const std::array<int, 10> keys = {Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Left,     Qt::Key_Right, Qt::Key_Home,
                                      Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space, Qt::Key_Select};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A meal list that tells when the person chooses in it: a mouse press anywhere in it (below its
// rows too, or in an empty list), a key that moves or picks its current row, or letters typed that
// find a food. The focus coming into it, by Tab or from the window, chooses nothing (ChoiceList): a
// list not chosen stands on no row, so it marks none, and the first Down, Home or Space chooses its
// first.
class MealList : public ChoiceList {
public:
    MealList(QWidget* parent, std::function<void()> chosen) : ChoiceList(parent), m_chosen(std::move(chosen)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ChoiceList::mousePressEvent(event);
        m_chosen();
    }
    // A click below the rows leaves the row the list stands on as the chosen one, which the view,
    // letting go of the button, would show unselected.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        ChoiceList::mouseReleaseEvent(event);
        m_chosen();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        ChoiceList::keyPressEvent(event);
        // Letters typed move to a food whose name starts with them, and select it; letters no name
        // starts with leave the list as it was.
        const bool typed = !event->text().isEmpty() && event->text().at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const bool found = typed && selectionModel()->isSelected(currentIndex());
        if (picksARow(event->key()) || found) m_chosen();
    }

private:
    std::function<void()> m_chosen;
};

QColor rgb(int r, int g, int b) { return QColor(r, g, b); }

// The food-group bars: fill colours of the menu bar (to white) and of the recommended bar.
struct PyramidColours {
    int menu[3];
    int recStart[3];
    int recEnd[3];
};
const PyramidColours kPyramid[6] = {
    {{250, 206, 54}, {205, 103, 1}, {195, 93, 0}}, {{150, 201, 8}, {10, 108, 20}, {0, 98, 10}},
    {{227, 129, 82}, {206, 5, 5}, {196, 0, 0}},    {{255, 205, 104}, {255, 206, 4}, {245, 196, 0}},
    {{51, 183, 234}, {5, 54, 206}, {0, 44, 196}},  {{215, 174, 234}, {130, 2, 130}, {120, 0, 120}},
};

// The nutrient panel: framed bars 18 high every 23, on a dark red ground, each marker edged in white.
// Colours of each bar: its fill's end, name, marker, value over the bar and frame.
NutrientBarPanel::Look nutrientLook(const QFont& value, const QFont& name)
{
    NutrientBarPanel::Look look;
    look.size = QSize(347, 252);
    look.ground = rgb(42, 0, 0);
    look.colours = {{
        {rgb(220, 181, 0), rgb(255, 224, 123), rgb(156, 56, 3), rgb(156, 56, 3), rgb(255, 224, 123)},
        {rgb(255, 151, 103), rgb(255, 151, 103), rgb(204, 102, 102), rgb(204, 102, 102), rgb(255, 151, 103)},
        {rgb(255, 119, 46), rgb(255, 119, 46), rgb(178, 60, 61), rgb(178, 60, 61), rgb(255, 119, 46)},
        {rgb(221, 186, 237), rgb(255, 204, 255), rgb(113, 95, 203), rgb(113, 95, 203), rgb(221, 186, 237)},
        {rgb(132, 186, 237), rgb(102, 181, 255), rgb(37, 63, 237), rgb(37, 63, 237), rgb(132, 186, 237)},
        {rgb(37, 143, 176), rgb(102, 204, 51), rgb(37, 105, 94), rgb(37, 105, 94), rgb(37, 143, 176)},
        {rgb(184, 218, 88), rgb(102, 204, 102), rgb(113, 136, 102), rgb(113, 136, 102), rgb(184, 218, 88)},
        {rgb(174, 154, 62), rgb(111, 154, 79), rgb(94, 99, 62), rgb(94, 99, 62), rgb(174, 154, 62)},
        {rgb(255, 224, 190), rgb(230, 146, 170), rgb(230, 146, 141), rgb(230, 146, 170), rgb(255, 224, 190)},
        {rgb(255, 134, 190), rgb(201, 118, 141), rgb(201, 118, 141), rgb(201, 118, 141), rgb(255, 134, 190)},
    }};
    look.firstTop = 12;
    look.pitch = 23;
    look.barHeight = 18;
    look.markerDrop = 6;
    look.outlined = true;
    look.markerEdge = rgb(255, 255, 255);
    look.value = QRect(32, 0, 137, 17);
    // The names a pixel clear of a full bar's marker, which ends at 260.
    look.firstName = QRect(262, 12, 79, 17);
    look.nameTops = {12, 35, 58, 81, 103, 126, 149, 172, 195, 218};
    look.valueFont = value;
    look.nameFont = name;
    return look;
}

}  // namespace

frmGenerate::frmGenerate(QWidget* parent) : QWidget(parent)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    buildPanels();
    rectangles::attachCanvas(rectangles::Target::GeneratorPyramid, pctPyramid);
    // The food chooser hands a food picked for the menu to the entry dialog in add mode.
    FoodHandOver::registerReceiver(QStringLiteral("AddGen"), this,
                                   [this](qint32 foodCode, const QString&) { openEntry(EntryMode::Add, foodCode); });
    Form_Load();
}

frmGenerate::~frmGenerate() = default;

void frmGenerate::buildControls()
{
    setFixedSize(px(12300), px(7950));
    struct MealLook {
        const char* label;
        const char* caption;
        QColor labelBack;
        int top;
        QColor listBack;
    };
    const MealLook looks[4] = {
        {"lblBT", "Breakfast", rgb(250, 234, 156), 840, rgb(255, 247, 145)},
        {"lblLH", "Lunch", rgb(192, 255, 192), 2055, rgb(210, 241, 192)},
        {"lblSR", "Supper", rgb(213, 213, 255), 3255, rgb(215, 212, 239)},
        {"lblSK", "Snack", rgb(255, 192, 192), 4470, rgb(255, 192, 192)},
    };
    QFont bold = font();
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromLatin1(looks[i].caption), this);
        label->setObjectName(QString::fromLatin1(looks[i].label));
        label->setFont(bold);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, looks[i].labelBack);
        label->setPalette(palette);
        // Lists and labels start further left than designed, so that the longest names leave room
        // for their gram amounts.
        // Each caption ends three pixels above its list, clear of the list's focus mark.
        label->setGeometry(px(600), px(looks[i].top - 300), px(1500), px(255));

        const QString meal = kMeals[i];
        auto* list = new MealList(this, [this, meal] { list_Click(meal); });
        list->setObjectName(QStringLiteral("dls") + kMeals[i]);
        list->setGeometry(px(600), px(looks[i].top), px(6015), px(840));
        QPalette listPalette = list->palette();
        listPalette.setColor(QPalette::Base, looks[i].listBack);
        list->setPalette(listPalette);
        list->setMouseTracking(true);
        // The full name the pointer reads in a row's tooltip, the keys show too.
        KeyActions::tipOnKeys(list);
        dls[i] = list;
    }
    auto* note = new QLabel(QStringLiteral("*Move over for full name."), this);
    note->setObjectName(QStringLiteral("Label4"));
    note->move(px(390), px(5460));

    struct ButtonLook {
        const char* name;
        const char* caption;
        const char* tip;
        int left, top, width, height;
        void (frmGenerate::*handler)();
    };
    const ButtonLook buttons[8] = {
        {"cmdNewEntry", "&New", "", 3300, 5550, 810, 555, &frmGenerate::cmdNewEntry_Click},
        {"cmdExchange", "&Xchange", "Exchange chosen food for similar one in nutrient content.", 4140, 5550, 810, 555,
         &frmGenerate::cmdExchange_Click},
        {"cmdUptEntry", "&Update", "", 4980, 5550, 810, 555, &frmGenerate::cmdUptEntry_Click},
        {"cmdDelEntry", "&Delete", "", 5820, 5550, 810, 555, &frmGenerate::cmdDelEntry_Click},
        {"cmdGenerate", "&Generate", "Generate a new meal according to your caloric needs.", 420, 6570, 1515, 1155,
         &frmGenerate::cmdGenerate_Click},
        {"cmdSetMeal", "&Set as Meal", "Copy meal to set meals.", 1980, 6570, 1515, 1155,
         &frmGenerate::cmdSetMeal_Click},
        {"cmdToJournal", "&To Journal", "Copy meal to journal.", 3540, 6570, 1515, 1155,
         &frmGenerate::cmdToJournal_Click},
        {"cmdExit", "&Exit", "", 5100, 6570, 1515, 1155, &frmGenerate::cmdExit_Click},
    };
    for (const ButtonLook& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromLatin1(b.tip));
        button->setGeometry(px(b.left), px(b.top), px(b.width), px(b.height));
        connect(button, &QPushButton::clicked, this, b.handler);
    }
}

void frmGenerate::buildPanels()
{
    auto* pyramidTitle = new QLabel(QStringLiteral("P y r a m i d   g r o u p s"), this);
    pyramidTitle->setObjectName(QStringLiteral("lblPyramidTitle"));
    pyramidTitle->move(px(6930), px(600));
    pctPyramid = new BarCanvas(5100, 2265, this);
    pctPyramid->setObjectName(QStringLiteral("pctPyramid"));
    pctPyramid->setBackground(rgb(128, 0, 0));
    pctPyramid->move(px(6930), px(900));
    // Under the bars, each value centred where the design centres it, under its own bar. In the window's
    // font a value of four digits and two decimals is wider than the room a total and its recommended
    // amount leave each other side by side, so the totals take one line and the recommended amounts the
    // next, each as wide as a group's room along its line; the band is a line taller than designed and
    // the nutrient panel stands that much lower.
    constexpr int kValueWidth = 825;  // the least distance between two values' centres along a line
    constexpr int kValueHeight = 225;
    // The panel's ground runs on under the group names and values, which are light colours.
    (new DrawnPicture(this, QStringLiteral("imgPyramidBase"),
                      QRect(px(6690), px(3165), px(5355), px(540 + kValueHeight))))
        ->fill(rgb(128, 0, 0), rgb(90, 0, 0));

    const char* groupNames[6] = {"Grains", "Vegetable", "Fruit", "Fat", "Dairy", "Meat"};
    const int nameLefts[6] = {6720, 7590, 8445, 9315, 10170, 11040};
    const QColor nameColours[6] = {rgb(250, 234, 156), rgb(192, 255, 192), rgb(255, 224, 192),
                                   rgb(255, 255, 128), rgb(192, 255, 255), rgb(192, 192, 255)};
    const int valueLefts[12] = {6810, 7230, 7650, 8070, 8475, 8895, 9315, 9735, 10155, 10575, 10995, 11400};
    const QColor valueColours[6] = {rgb(255, 207, 112), rgb(192, 255, 192), rgb(255, 224, 192),
                                    rgb(255, 255, 0),   rgb(192, 255, 255), rgb(192, 192, 255)};
    QFont italic = font();
    italic.setItalic(true);
    QFont small = font();
    for (int k = 0; k < 6; ++k) {
        Label1[k] = new QLabel(QString::fromLatin1(groupNames[k]), this);
        Label1[k]->setObjectName(QStringLiteral("Label1(%1)").arg(k));
        Label1[k]->setGeometry(px(nameLefts[k]), px(3420 + kValueHeight), px(825), px(255));
        Label1[k]->setAlignment(Qt::AlignCenter);
        Label1[k]->setFont(italic);
        WindowParts::setTextColour(Label1[k], nameColours[k]);
        Label1[k]->hide();
    }
    for (int i = 0; i < 12; ++i) {
        Label2[i] = new QLabel(this);
        Label2[i]->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        const int centre = valueLefts[i] + 450 / 2;
        Label2[i]->setGeometry(px(centre - kValueWidth / 2), px(3210 + (i % 2) * kValueHeight), px(kValueWidth),
                               px(kValueHeight));
        Label2[i]->setAlignment(Qt::AlignCenter);
        Label2[i]->setFont(small);
        WindowParts::setTextColour(Label2[i], valueColours[i / 2]);
        Label2[i]->hide();
    }

    pctNutrients = new NutrientBarPanel(nutrientLook(font(), italic), this);
    pctNutrients->move(px(6930), px(3720 + kValueHeight));
    auto* title = new QLabel(QStringLiteral("N u t r i e n t s"), pctNutrients);
    title->setObjectName(QStringLiteral("Label6"));
    WindowParts::setTextColour(title, rgb(255, 224, 192));
    QFont titleFont = italic;
    titleFont.setPointSizeF(9.75);
    title->setFont(titleFont);
    // The title's line is taller than the room above the calorie bar's frame: it starts above the
    // panel (the design has it 4 pixels up) by the blank above its capitals, which the panel's edge
    // cuts, so that its letters stand whole and a pixel or more clear of the frame.
    const QFontMetricsF metrics(titleFont);
    const int above = std::clamp(int(std::floor(metrics.ascent() - metrics.capHeight())), 0, 4);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Margins that respect the (empty) safe area are held at 0 or more; this one reaches outside.
    title->setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false);
    title->setContentsMargins(0, -above, 0, 0);
    title->setGeometry(QRect(QPoint(130, 0), title->sizeHint()));
}

void frmGenerate::Form_Load()
{
    setWindowTitle(QStringLiteral("Meal generator: ") + G().gDietName);
    // The window opens with the focus in breakfast; no list is chosen until the person chooses one.
    dls[0]->setFocus(Qt::OtherFocusReason);
    // The generator's foods and plan are read only at Generate: a file without them is said as it opens.
    const bool held = trap(QStringLiteral("Form_Load"), [] {
        Db::needTables({QStringLiteral("FOODS_FOR_GENERATOR"), QStringLiteral("FOR_MEAL_GENERATOR"),
                        QStringLiteral("GENERATETEMP")});
    });
    if (held) Reload();
    Random::seedFromClock();
    Generator::MenuEngine::CreateGrpTemp();
}

QListWidget* frmGenerate::listOf(const QString& meal) const
{
    const int i = static_cast<int>(kMeals.indexOf(meal));
    return i < 0 ? nullptr : dls[i];
}

// ---------------------------------------------------------------------------------------------
// The lists

void frmGenerate::Reload()
{
    trap(QStringLiteral("Reload"), [&](ErrorScope& s) {
        for (int i = 0; i < 4; ++i) {
            s.step(i + 1);
            QList<QListWidgetItem*> items;
            for (const GeneratorStore::ListedLine& line : GeneratorStore::mealLines(kMeals[i])) {
                auto* item = new QListWidgetItem(listedLine(line.name.left(40), line.grams));
                item->setData(Qt::UserRole, line.grams);
                item->setData(Qt::UserRole + 1, line.food);
                item->setToolTip(line.name);
                items.append(item);
            }
            dls[i]->clear();
            for (QListWidgetItem* item : items) dls[i]->addItem(item);
            // The chosen list stands on its first row (showChoice); the others on none.
        }
        showChoice();
        s.step(5);
        PlotPyramidGraph();
        GetNutrients();
    });
}

void frmGenerate::list_Click(const QString& meal)
{
    CurrentMeal = meal;
    showChoice();
}

void frmGenerate::showChoice()
{
    for (int i = 0; i < 4; ++i) {
        QListWidget* list = dls[i];
        if (kMeals[i] != CurrentMeal || list->count() == 0) {
            list->selectionModel()->clear();
            continue;
        }
        list->setCurrentRow(std::max(0, list->currentRow()), QItemSelectionModel::ClearAndSelect);
    }
}

bool frmGenerate::ThereAreRecords()
{
    QListWidget* list = listOf(CurrentMeal);
    return list && list->count() > 0;
}

void frmGenerate::GetFoodInfo()
{
    trap(QStringLiteral("GetFoodInfo"), [&](ErrorScope&) {
        QListWidget* list = listOf(CurrentMeal);
        if (!list || list->count() == 0) return;
        QListWidgetItem* item = list->currentItem() ? list->currentItem() : list->item(0);
        TheFoodCode = item->data(Qt::UserRole + 1).toInt();
        // The line as the list shows it: the entry dialog names the food so.
        TheFoodName = item->text();
        const double grams = item->data(Qt::UserRole).toDouble();
        TheAmount =
            static_cast<float>(Numbers::parse(Numbers::format(grams / 100, QStringLiteral("##0.##"))).value_or(0));
        TheMealType = CurrentMeal;
    });
}

// ---------------------------------------------------------------------------------------------
// The commands

void frmGenerate::cmdGenerate_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_engine.run(G().gDietCalories);
    Reload();
    QApplication::restoreOverrideCursor();
}

void frmGenerate::cmdNewEntry_Click()
{
    trap(QStringLiteral("cmdNewEntry_Click"), [&](ErrorScope&) {
        TheMealType = CurrentMeal;
        frmFindFoods::Find(QStringLiteral("AddGen"));
    });
}

void frmGenerate::cmdUptEntry_Click()
{
    trap(QStringLiteral("cmdUptEntry_Click"), [&](ErrorScope&) {
        if (!ThereAreRecords()) {
            frmMessage::Show(QStringLiteral("Please select a food.,1"));
            return;
        }
        GetFoodInfo();
        openEntry(EntryMode::Update, TheFoodCode);
    });
}

void frmGenerate::cmdDelEntry_Click()
{
    trap(QStringLiteral("cmdDelEntry_Click"), [&](ErrorScope&) {
        if (!ThereAreRecords()) {
            frmMessage::Show(QStringLiteral("Please select a food.,1"));
            return;
        }
        GetFoodInfo();
        openEntry(EntryMode::Delete, TheFoodCode);
    });
}

void frmGenerate::openEntry(EntryMode mode, qint32 foodCode)
{
    FoodLine line{0, foodCode, {}, {}, {}, TheMealType, {}};
    if (mode != EntryMode::Add) {
        line.name = TheFoodName;
        line.amount = Numbers::singleText(TheAmount);
    }
    if (frmAddUptDelGE::Open({mode, line})) Reload();
}

void frmGenerate::cmdExchange_Click()
{
    trap(QStringLiteral("cmdExchange_Click"), [&](ErrorScope&) {
        if (!ThereAreRecords()) {
            frmMessage::Show(QStringLiteral("Please select a food.,1"));
            return;
        }
        QListWidget* list = listOf(CurrentMeal);
        QListWidgetItem* item = list->currentItem() ? list->currentItem() : list->item(0);
        if (frmXchange::Open(item->data(Qt::UserRole + 1).toInt(), item->data(Qt::UserRole).toFloat(), CurrentMeal))
            Reload();
    });
}

void frmGenerate::cmdToJournal_Click()
{
    // The copy window reads the menu from GENERATETEMP; an empty menu opens it all the same.
    trap(QStringLiteral("cmdToJournal_Click"), [&](ErrorScope&) { frmCopyTo::Open(QStringLiteral("Generator")); });
}

void frmGenerate::cmdSetMeal_Click()
{
    trap(QStringLiteral("cmdSetMeal_Click"), [&](ErrorScope&) { frmCopyToSetMeals::Open(); });
}

void frmGenerate::cmdExit_Click() { close(); }

// ---------------------------------------------------------------------------------------------
// The food-group bars

void frmGenerate::PlotPyramidGraph()
{
    trap(QStringLiteral("PlotPyramidGraph"), [&](ErrorScope& s) {
        s.step(1);
        pctPyramid->clear();
        s.step(2);
        const std::array<double, 6> totals = GeneratorStore::groupTotals();
        for (int k = 0; k < 6; ++k) GroupBarValues[k].total = totals[k];
        s.step(4);
        const std::array<float, 6> recommended = RecommendedAmountsFor(G().gDietCalories).inGroupOrder();
        for (int k = 0; k < 6; ++k) GroupBarValues[k].recommended = recommended[k];
        s.step(5);
        const double h = pctPyramid->heightTwips();
        double x = 10;
        const QString target = QStringLiteral("PY");
        for (int k = 0; k < 6; ++k) {
            s.step(6);
            const PyramidColours& c = kPyramid[k];
            const double value = GroupBarValues[k].total;
            const double height =
                value * h / 30 < h - 10 ? Numbers::roundHalfEven(value * h / 30) : Numbers::roundHalfEven(h);
            rectangles::DrawRectangle(x, h - 10, height, 350, target, 0);
            rectangles::ColorMe(static_cast<qint16>(x), Numbers::toInt16(h - 10), static_cast<qint32>(height), 350,
                                c.menu[0], c.menu[1], c.menu[2], 255, 255, 255, target);
            x += 400;
            const double r = GroupBarValues[k].recommended * h / 30;
            rectangles::DrawRectangle(x, h - 10, r, 350, target, 0);
            rectangles::ColorMe(static_cast<qint16>(x), Numbers::toInt16(h - 10), Numbers::toInt32(r), 350,
                                c.recStart[0], c.recStart[1], c.recStart[2], c.recEnd[0], c.recEnd[1], c.recEnd[2],
                                target);
            x += 450;
        }
        s.step(7);
        DoLabels();
    });
}

void frmGenerate::DoLabels()
{
    trap(QStringLiteral("DoLabels"), [&](ErrorScope&) {
        for (QLabel* label : Label1) label->show();
        for (QLabel* label : Label2) label->show();
        for (int k = 0; k < 6; ++k) {
            Label2[2 * k]->setText(Numbers::format(GroupBarValues[k].total, QStringLiteral("##0.0#")));
            Label2[2 * k + 1]->setText(Numbers::format(GroupBarValues[k].recommended, QStringLiteral("##0.0#")));
        }
    });
}

// ---------------------------------------------------------------------------------------------
// The nutrient panel

void frmGenerate::GetNutrients()
{
    trap(QStringLiteral("GetNutrients"),
         [&](ErrorScope&) { PlotNutrientsGraph(GeneratorStore::nutrientTotals(G().gNutrient)); });
}

void frmGenerate::PlotNutrientsGraph(const std::array<QVariant, 10>& totals)
{
    trap(QStringLiteral("PlotNutrientsGraph"), [&](ErrorScope& s) {
        s.step(1);
        std::array<double, NutrientBarPanel::kRows> values{};
        for (int k = 0; k < NutrientBarPanel::kRows; ++k)
            values[size_t(k)] = totals[size_t(k)].isNull() ? 0.0 : totals[size_t(k)].toDouble();
        s.step(10);
        pctNutrients->plot(values);
    });
}
