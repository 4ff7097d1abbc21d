#pragma once
// The set-meal editor (a SetEditor): one set meal at a time in name order (rsSetMealsP, browsed with
// Adodc1), its name, and its food lines in a grid over the buffer SMTEMP (SetMealStore), filtered by
// meal type, with the totals panel of the lines shown (food-group bars, a nutrient total and its
// dial). Set meals belong to no diet; Save stamps the current one.
//
// The lines are changed only by the line dialog frmAddUptDelSM; the window then marks itself changed
// and calls BindGrid. Save writes the set meal and all its buffered lines, whatever the filter, in
// one transaction.

#include <array>

#include "templates/SetEditor.h"
#include "templates/SetMealTotals.h"

class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

class frmSetMeals : public SetEditor {
    Q_OBJECT
public:
    explicit frmSetMeals(QWidget* parent = nullptr);

    void BindGrid() override;

    RecordCursor* rsSetMealsP = nullptr;
    RecordCursor* rsSetMealsC = nullptr;
    int NutrientIndex = 0;
    // The needle as last drawn, in twips.
    SetMealTotals::Needle lneDial;

    // --- controls besides the common ones ---
    QGroupBox* freType = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optBT = nullptr;
    QRadioButton* optLH = nullptr;
    QRadioButton* optSR = nullptr;
    QRadioButton* optSK = nullptr;
    // the totals panel
    std::array<QLabel*, 6> lblTitlePyr{};
    std::array<QLabel*, 6> lblPercent{};
    std::array<QFrame*, 6> imgRecPyr{};
    std::array<QFrame*, 6> imgActPyr{};  // property "widthTwips" holds the bar's width in twips
    std::array<QLabel*, 6> imgMore{};
    QWidget* imgDial = nullptr;
    QLabel* lblNutPercent = nullptr;
    QLabel* lblNutAmount = nullptr;
    QLabel* lblNutUnit = nullptr;
    QLabel* imgNutrientOver = nullptr;
    std::array<QRadioButton*, 10> optNutrients{};

protected:
    void SetFormNew() override;

private:
    void buildControls();
    void buildTotals();

    void loadWindowData() override;
    void setsFound() override;

    void cmdAddEntry_Click() override;
    void openLineDialog(EntryMode mode) override;
    void showLineDialog(const EntryRequest<FoodLine>& request);

    QString mealTypeFilter() const;
    void FormatGrid() override;

    // the totals panel
    void FillNutrientOptions();
    void GetSums();
    void ShowPyramidTotals();
    void ShowNutrientTotal(int index);
    void DrawDial(float ratio);
    void ClearTotals();
    void optNutrients_Click(int index);

    std::array<QVariant, 16> rsSums;
    // The meal type a line added through the chooser starts with: "B", "L", "S" or "K".
    QString m_addMealType;
};
