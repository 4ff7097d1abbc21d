#pragma once
// All 42 nutrient values of the food dictionary's current food, for the portion chosen there, in
// four columns of name, amount box and unit. Any value can be changed, the shipped foods' included;
// Save writes the values the user typed (per 100 g: typed / grams x 100, to two decimals) in one
// statement and hands them to the dictionary's copy of the food. Values the user did not type are
// never written, so a shown (scaled, rounded) value never replaces a stored one and an empty value
// stays empty.
//
// The public members describe the nutrient whose box last had the focus; the nutrient information
// window reads them (through its request) when Info is pressed. Errors are reported as "Error n
// (...) in procedure p of Form frmFDAllNutrients at s"; nothing is logged.

#include <QDialog>
#include <QStringList>
#include <QVariantMap>
#include <array>

class QLabel;
class QPushButton;
class RecordCursor;
class ValidatedField;

class frmFDAllNutrients : public QDialog {
    Q_OBJECT
public:
    explicit frmFDAllNutrients(QWidget* parent = nullptr);

    static constexpr int kSlots = 42;

    RecordCursor* rsNutrientNames = nullptr;
    QString InfoNutrient;
    QString OriginalNutrient;
    QString InfoText;
    QString NutUnit;

    std::array<QLabel*, kSlots> lblName{};
    std::array<ValidatedField*, kSlots> txtAmount{};
    std::array<QLabel*, kSlots> lblUnits{};
    QLabel* lblPortion = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdInfo = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void FillLabelsAndUnits();
    void FillAmounts();
    void SetPortionLabel();
    void txtAmount_Change();
    void txtAmount_GotFocus(int slot);
    QString txtAmount_Validate(int slot);
    void cmdUpdate_Click();
    void cmdInfo_Click();
    void cmdCancel_Click();

    QStringList NutrientCodes;
    qint32 m_food = 0;
    double m_grams = 100;
    // Typed per-100 g values waiting for Save, by column.
    QVariantMap m_pending;
    std::array<bool, kSlots> m_typed{};
};
