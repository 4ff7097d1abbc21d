#pragma once
// The food chooser: lists the foods whose name begins with a typed pattern, in one group or all,
// optionally narrowed by the advanced nutrient filter, ordered by name or by how often each food was
// picked. A pick is handed to the window that opened the chooser, found by its caller tag
// (FoodHandOver); Exit hands nothing over.
//
// The window is deleted when it closes. The ten advanced-filter strings outlive it on purpose: a
// later opening in the same run applies (and the advanced window restores) the filter last built.
// Every handler traps its own errors and reports them; the window stays open.

// The controls are public for the openers and the tests, so their classes come whole.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <memory>

#include "foodsearch/AdvancedFilter.h"
#include "platform/AppError.h"
#include "platform/WidgetTypes.h"

namespace FoodQuery {
class FoodCatalog;
}

class frmFindFoods : public QDialog {
    Q_OBJECT
public:
    explicit frmFindFoods(QWidget* parent = nullptr);
    ~frmFindFoods() override;

    // Shows the chooser modally for the tag. Returns once the chooser has closed and whatever the
    // tag's receiver did with the pick (an entry dialog, say) has finished.
    static void Find(const QString& callerTag);
    // The tag the chooser was opened with: where a pick goes.
    const QString& callerTag() const { return m_caller; }

    // [0] is SQLCalorieFilter, [k] SQLNutrientkFilter (k = 1..9). Empty at program start; written
    // only by the advanced window's Apply.
    static AdvancedFilter::FilterStrings SQLFilters;

    // True from each load until the advanced window, opened from here, has closed once.
    bool FirstTime = true;
    RecordCursor* rsFindFoods;

    // Runs the search again with the current settings.
    void BindGrid();

    QGroupBox* freName;
    QLineEdit* txtFoodName;
    QToolButton* imgWildCharactes;
    QLabel* lblWildInfo;
    QGroupBox* freGroup;
    QComboBox* cmbFoodGroups;
    QGroupBox* freOptions;
    QRadioButton* OptDesc;
    QRadioButton* OptFreq;
    QCheckBox* chkRecordNo;
    ValidatedField* txtRecordNo;
    QCheckBox* chkAdvanced;
    QCheckBox* chkCalories;
    QCheckBox* chkNutrients;
    QLabel* Label1;
    QTableView* dgrResults;
    NavigatorBar* Adodc1;
    QPushButton* cmdChoose;
    QPushButton* cmdCancel;
    QPushButton* cmdAdvanced;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each handler that traps runs inside trap("procedure", body).
    const ErrorTrap trap{QStringLiteral("frmFindFoods")};
    void Form_Load();
    void LoadFoodGroups();
    void FormatGrid();
    void dgrResults_HeadClick(int column);
    void dgrResults_MouseMove(const QPoint& viewportPos);
    void cmbFoodGroups_MouseMove();
    void chkRecordNo_Click();
    void GoToRecordNo();
    void cmdChoose_Click();
    void AddToChooseNum();
    void cmdCancel_Click();
    void cmdAdvanced_Click();
    void imgWildCharactes_Click();
    // Runs BindGrid unless the load is still filling the controls.
    void settingChanged();

    // The chooser's food rows; each search lists the matching ones by number.
    std::unique_ptr<FoodQuery::FoodCatalog> m_catalog;
    RecordTableModel* m_model;
    // Set while Form_Load fills the controls: their change handlers then wait for the one search
    // that ends the load.
    bool ignoreInput = false;
    QString m_caller;
};
