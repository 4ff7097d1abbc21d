#pragma once
// The tracked-nutrient window: ticks the nine nutrients the current diet tracks (energy always) and
// gives any of the 42 nutrients a display name. Nothing reaches the database before Save, which
// writes the names, the diet's slots and the diet's meal-journal amounts in one transaction and
// then reloads the shared tracked-nutrient state. Shown modally by the diet editor; errors are
// reported and logged, never thrown out.

#include <QDialog>
#include <QList>

#include "platform/AppError.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordCursor;

class frmNutrientsHK : public QDialog {
    Q_OBJECT
public:
    explicit frmNutrientsHK(QWidget* parent = nullptr);

    // Every NUTRIENTS row in code order; row i belongs to box i.
    RecordCursor* rsNutrients;
    // What the nutrient information window reads about the nutrient it describes.
    QString InfoNutrient;
    QString OriginalNutrient;
    QString InfoText;
    QString NutUnit;

    QList<QCheckBox*> chkNutrient;
    QList<QLabel*> lblNutrientInfo;
    QLabel* Label1;
    QComboBox* cmbNutrients;
    QLineEdit* txtrename;
    QLabel* lblRename;
    QPushButton* cmdUpdate;
    QPushButton* cmdRename;
    QPushButton* cmdDefaults;
    QPushButton* cmdCancel;
    QLineEdit* Text1;

    qint16 intChecked = 0;  // ticked boxes besides energy

    // Positions rsNutrients on nutrient `index`, fills the four Info members for it and shows the
    // nutrient information window on it.
    void lblNutrientInfo_Click(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each handler that traps runs inside trap("procedure", body).
    const ErrorTrap trap{QStringLiteral("frmNutrientsHK"), ErrorScope::Log};
    void buildControls();
    void Form_Load();
    void InitializeRecordSet();
    void UpdateScreenFromFile();
    void LoadCombo();
    void chkNutrient_Click(int index);
    bool TooManyMessage();
    void cmbNutrients_Click();
    void cmdRename_Click();
    void cmdDefaults_Click();
    void cmdCancel_Click();
    void cmdUpdate_Click();
    void CheckAmountChosen();
    void setNormalMode();
    QList<bool> ticks() const;
};
