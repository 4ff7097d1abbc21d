#pragma once
// All 42 nutrient values of the food dictionary's current food for the chosen portion. Save writes
// only the values the user typed, so a shown (scaled, rounded) value never replaces a stored one.
// The public members describe the nutrient last focused, for frmNutrientInfo's Info request.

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
