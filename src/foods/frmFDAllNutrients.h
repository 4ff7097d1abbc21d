#pragma once
// All 42 nutrient values of the food its opener names, for the portion the opener chose. Save writes
// only the values the user typed, so a shown (scaled, rounded) value never replaces a stored one: per
// 100 g to two decimals, the energy and the diet's tracked nutrients to four. It hands what it wrote
// to the opener while the window stays open (SavedNutrients).
// The public members describe the nutrient last focused, for frmNutrientInfo's Info request; Info
// (its button, or Alt+I from any box) tells about that nutrient.

#include <QDialog>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>

#include "platform/HandOver.h"

class QLabel;
class QPushButton;
class RecordCursor;
class ValidatedField;

// What the opener asks for: the food, its description for the caption, and the grams of the portion
// the values are shown for.
struct AllNutrientsRequest {
    qint32 food = 0;
    QString description;
    double grams = 100;
};

// Where each Save sends the values it stored (per 100 grams, by column): the receiver registered for
// the tag the window was opened with.
class SavedNutrients : public HandOver<SavedNutrients, void(const QVariantMap& saved)> {};

class frmFDAllNutrients : public QDialog {
    Q_OBJECT
public:
    explicit frmFDAllNutrients(QWidget* parent = nullptr);
    // Shows the window modally for the request; each Save goes to the tag's receiver.
    static void Open(const QString& callerTag, const AllNutrientsRequest& request);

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
    void Form_Load(const AllNutrientsRequest& request);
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
    QString m_caller;
    qint32 m_food = 0;
    double m_grams = 100;
    // The pending values with the energy and the tracked nutrients taken from the typed amounts.
    QVariantMap withFourDecimals(QVariantMap values) const;

    // Typed per-100 g values waiting for Save, by column.
    QVariantMap m_pending;
    // The amounts typed for the portion, by slot, while their values wait for Save.
    std::array<std::optional<double>, kSlots> m_entered{};
    std::array<bool, kSlots> m_typed{};
};
