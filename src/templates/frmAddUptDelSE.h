#pragma once
// The set-workout line dialog of frmSetExercises: adds, changes or deletes (by gCaller) one exercise
// line in the editor's buffer only. Minutes whose calories a journal day could not keep as a whole
// number are refused.

#include <QDialog>
#include <QVariant>
#include <optional>

#include "editing/EntryDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ValidatedField;
class frmSetExercises;

class frmAddUptDelSE : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelSE(QWidget* parent = nullptr);

    static void Open(qint32 theExCode, const QString& theExName);

    qint32 TheExCode = 0;
    QString TheExName;
    float CurrentWeight = 0;  // in the diet's unit
    double WeightKgms = 0;

    QWidget* Picture1;
    QLineEdit* txtExerciseName;
    ValidatedField* txtTime;
    QLabel* lblNutrients0;
    QLabel* lblAmount0;
    QLabel* lblUnits0;
    QPushButton* cmdAction;
    QPushButton* cmdCancel;

private:
    void buildControls();
    void Form_Load();
    void GetCurrentWeight();
    void GetDietNutrientsPer100();
    void SetFormForUpdate(bool locked);
    QString txtTime_Validate(const QString& text) const;
    double weightKgms() const;
    std::optional<float> mets() const;
    void CalculateAmounts();
    void cmdAction_Click();
    frmSetExercises* editor() const;

    EntryMode m_mode = EntryMode::Add;
    QVariant m_mets;
};
