#pragma once
// The menu generator window: starts a generation run for the current diet's calorie target, shows
// the menu kept in GENERATETEMP in four meal lists with a food-group bar panel and a nutrient panel,
// and lets the user add, change, delete and exchange foods and hand the menu on.

#include <QVariant>
#include <QWidget>
#include <array>

#include "app/NutrientBarPanel.h"
#include "editing/EntryDialog.h"
#include "generator/MenuEngine.h"

class BarCanvas;
class QLabel;
class QListWidget;
class QPushButton;

class frmGenerate : public QWidget {
    Q_OBJECT
public:
    explicit frmGenerate(QWidget* parent = nullptr);
    ~frmGenerate() override;

    // The one refresh: the four lists from GENERATETEMP, then both panels.
    void Reload();

    // The selected line (GetFoodInfo; its name whole), and the meal a food added through the chooser goes to.
    qint32 TheFoodCode = 0;
    QString TheFoodName;
    QString TheMealType;
    float TheAmount = 0;
    // The meal list the person chose last, by a click in it or a key that moves or picks a row in it
    // ("BT", "LH", "SR", "SK"); empty until one is chosen. The focus alone chooses nothing.
    QString CurrentMeal;

    Generator::MenuEngine& engine() { return m_engine; }

    // The values the food-group bars were drawn from: menu total and recommended amount per group.
    struct GroupBar {
        double total = 0;
        float recommended = 0;
    };
    std::array<GroupBar, 6> GroupBarValues{};

    void cmdGenerate_Click();
    void cmdNewEntry_Click();
    void cmdUptEntry_Click();
    void cmdDelEntry_Click();
    // The entry dialog for the food (for Update and Delete, the selected line above); the menu is
    // shown again unless the dialog was cancelled.
    void openEntry(EntryMode mode, qint32 foodCode);
    void cmdExchange_Click();
    void cmdToJournal_Click();
    void cmdSetMeal_Click();
    void cmdExit_Click();

private:
    void buildControls();
    void buildPanels();
    void Form_Load();
    QListWidget* listOf(const QString& meal) const;
    void list_Click(const QString& meal);
    // Only the chosen list shows a row selected: the one the commands take.
    void showChoice();
    bool ThereAreRecords();
    void GetFoodInfo();
    void PlotPyramidGraph();
    void DoLabels();
    void GetNutrients();
    void PlotNutrientsGraph(const std::array<QVariant, 10>& totals);

    Generator::MenuEngine m_engine;

    std::array<QListWidget*, 4> dls{};
    BarCanvas* pctPyramid = nullptr;
    NutrientBarPanel* pctNutrients = nullptr;
    std::array<QLabel*, 6> Label1{};
    std::array<QLabel*, 12> Label2{};
};
