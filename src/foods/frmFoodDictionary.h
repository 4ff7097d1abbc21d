#pragma once
// The food dictionary: the foods one at a time with group, picture, calories, the diet's tracked
// nutrients for a portion, and its portions (edited in WGTTEMP via PortionBuffer). Stands on the
// record-editor base. Boxes the user did not type in store nothing, so a shown (rounded) value never
// replaces a stored one. The dialogs it opens are handed what they show; the food chooser moves it
// through MoveToFood.

#include <QList>
#include <array>
#include <optional>

#include "foods/FoodStore.h"
#include "foods/PortionBuffer.h"
#include "platform/RecordEditor.h"
#include "platform/WidgetTypes.h"

class QKeyEvent;

class frmFoodDictionary : public RecordEditor {
    Q_OBJECT
public:
    explicit frmFoodDictionary(QWidget* parent = nullptr);
    ~frmFoodDictionary() override;

    // --- the current food and portion, handed to the dialogs this window opens ---
    RecordCursor* rsDictionary = nullptr;
    qint32 TheNDB_No = 0;
    qint16 TheSeq = 0;
    double TheAmount = 0;
    QString TheMeasure;
    double TheGrams = 0;

    // The all-nutrients window stored these per-100 g values (column -> value) for the current food.
    void AllNutrientsSaved(const QVariantMap& values);
    // Moves to a food chosen elsewhere (the food chooser), asking about unsaved changes first; false
    // when the food is not in the list.
    bool MoveToFood(qint32 ndbNo);

    // --- controls ---
    QWidget* Picture1 = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QGroupBox* freCode = nullptr;
    QGroupBox* freNutrients = nullptr;
    QGroupBox* frePortions = nullptr;
    QLineEdit* txtShrt_Desc = nullptr;
    QComboBox* cmbFdGrp_Cd = nullptr;
    QCheckBox* chkFoodGroup = nullptr;
    QLabel* pctFoodGroups = nullptr;
    PictureView* groupPicture = nullptr;  // draws the group's picture into pctFoodGroups
    QLabel* lblEnergy = nullptr;
    ValidatedField* txtEnergy = nullptr;
    QLabel* lblEnergyUnits = nullptr;
    std::array<QLabel*, 9> lblNutrient{};
    std::array<ValidatedField*, 9> txtNutrient{};
    std::array<QLabel*, 9> lblUnits{};
    QWidget* imgHeader = nullptr;
    QWidget* imgFirstRow = nullptr;
    QLabel* pctCover = nullptr;
    QTableView* dgrWeights = nullptr;
    QPushButton* cmdNewPortion = nullptr;
    QPushButton* cmdUptPortion = nullptr;
    QPushButton* cmdDelPortion = nullptr;
    QPushButton* cmdNewFood = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdPyramid = nullptr;
    QPushButton* cmdMoreNut = nullptr;

    // True when the fixed "100 grams" row is the chosen portion.
    bool On100grams() const { return m_on100grams; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildPortions();

    // loading and browsing
    void Form_Load();
    void Form_Unload();
    bool InitializeRecordSet();
    void LoadFoodGroups();
    void BindControls();
    void chkFoodGroup_Click();
    void cmbFdGrp_Cd_Change();
    void cmbFdGrp_Cd_Click(int index);
    void rsDictionary_MoveComplete();
    bool Adodc1_WillMove();
    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { rsDictionary_MoveComplete(); }
    bool saveRecord() override { return SaveFood(false); }
    void discardChanges() override;
    bool leaveUnchanged() override { return writePendingColumns(); }
    void showCurrentRow();
    void SetNutrientAmounts();
    void NoRecords() override;
    void SetButtons();
    void SetFormNew() override;
    void cmdFind_Click();
    void cmdPyramid_Click();
    void cmdMoreNut_Click();

    // editing
    void cmdNewFood_Click();
    void cmdUpdate_Click();
    bool SaveFood(bool refresh);
    void cmdCancel_Click();
    void cmdDelete_Click();
    void SetRecordsNew();
    void enterEmptyState();
    bool GetTheNDBNo();
    void LockNutrientBoxes();
    void UnlockNutrientBoxes();
    void ShowOriginalFoodMessage();
    QString valueBox_Validate(int position, ValidatedField* box);
    bool storeTypedValues();
    bool writePendingColumns();
    void Picture1_Click();
    QVariantMap rowValues(bool changedOnly) const;

    // portions
    void PrepareTempTable();
    // Binds the grid to the food's portions: its first row current, the fixed row chosen.
    void BindGrid();
    void ClearGrid();
    void FormatWeightGrid();
    void imgFirstRow_Click();
    void dgrWeights_Click();
    bool dgrWeights_KeyDown(const QKeyEvent* event);
    void pctCover_Click();
    void placeMarker();
    void placeRing();
    bool GetInfo();
    void cmdNewPortion_Click();
    void cmdUptPortion_Click();
    void cmdDelPortion_Click();
    void showPortionDialog(const QString& mode);
    // The grid row chosen (whose values the boxes show), or -1 with the fixed row chosen or no rows.
    int chosenRow() const;
    double chosenRowGrams() const;
    void dgrWeights_MouseMove(const QPoint& position);

    // The tracked nutrient codes the window was loaded with (the labels and columns stay those of
    // the diet current at loading, whatever happens to the shared state meanwhile).
    QStringList m_tracked;
    QString FoodFilter;  // the group the list is restricted to ("" for all)
    QList<FoodStore::FoodGroup> m_groups;
    // The group whose picture shows (a null code: none), so that moving among the foods of one group
    // reads its picture once; none until a picture was read.
    std::optional<QString> m_pictureGroup;
    PortionBuffer m_buffer;
    RecordCursor* rsWeights = nullptr;
    RecordTableModel* m_weightsModel = nullptr;
    QString FocusBox;
    QString LastBox;
    int LastBoxIndex = 0;
    int NewFoodFlag = 0;
    bool m_on100grams = true;
    // The grid row chosen while m_on100grams is false: the grid's current row moves with the keys alone.
    int m_chosenRow = 0;
    // The keys are on the fixed row (above the grid's first row), not on the grid's current row.
    bool m_keysOnFixedRow = true;
    bool m_loaded = false;           // the food list opened
    bool m_writesRefused = false;    // the last Save met a file that takes no write
    bool m_portionsLacking = false;  // the file lacks the portions' table: said once, as the window opened
    bool m_inWillMove = false;
    // A value box holds text the user typed that is not yet stored in the row.
    std::array<bool, 10> m_typed{};
    QLabel* m_fixedArrow = nullptr;
    QLabel* m_gridArrow = nullptr;
};
