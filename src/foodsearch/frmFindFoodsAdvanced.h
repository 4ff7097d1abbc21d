#pragma once
// The advanced nutrient filter of the food chooser: ten rows (calories, then the diet's nine tracked
// nutrients), each an operator and a value, for an amount of food in grams or ounces. Apply turns
// the rows into ten filter strings (values per 100 g) and hands them to the chooser, which searches
// again, while the window stays open (AppliedFilter); the window keeps nothing itself, and at a later
// opening from the same chooser reads its rows back from the strings the chooser hands it. A value
// that cannot be written is refused before any string is handed on.

#include <QDialog>
#include <array>

#include "foodsearch/AdvancedFilter.h"
#include "platform/HandOver.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class ValidatedField;

// What the chooser hands the filter: its ten strings, and whether the rows are read back from them.
struct AdvancedFilterRequest {
    AdvancedFilter::FilterStrings filters;
    bool restore = false;
};

// Where Apply sends the ten strings it built: the receiver registered for the tag the window was
// opened with.
class AppliedFilter : public HandOver<AppliedFilter, void(const AdvancedFilter::FilterStrings& filters)> {};

class frmFindFoodsAdvanced : public QDialog {
    Q_OBJECT
public:
    explicit frmFindFoodsAdvanced(QWidget* parent = nullptr);
    // Shows the filter modally for the request; each Apply goes to the tag's receiver.
    static void Open(const QString& callerTag, const AdvancedFilterRequest& request);

    // The name and unit of the row whose "?" was clicked last, read by the nutrient information
    // window.
    static QString InfoNutrient;
    static QString NutUnit;

    QWidget* Picture1;
    QLabel* lblHeading;
    QGroupBox* freNutrients;
    std::array<QComboBox*, 10> cmbLogical{};
    std::array<QToolButton*, 10> lblNutInfo{};
    std::array<QLabel*, 10> lblNutrient{};
    std::array<QComboBox*, 10> cmbNutrients{};
    std::array<ValidatedField*, 10> txtNutrients{};
    std::array<QLabel*, 10> lblUnit{};
    QLabel* lblPer;
    ValidatedField* txtAmount;
    QRadioButton* optGrams;
    QRadioButton* optOunces;
    QPushButton* cmdApply;
    QPushButton* cmdCancel;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void SetLabels();
    void SetNutrientCombos();
    void SetLogicCombos();
    void SetFormValues();
    void cmbNutrients_Click(int index);
    void cmdApply_Click();
    // Answers false (after the message) when a row or the amount was refused; the strings are
    // then unchanged.
    bool BuildSQLFilter();
    void Picture1_Click();
    void lblNutInfo_Click(int index);
    void cmdCancel_Click();

    QString m_caller;
    AdvancedFilterRequest m_request;
};
