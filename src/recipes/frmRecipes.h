#pragma once
// The recipe editor: one recipe at a time, its ingredient lines in a grid over the buffer RECTEMP
// (edited by frmAddUptDelToREC), on the lined-record base. The first Add on a new recipe stores its
// row so that its lines carry its code; Cancel removes that row again. Edits of the name, group or
// instructions alone are written on leaving without asking.

#include "editing/EntryDialog.h"
#include "editing/LinedRecordEditor.h"
#include "platform/WidgetTypes.h"
#include "recipes/RecipeStore.h"

class frmRecipes : public LinedRecordEditor {
    Q_OBJECT
public:
    explicit frmRecipes(QWidget* parent = nullptr);

    // The recipe the ingredient dialog and the nutrients window work on.
    qint32 TheRecipeCode = 0;
    // Rebuilds the grid, the line buttons and the totals from the buffer.
    void BindGrid();
    // The name and group check; shows its message and answers false when one is missing.
    bool Validate();

    RecordCursor* rsRecipeParent = nullptr;
    RecordCursor* rsRecipeChild = nullptr;

    // --- controls ---
    QLineEdit* txtShrt_Desc = nullptr;
    QComboBox* cmbFdGrp_Cd = nullptr;
    StoredTextBox* txtInstructions = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QPushButton* cmdNewFood = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdNutrients = nullptr;
    QPushButton* cmdFoodDictionary = nullptr;
    QPushButton* cmdCancel = nullptr;
    QGroupBox* frePortions = nullptr;
    QTableView* dgrWeights = nullptr;
    QLineEdit* txtInstructionsIng = nullptr;
    QPushButton* cmdNewIngredient = nullptr;
    QPushButton* cmdUptPortion = nullptr;
    QPushButton* cmdDelPortion = nullptr;
    QLabel* lblGramTot = nullptr;
    QLabel* lblCalTotal = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void SetFormNew() override;
    void NoRecords() override;

private:
    void buildControls();
    void Form_Load();
    void Form_Unload();
    void InitializeRecordSet();
    void LoadFoodGroups();
    void BindControls();
    void rsRecipeParent_MoveComplete();
    bool Adodc1_WillMove();
    bool WriteFieldEdits();

    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { rsRecipeParent_MoveComplete(); }
    bool saveRecord() override;
    void discardChanges() override;

    void cmdNewFood_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    void cmdNutrients_Click();
    void cmdFoodDictionary_Click();
    void SetRecordsNew();
    void startNewRecipe();

    // the buffer and the grid
    void FormatWeightGrid();
    void ClearGrid();
    void SetButtons();
    void ShowTotals();
    void ClearTotals();
    // The name, group and instructions the window shows.
    Recipes::RecipeFields shownFields() const;
    // The grid's chosen line, for the ingredient dialog's change and delete modes.
    FoodLine GetOtherData() const;
    void showLineInstructions();
    void cmdNewIngredient_Click();
    void cmdUptPortion_Click();
    void cmdDelPortion_Click();
    void openLineDialog(EntryMode mode) override;
    // A written line marks the recipe changed; the grid is rebuilt unless the dialog was cancelled.
    void showLineDialog(const EntryRequest<FoodLine>& request);

    // recipe to food
    bool InFoodDictionary(const QString& name);

    RecordTableModel* m_lines = nullptr;
};
