/*
 * Edits recipes, with a parent cursor over the recipes (name, group, instructions) and a child
 * cursor over the ingredient lines of the one shown. The child cursor reads those lines from a
 * temporary buffer that Form_Load creates and Form_Unload drops. setRecords hands both cursors to
 * the LinedRecordEditor base, along with the callbacks to insert, delete and validate a recipe.
 * Moving onto a recipe binds its fields, reloads its lines into the buffer and rebuilds the grid.
 * Field edits are copied into the parent cursor, except while ignoreInput is set during loading.
 * Lines are added, changed or deleted through frmAddUptDelToREC, after which the grid is rebuilt.
 * Save writes the fields through Recipes::saveRecipe. The window can also show the recipe's
 * nutrients or add the recipe to the food dictionary.
 */
#include "recipes/frmRecipes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include "app/FoodHandOver.h"
#include "app/GlobalVariables.h"
#include "foods/FoodStore.h"
#include "foodsearch/frmFindFoods.h"
#include "platform/AppError.h"
#include "platform/LongText.h"
#include "platform/ModalSeam.h"
#include "platform/NavigatorBar.h"
#include "platform/Numbers.h"
#include "platform/RecordCursor.h"
#include "platform/StoredTextBox.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"
#include "recipes/RecipeFood.h"
#include "recipes/RecipeStore.h"
#include "recipes/frmAddUptDelToREC.h"
#include "recipes/frmRecNutrients.h"

namespace {
const QString kForm = QStringLiteral("frmRecipes");
const QString kCode = QStringLiteral("RecipeCode");
const QString kName = QStringLiteral("RecipeName");
const QString kGroup = QStringLiteral("FoodGroup");
const QString kInstructions = QStringLiteral("GeneralInstructions");
// The question the base asks before a changed recipe is left.
const QString kLeaveQuestion = QStringLiteral("Do you want to save chages to this recipe?,2");

// The grid's columns after a rebuild and on an empty grid; the first three and the last are hidden.
const QStringList kShown = {
    QStringLiteral("RecipeCode"), QStringLiteral("BasicFoodCode"), QStringLiteral("WeightSeq"),
    QStringLiteral("Name"),       QStringLiteral("Measure"),       QStringLiteral("Amount"),
    QStringLiteral("Grams"),      QStringLiteral("Calories"),      QStringLiteral("Instructions")};
// Uses the same positions as kShown, so the hidden columns and the formatters at 5, 6 and 7 apply
// to an empty grid too.
const QStringList kEmptyShape = {
    QStringLiteral("RecipeCode"), QStringLiteral("BasicFoodCode"), QStringLiteral("Unit_Seq_No"),
    QStringLiteral("Food"),       QStringLiteral("Portion"),       QStringLiteral("Amount"),
    QStringLiteral("Grams"),      QStringLiteral("Calories"),      QStringLiteral("Instructions")};
// Divided by 15 for pixels: e.g. 2840 / 15 = 189 for the name column.
const int kWidths[] = {2840, 1060, 860, 800, 870};  // twips, columns 3 to 7

QString amountText(const QVariant& v)
{
    // A null or invalid value shows as blank; otherwise two decimals, e.g. 1.5 shows as "1.50".
    return v.isNull() || !v.isValid() ? QString() : Numbers::format(v.toDouble(), QStringLiteral("####0.00"));
}

QString tenthsText(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : Numbers::format(v.toDouble(), QStringLiteral("####.0"));
}
}  // namespace

frmRecipes::frmRecipes(QWidget* parent) : LinedRecordEditor(kForm, parent)
{
    // Closing destroys the window, and closeEvent drops the buffer first.
    setAttribute(Qt::WA_DeleteOnClose);
    rsRecipeParent = new RecordCursor(this);
    rsRecipeParent->setObjectName(QStringLiteral("rsRecipeParent"));
    rsRecipeChild = new RecordCursor(this);
    rsRecipeChild->setObjectName(QStringLiteral("rsRecipeChild"));
    // The table takes no recipe without a name and a group: a new recipe is checked before its first
    // line stores it.
    setRecords({rsRecipeParent, rsRecipeChild, kCode, kName, &Recipes::deleteRecipe,
                [this] { return Recipes::insertRecipe(shownFields()); }, [this] { return Validate(); }, &TheRecipeCode,
                QStringLiteral("GetRecipeCode")});
    buildControls();
    setCancelButton(cmdCancel);
    setFirstBox(txtShrt_Desc);
    setBrowseControls({cmdNewFood, cmdDelete, cmdFoodDictionary, cmdNutrients, cmdFind, Adodc1});
    setRecordControls({cmdNewFood, cmdDelete, cmdFind});
    setEditControls({cmdUpdate, cmdNewIngredient});
    setLeaveQuestion(kLeaveQuestion);
    // The food chooser hands a food picked for a recipe to the ingredient dialog.
    FoodHandOver::registerReceiver(QStringLiteral("AddRecipes"), this, [this](qint32 foodCode, const QString& name) {
        showLineDialog({EntryMode::Add, FoodLine{0, foodCode, name, {}, {}, {}, {}}});
    });
    // Each move of the child cursor refreshes the read-only line instructions box.
    connect(rsRecipeChild, &RecordCursor::moveComplete, this, &frmRecipes::showLineInstructions);
    Form_Load();
}

void frmRecipes::buildControls()
{
    resize(760, 560);
    auto* outer = new QVBoxLayout(this);

    auto* details = new QGroupBox(QStringLiteral("Recipe details"), this);
    details->setObjectName(QStringLiteral("freDetails"));
    auto* detailsLayout = new QGridLayout(details);
    detailsLayout->addWidget(new QLabel(QStringLiteral("Name"), details), 0, 0);
    txtShrt_Desc = new QLineEdit(details);
    txtShrt_Desc->setObjectName(QStringLiteral("txtShrt_Desc"));
    detailsLayout->addWidget(txtShrt_Desc, 0, 1);
    detailsLayout->addWidget(new QLabel(QStringLiteral("Group"), details), 0, 2);
    cmbFdGrp_Cd = new QComboBox(details);
    cmbFdGrp_Cd->setObjectName(QStringLiteral("cmbFdGrp_Cd"));
    cmbFdGrp_Cd->setMinimumWidth(220);
    // The filter and mouse tracking let eventFilter show the whole group name as a tooltip, since
    // the list may show only a name's beginning.
    cmbFdGrp_Cd->installEventFilter(this);
    cmbFdGrp_Cd->setMouseTracking(true);
    detailsLayout->addWidget(cmbFdGrp_Cd, 0, 3);
    detailsLayout->addWidget(new QLabel(QStringLiteral("Recipe Instructions"), details), 1, 0, 1, 4);
    txtInstructions = new StoredTextBox(details);
    txtInstructions->setObjectName(QStringLiteral("txtInstructions"));
    txtInstructions->setTabChangesFocus(true);
    txtInstructions->setMaximumHeight(80);
    detailsLayout->addWidget(txtInstructions, 2, 0, 1, 4);
    outer->addWidget(details);

    frePortions = new QGroupBox(QStringLiteral("Ingredients"), this);
    frePortions->setObjectName(QStringLiteral("frePortions"));
    auto* linesLayout = new QGridLayout(frePortions);
    auto* lineButtons = new QVBoxLayout;
    auto makeLineButton = [this, lineButtons](const QString& name, const QString& caption, const QString& tip) {
        auto* button = new QPushButton(caption, frePortions);
        button->setObjectName(name);
        button->setToolTip(tip);
        lineButtons->addWidget(button);
        return button;
    };
    cmdNewIngredient = makeLineButton(QStringLiteral("cmdNewIngredient"), QStringLiteral("&Add"),
                                      QStringLiteral("Adds New ingredient row for this recipe, using Update Area"));
    cmdUptPortion = makeLineButton(QStringLiteral("cmdUptPortion"), QStringLiteral("&Change"),
                                   QStringLiteral("Updates info of chosen ingredient row from Update Area"));
    cmdDelPortion = makeLineButton(QStringLiteral("cmdDelPortion"), QStringLiteral("&Delete"),
                                   QStringLiteral("Deletes ingredient of chosen row"));
    lineButtons->addStretch(1);
    linesLayout->addLayout(lineButtons, 1, 0, 2, 1);

    dgrWeights = new QTableView(frePortions);
    dgrWeights->setObjectName(QStringLiteral("dgrWeights"));
    dgrWeights->setAccessibleName(QStringLiteral("To Edit/Add use buttons on left"));
    auto* gridCaption = new QLabel(QStringLiteral("To Edit/Add use buttons on left"), frePortions);
    gridCaption->setObjectName(QStringLiteral("lblGridCaption"));
    linesLayout->addWidget(gridCaption, 0, 1);
    dgrWeights->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgrWeights->setSelectionMode(QAbstractItemView::SingleSelection);
    dgrWeights->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgrWeights->verticalHeader()->hide();
    dgrWeights->verticalHeader()->setDefaultSectionSize(20);
    dgrWeights->setMinimumHeight(220);
    m_lines = new RecordTableModel(rsRecipeChild, this);
    // The grid has its columns from the start, before any recipe is loaded.
    rsRecipeChild->setRows(kEmptyShape, {});
    m_lines->setColumns(kEmptyShape);
    // Column 5 (Amount) shows two decimals, columns 6 and 7 (Grams, Calories) one.
    m_lines->setFormatter(5, amountText);
    m_lines->setFormatter(6, tenthsText);
    m_lines->setFormatter(7, tenthsText);
    dgrWeights->setModel(m_lines);
    followCursor(dgrWeights, rsRecipeChild);
    dgrWeights->viewport()->setMouseTracking(true);
    // Hovering over the grid sets a tooltip showing the cell under the pointer (see eventFilter).
    dgrWeights->viewport()->installEventFilter(this);
    linesLayout->addWidget(dgrWeights, 1, 1);
    txtInstructionsIng = new QLineEdit(frePortions);
    txtInstructionsIng->setObjectName(QStringLiteral("txtInstructionsIng"));
    txtInstructionsIng->setReadOnly(true);
    linesLayout->addWidget(txtInstructionsIng, 2, 1);
    auto* totals = new QHBoxLayout;
    auto* label6 = new QLabel(QStringLiteral("Totals :"), frePortions);
    label6->setObjectName(QStringLiteral("Label6"));
    totals->addStretch(1);
    totals->addWidget(label6);
    lblGramTot = new QLabel(frePortions);
    lblGramTot->setObjectName(QStringLiteral("lblGramTot"));
    lblGramTot->setMinimumWidth(800 / 15);
    lblGramTot->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addWidget(lblGramTot);
    lblCalTotal = new QLabel(frePortions);
    lblCalTotal->setObjectName(QStringLiteral("lblCalTotal"));
    lblCalTotal->setMinimumWidth(870 / 15);
    lblCalTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totals->addWidget(lblCalTotal);
    linesLayout->addLayout(totals, 3, 1);
    outer->addWidget(frePortions, 1);

    Adodc1 = NavigatorBar::inLayout(QStringLiteral("Adodc1"), this);
    Adodc1->setCaptionPrefix(QStringLiteral("Recipe Record: "));
    outer->addWidget(Adodc1);

    auto* buttons = new QHBoxLayout;
    auto makeButton = [this, buttons](const QString& name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        buttons->addWidget(button);
        return button;
    };
    cmdNewFood = makeButton(QStringLiteral("cmdNewFood"), QStringLiteral("&New"));
    cmdUpdate = makeButton(QStringLiteral("cmdUpdate"), QStringLiteral("&Save"));
    cmdDelete = makeButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdFind = makeButton(QStringLiteral("cmdFind"), QStringLiteral("&Find"));
    cmdFind->setToolTip(QStringLiteral("Press here to find an existing recipe."));
    cmdNutrients = makeButton(QStringLiteral("cmdNutrients"), QStringLiteral("&Nutrients"));
    cmdFoodDictionary = makeButton(QStringLiteral("cmdFoodDictionary"), QStringLiteral("&Add to foods"));
    cmdCancel = makeButton(QStringLiteral("cmdCancel"), ExitCaption);
    outer->addLayout(buttons);

    connect(txtShrt_Desc, &QLineEdit::textEdited, this, [this] {
        // textEdited fires only on typing, so a name set by code is not copied into the cursor.
        if (!ignoreInput && rsRecipeParent->onRow())
            rsRecipeParent->setValue(kName, WindowParts::storedText(txtShrt_Desc));
    });
    // currentIndexChanged fires on changes made by code as well, so ignoreInput is what keeps
    // loading from marking the recipe changed.
    connect(cmbFdGrp_Cd, &QComboBox::currentIndexChanged, this, [this] {
        if (!ignoreInput && rsRecipeParent->onRow()) rsRecipeParent->setValue(kGroup, cmbFdGrp_Cd->currentData());
    });
    // The fields edited here are what WriteFieldEdits later finds among the cursor's changed
    // columns.
    connect(txtInstructions, &QPlainTextEdit::textChanged, this, [this] {
        if (!ignoreInput && rsRecipeParent->onRow())
            rsRecipeParent->setValue(kInstructions, WindowParts::storedText(txtInstructions));
    });
    connect(cmdNewFood, &QPushButton::clicked, this, &frmRecipes::cmdNewFood_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmRecipes::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmRecipes::cmdDelete_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmRecipes::cmdFind_Click);
    connect(cmdNutrients, &QPushButton::clicked, this, &frmRecipes::cmdNutrients_Click);
    connect(cmdFoodDictionary, &QPushButton::clicked, this, &frmRecipes::cmdFoodDictionary_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRecipes::cmdCancel_Click);
    connect(cmdNewIngredient, &QPushButton::clicked, this, &frmRecipes::cmdNewIngredient_Click);
    connect(cmdUptPortion, &QPushButton::clicked, this, &frmRecipes::cmdUptPortion_Click);
    connect(cmdDelPortion, &QPushButton::clicked, this, &frmRecipes::cmdDelPortion_Click);
}

// ------------------------------------------------------------------------------------------------
// Loading and moving

void frmRecipes::Form_Load()
{
    trap("Form_Load", [&](ErrorScope& s) {
        s.step(10);
        setWindowTitle(QStringLiteral("Recipes: ") + G().gDietName);
        s.step(20);
        // The buffer must exist before the first recipe is shown.
        Recipes::CreateTempTable();
        s.step(30);
        InitializeRecordSet();
        s.step(40);
        LoadFoodGroups();
        s.step(50);
        // With no recipes stored, the window opens on an unsaved new recipe: its placeholder name
        // is shown, the grid is disabled and both totals read 0.
        if (rsRecipeParent->count() == 0) {
            rsRecipeParent->addNew();
            SetRecordsNew();
            SetFormNew();
            dgrWeights->setEnabled(false);
            setRegularCaption();
            NoRecords();
            ClearGrid();
            ClearTotals();
        } else {
            RecordsExist();
        }
        s.step(60);
        // Runs in both cases so the boxes show the current row or the new recipe's placeholder.
        BindControls();
        s.step(70);
        // Only from here on is the leave question asked before moves.
        attachCursor(rsRecipeParent, Adodc1);
        // The first recipe is loaded through the same path as any later move.
        if (rsRecipeParent->count() > 0)
            rsRecipeParent_MoveComplete();
        else
            enterFirstBox();  // the new recipe's name, its proposed text chosen
    });
}

void frmRecipes::InitializeRecordSet()
{
    trap("InitializeRecordSet", [&] { Recipes::loadRecipes(*rsRecipeParent); });
}

void frmRecipes::LoadFoodGroups()
{
    trap("LoadFoodGroups", [&] {
        // Clearing and refilling the list would otherwise copy a group into the cursor.
        QScopedValueRollback<bool> guard(ignoreInput, true);
        cmbFdGrp_Cd->clear();
        // A name another tool wrote may be far longer than the box shows: it gets the beginning.
        for (const FoodStore::FoodGroup& group : FoodStore::foodGroups())
            cmbFdGrp_Cd->addItem(LongText::line(group.description), group.code);
        // No group is chosen until BindControls selects the current recipe's group.
        cmbFdGrp_Cd->setCurrentIndex(-1);
    });
}

void frmRecipes::BindControls()
{
    // The boxes are filled from the cursor, not copied back into it.
    QScopedValueRollback<bool> guard(ignoreInput, true);
    const bool onRow = rsRecipeParent->onRow();
    WindowParts::showStoredText(txtShrt_Desc, onRow ? rsRecipeParent->value(kName).toString() : QString());
    // A group code not in the list gives -1, an empty box, which Validate then rejects.
    const int group = onRow ? cmbFdGrp_Cd->findData(rsRecipeParent->value(kGroup).toString()) : -1;
    cmbFdGrp_Cd->setCurrentIndex(group);
    // Instructions nobody changed are stored again as they were, line ends and all.
    WindowParts::showStoredText(txtInstructions, onRow ? rsRecipeParent->value(kInstructions).toString() : QString());
}

void frmRecipes::rsRecipeParent_MoveComplete()
{
    trap("rsRecipeParent_MoveComplete", [&](ErrorScope& s) {
        s.step(10);
        BindControls();
        s.step(20);
        const qint32 code = currentCode();
        // With a code of 0 neither the buffer nor the grid is touched.
        if (code == 0) return;
        // Moving onto a recipe always reloads its stored lines; a failed load is reported and
        // blocks the recipe's Save (the buffer refuses to write back).
        trap("PrepareTempTable", [&] { Recipes::PrepareTempTable(code); });
        s.step(30);
        BindGrid();
    });
}

bool frmRecipes::Adodc1_WillMove()
{
    // During a store, or with no current row, moves are let through without questions.
    if (isStoring() || !rsRecipeParent->onRow()) return true;
    bool allowed = false;
    trap("Adodc1_WillMove", [&](ErrorScope& s) {
        s.step(10);
        if (changed()) {
            // OK saves what the window shows, the fields the user typed included; a refused or
            // failed save keeps the recipe on screen. Cancel drops the line and field changes.
            if (!leaveRecord()) return;
        } else if (rsRecipeParent->isEditing() && !rsRecipeParent->isAdding()) {
            s.step(20);
            if (!WriteFieldEdits()) return;
        }
        s.step(30);
        // The normal state is restored when the Delete button is disabled, as after starting a new
        // recipe.
        if (!cmdDelete->isEnabled()) RecordsExist();
        // Reached only when nothing above returned or threw, so any failure refuses the move.
        allowed = true;
    });
    return allowed;
}

bool frmRecipes::WriteFieldEdits()
{
    // An edit with no changed column is just closed, and the move allowed.
    if (rsRecipeParent->changedColumns().isEmpty()) {
        rsRecipeParent->cancelEdit();
        return true;
    }
    // Edits of the name, group or instructions alone are written as the recipe is left; a name or
    // group the table cannot take keeps the user on the recipe with the check's message.
    if (!Validate()) return false;
    Recipes::updateRecipe(currentCode(),
                          {rsRecipeParent->value(kName).toString(), rsRecipeParent->value(kGroup).toString(),
                           rsRecipeParent->value(kInstructions).toString()});
    // Committed only after the table write, so the cursor matches what is stored.
    rsRecipeParent->commitEdit();
    return true;
}

void frmRecipes::discardChanges()
{
    setChanged(false);
    // A stored recipe's open edit is cancelled here; an unsaved new recipe is left as it is.
    if (rsRecipeParent->isEditing() && !rsRecipeParent->isAdding()) rsRecipeParent->cancelEdit();
}

void frmRecipes::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    // Closing is never refused here.
    event->accept();
}

void frmRecipes::Form_Unload()
{
    // Unsaved lines go with the buffer; nothing is asked.
    try {
        detachCursor();
        // Failures here are swallowed, so closing the window never stops on them.
        Recipes::DropTempTable();
    } catch (const std::exception&) {
    }
}

// ------------------------------------------------------------------------------------------------
// Commands

void frmRecipes::SetRecordsNew()
{
    try {
        // Shown through BindControls, then selected by enterFirstBox so typing replaces it.
        rsRecipeParent->setValue(kName, QStringLiteral("Enter new recipe..."));
        BindControls();
    } catch (const std::exception& e) {
        Modal::tellFailure(e);
    }
}

void frmRecipes::startNewRecipe()
{
    // When no new row can be added, nothing on screen changes.
    if (!rsRecipeParent->addNew()) return;
    // The lines of a recipe whose load failed are gone from the buffer; a new recipe has none.
    if (!Recipes::buffer().loaded()) Recipes::DeleteFromTempTable();
    SetFormNew();
    SetRecordsNew();
    ClearGrid();
    ClearTotals();
    SetButtons();
    setNewCaption();
    enterFirstBox();
}

void frmRecipes::cmdNewFood_Click()
{
    trap("cmdNewFood_Click", [&] { startNewRecipe(); });
}

void frmRecipes::cmdUpdate_Click()
{
    // The field with focus must pass its own check before saving.
    if (!focusedFieldAccepts()) return;
    saveRecord();
}

bool frmRecipes::saveRecord()
{
    // The shown fields are read once, after validation, and are both stored and written back into
    // the cursor.
    if (!recordsRead("cmdUpdate_Click") || !Validate()) return false;
    const Recipes::RecipeFields fields = shownFields();
    return storeRecord(
        [&] {
            // saveRecipe answers the recipe's code, which the cursor takes together with the
            // stored fields; commitEdit then ends the edit.
            const qint32 code = Recipes::saveRecipe(currentCode(), fields);
            {
                QScopedValueRollback<bool> guard(ignoreInput, true);
                rsRecipeParent->setValue(kCode, code);
                rsRecipeParent->setValue(kName, fields.name);
                rsRecipeParent->setValue(kGroup, fields.group);
                rsRecipeParent->setValue(kInstructions, fields.instructions);
            }
            rsRecipeParent->commitEdit();
        },
        [this] { Validate(); });
}

bool frmRecipes::Validate()
{
    // The name test uses the raw box text; the group test uses the group's shown text, so a group
    // index of -1 gives an empty text and fails.
    if (txtShrt_Desc->text().isEmpty()) {
        showMessage(QStringLiteral("Please provide a name for the recipe!,1"));
        return false;
    }
    if (cmbFdGrp_Cd->currentText().isEmpty()) {
        showMessage(QStringLiteral("Please provide a food group!,1"));
        return false;
    }
    return true;
}

void frmRecipes::cmdCancel_Click()
{
    // Leaving an unsaved new recipe returns to the last stored recipe in the regular state.
    cancelNewRecord([&] {
        rsRecipeParent->moveLast();
        RecordsExist();
        SetFormRegular();
    });
}

void frmRecipes::cmdDelete_Click()
{
    deleteAsked(QStringLiteral("Are you sure you want delete this recipe? "), [&] {
        // The deleted recipe's lines are removed from the buffer before the new recipe starts.
        Recipes::DeleteFromTempTable();
        startNewRecipe();
        setRegularCaption();
        ClearGrid();
        ClearTotals();
    });
}

void frmRecipes::cmdFind_Click() { findRecord(QStringLiteral("Recipes")); }

void frmRecipes::cmdNutrients_Click()
{
    trap("cmdNutrients_Click", [&] {
        // TheRecipeCode is only used once GetCode has succeeded.
        if (!GetCode()) return;
        frmRecNutrients::Open(TheRecipeCode, WindowParts::storedText(txtShrt_Desc));
    });
}

// ------------------------------------------------------------------------------------------------
// States

// A new recipe has no line to change yet.
void frmRecipes::SetFormNew()
{
    RecordEditor::SetFormNew();
    cmdDelPortion->setEnabled(false);
    cmdUptPortion->setEnabled(false);
    txtInstructionsIng->clear();
}

void frmRecipes::NoRecords()
{
    // Without recipes there is no line to change or delete.
    RecordEditor::NoRecords();
    cmdDelPortion->setEnabled(false);
    cmdUptPortion->setEnabled(false);
}

// ------------------------------------------------------------------------------------------------
// The buffer and the grid

void frmRecipes::BindGrid()
{
    trap("BindGrid", [&](ErrorScope& s) {
        s.step(10);
        const QList<QVariantList> rows = Recipes::gridRows(currentCode());
        s.step(20);
        // The buffer's own column names hold the data; kShown names the grid's header.
        rsRecipeChild->setRows(Recipes::gridColumns(), rows);
        m_lines->setColumns(kShown);
        s.step(30);
        FormatWeightGrid();
        SetButtons();
        s.step(40);
        // A recipe without lines shows a disabled grid and zero totals.
        if (rows.isEmpty()) {
            dgrWeights->setEnabled(false);
            ClearTotals();
        } else {
            // A new recipe leaves the new-recipe state as soon as it has a line.
            SetFormRegular();
            dgrWeights->setEnabled(true);
            ShowTotals();
        }
    });
}

void frmRecipes::FormatWeightGrid()
{
    // Hides code, food code, weight sequence and instructions; the instructions show in their own
    // box instead.
    for (int c : {0, 1, 2, 8}) dgrWeights->setColumnHidden(c, true);
    // Columns 3 to 7 in pixels: 189, 70, 57, 53 and 58.
    for (int i = 0; i < 5; ++i) dgrWeights->setColumnWidth(3 + i, kWidths[i] / 15);
    // The ingredients' names take the room the other columns leave.
    WindowParts::fitNameColumn(dgrWeights, 3, kWidths[0] / 15);
}

void frmRecipes::ClearGrid()
{
    trap("ClearGrid", [&] {
        rsRecipeChild->setRows(kEmptyShape, {});
        m_lines->setColumns(kEmptyShape);
        FormatWeightGrid();
    });
}

void frmRecipes::SetButtons()
{
    // Change and Delete are enabled only while the recipe has lines.
    const bool lines = rsRecipeChild->count() > 0;
    cmdUptPortion->setEnabled(lines);
    cmdDelPortion->setEnabled(lines);
}

void frmRecipes::ShowTotals()
{
    const Recipes::Totals totals = Recipes::totals(currentCode());
    lblGramTot->setText(Numbers::format(totals.grams, QStringLiteral("#,###0.0")));
    lblCalTotal->setText(Numbers::format(totals.calories, QStringLiteral("#,##0.0")));
}

void frmRecipes::ClearTotals()
{
    lblGramTot->setText(Numbers::format(0, QStringLiteral("#,###0.00")));
    lblCalTotal->setText(Numbers::format(0, QStringLiteral("#,##0.00")));
}

void frmRecipes::showLineInstructions()
{
    // A column missing from the current shape gives -1, and the box is then cleared.
    const int column = rsRecipeChild->columnIndex(QStringLiteral("Instructions"));
    WindowParts::showStoredText(txtInstructionsIng, rsRecipeChild->onRow() && column >= 0
                                                        ? LongText::readable(rsRecipeChild->value(column).toString())
                                                        : QString());
}

Recipes::RecipeFields frmRecipes::shownFields() const
{
    return {WindowParts::storedText(txtShrt_Desc), cmbFdGrp_Cd->currentData().toString(),
            WindowParts::storedText(txtInstructions)};
}

FoodLine frmRecipes::GetOtherData() const
{
    // No current line, or an empty grid whose shape has no LineId, raises error 3021;
    // openLineDialog reports it and opens no dialog.
    if (!rsRecipeChild->onRow() || rsRecipeChild->columnIndex(QStringLiteral("LineId")) < 0)
        throw AppError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    // The amount as the grid shows it, two decimals.
    const double amount = Numbers::parse(amountText(rsRecipeChild->value(QStringLiteral("Amount")))).value_or(0.0);
    return {Values::int32(rsRecipeChild->value(QStringLiteral("LineId"))),
            Values::int32(rsRecipeChild->value(QStringLiteral("BasicFoodCode"))),
            rsRecipeChild->value(QStringLiteral("Name")).toString(),
            QLocale().toString(amount, 'g', 15),
            rsRecipeChild->value(QStringLiteral("Measure")).toString(),
            {},
            rsRecipeChild->value(QStringLiteral("Instructions")).toString()};
}

void frmRecipes::cmdNewIngredient_Click()
{
    // The food picked in frmFindFoods arrives through the "AddRecipes" receiver set up in the
    // constructor.
    addLine("cmdNewIngredient_Click", [] { frmFindFoods::Find(QStringLiteral("AddRecipes")); });
}

void frmRecipes::openLineDialog(EntryMode mode)
{
    FoodLine line;
    // A failed read is reported and no dialog opens.
    if (!trap("GetOtherData", [&] { line = GetOtherData(); })) return;
    showLineDialog({mode, line});
}

void frmRecipes::showLineDialog(const EntryRequest<FoodLine>& request)
{
    // The dialog works on the line with TheRecipeCode, and BindGrid rebuilds the grid from the
    // buffer.
    takeEntryAnswer(this, frmAddUptDelToREC::Open(request, TheRecipeCode), [this] { BindGrid(); });
}

void frmRecipes::cmdUptPortion_Click() { openLine(EntryMode::Update, "cmdUptPortion_Click"); }

void frmRecipes::cmdDelPortion_Click() { openLine(EntryMode::Delete, "cmdDelPortion_Click"); }

bool frmRecipes::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbFdGrp_Cd && event->type() == QEvent::MouseMove)
        cmbFdGrp_Cd->setToolTip(cmbFdGrp_Cd->currentText());
    if (dgrWeights && watched == dgrWeights->viewport() && event->type() == QEvent::MouseMove) {
        trap("dgrWeights_MouseMove", [&] {
            // With no lines the tooltip is cleared.
            if (rsRecipeChild->count() == 0) {
                dgrWeights->setToolTip(QString());
                return;
            }
            const QModelIndex index = dgrWeights->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // Column 0 is skipped; the tooltip shows the cell's formatted text.
            if (index.isValid() && index.row() >= 0 && index.column() > 0)
                dgrWeights->setToolTip(m_lines->data(index, Qt::DisplayRole).toString());
        });
    }
    // Every event still reaches the base class.
    return RecordEditor::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------------------------
// Recipe to food

bool frmRecipes::InFoodDictionary(const QString& name)
{
    bool found = false;
    // A failed lookup counts as not found, so the ordinary question is asked.
    trap("InFoodDictionary", [&] { found = Recipes::InFoodDictionary(name); });
    return found;
}

void frmRecipes::cmdFoodDictionary_Click()
{
    trap("cmdFoodDictionary_Click", [&](ErrorScope& s) {
        s.step(10);
        // A failure from loading the recipes is raised here, so trap reports it and nothing is
        // added.
        rsRecipeParent->throwLoadFailure();
        if (!rsRecipeParent->onRow() || !Validate()) return;
        // The name and group come from the cursor, which the boxes' edits keep current.
        const QString name = rsRecipeParent->value(kName).toString();
        const QString group = rsRecipeParent->value(kGroup).toString();
        s.step(20);
        // A food already using the name does not stop the addition; the user is asked whether to
        // proceed.
        const QString question =
            InFoodDictionary(name)
                ? QStringLiteral("A food with the name ") + LongText::readable(name) +
                      QStringLiteral(" already exists in the food dictionary, would you like to proceed?,2")
                : QStringLiteral("Are you sure you want add this Recipe to the Food Dictionary? ") +
                      LongText::readable(name) + QStringLiteral(",2");
        if (!showMessage(question)) return;
        s.step(30);
        if (!GetCode()) return;
        Recipes::Composition nutrients;
        bool composed = false;
        // composed turns true only if compose returned, so a failure stops here after trap has
        // reported it.
        trap("CalculateNutrients", [&] {
            nutrients = Recipes::compose(Recipes::ValuedSet::Nutrients, TheRecipeCode);
            composed = true;
        });
        if (!composed) return;
        // Too large a value is checked before the zero weight, and the servings are composed only
        // after both checks pass.
        if (nutrients.tooLarge) {
            showMessage(QStringLiteral("Entry is too large.,1"));
            return;
        }
        // With a total weight of 0, per-100 g values cannot be derived, so nothing is added.
        if (nutrients.weightless()) {
            showMessage(
                QStringLiteral("The ingredients of this recipe weigh 0 grams in all, so it cannot be added to "
                               "the Food Dictionary.,1"));
            return;
        }
        Recipes::Composition servings;
        composed = false;
        trap("AddToFoodPyramid", [&] {
            servings = Recipes::compose(Recipes::ValuedSet::Servings, TheRecipeCode);
            composed = true;
        });
        if (!composed) return;
        if (servings.tooLarge) {
            showMessage(QStringLiteral("Entry is too large.,1"));
            return;
        }
        s.step(40);
        try {
            Recipes::addToFoods(group, name, nutrients.per100, servings.per100);
        } catch (const std::exception& e) {
            // Neither the food nor its servings were written.
            Validate();
            Modal::tellFailure(e);
            return;
        }
        s.step(50);
        showMessage(QStringLiteral("Recipe Succesfully added to Food Dictionary!,1"));
    });
}
