#pragma once
// The set-meal editor: one set meal at a time in name order (rsSetMealsP, browsed with Adodc1), its
// name, and its food lines in a grid over the buffer SMTEMP (SetMealStore), filtered by meal type,
// with the totals panel of the lines shown (food-group bars, a nutrient total and its dial). Set
// meals belong to no diet; Save stamps the current one.
//
// The lines are changed only by the line dialog frmAddUptDelSM, which then sets MealChanged and
// calls BindGrid. Save writes the set meal and all its buffered lines, whatever the filter, in one
// transaction. Leaving a changed set meal asks whether to save it (a refused or failed save keeps it
// on screen; Cancel drops the changes). Exit drops unsaved changes without asking. The first line
// added to a new set meal stores its row, so the line carries its code.
//
// Modes are read from two controls: the caption of cmdCancel ("&Cancel" while a set meal started
// with New is pending, "&Exit" otherwise) and cmdDelete, disabled while a new set meal is pending.

#include <array>

#include "platform/RecordEditor.h"
#include "templates/SetMealTotals.h"

class NavigatorBar;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class RecordCursor;
class RecordTableModel;

class frmSetMeals : public RecordEditor {
    Q_OBJECT
public:
    explicit frmSetMeals(QWidget* parent = nullptr);

    // --- what the line dialog, the finder and the copy window use ---
    qint32 TheMealCode = 0;
    qint32 TheEntryCode = 0;
    qint32 TheNDB_No = 0;
    QString TheFoodName;
    qint32 ThePortion = 0;
    float TheAmount = 0;
    QString TheMealType;
    QString ThePortionName;
    bool MealChanged = false;
    // Rebuilds the grid, the line buttons and the totals from the buffer.
    void BindGrid();

    RecordCursor* rsSetMealsP = nullptr;
    RecordCursor* rsSetMealsC = nullptr;
    int NutrientIndex = 0;
    // The needle as last drawn, in twips.
    SetMealTotals::Needle lneDial;

    // --- controls ---
    QLineEdit* txtName = nullptr;
    QPushButton* cmdFind = nullptr;
    QGroupBox* freType = nullptr;
    QRadioButton* optAll = nullptr;
    QRadioButton* optBT = nullptr;
    QRadioButton* optLH = nullptr;
    QRadioButton* optSR = nullptr;
    QRadioButton* optSK = nullptr;
    QTableView* dgrItems = nullptr;
    QPushButton* cmdAddEntry = nullptr;
    QPushButton* cmdUpdateEntry = nullptr;
    QPushButton* cmdDeleteEntry = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdToJournal = nullptr;
    QPushButton* cmdCancel = nullptr;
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
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void SetFormNew() override;
    void SetFormRegular() override;
    void NoRecords() override;
    void RecordsExist() override;

private:
    void buildControls();
    void buildTotals();
    void Form_Load();
    void InitializeRecordSet();
    void BindControls();
    void rsSetMealsP_MoveComplete();
    bool Adodc1_WillMove();
    void txtName_Change();

    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { rsSetMealsP_MoveComplete(); }
    bool hasChanges() const override { return MealChanged; }
    bool saveRecord() override;
    void discardChanges() override;

    void cmdNew_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    void cmdToJournal_Click();
    void cmdAddEntry_Click();
    void cmdUpdateEntry_Click();
    void cmdDeleteEntry_Click();
    void SetRecordsNew();
    void startNewMeal();
    bool Validate();

    QString mealTypeFilter() const;
    void FormatGrid();
    void ClearGrid();
    void SetButtons();
    bool GetMealCode();
    void SetRecordOnGrid();
    bool GetOtherData();
    void openLine(const QString& callerTag, const char* procedure);

    // the totals panel
    void FillNutrientOptions();
    void GetSums();
    void ShowPyramidTotals();
    void ShowNutrientTotal(int index);
    void DrawDial(float ratio);
    void ClearTotals();
    void optNutrients_Click(int index);

    qint32 currentCode() const;

    RecordTableModel* m_lines = nullptr;
    std::array<QVariant, 16> rsSums;
    bool m_saving = false;
};
