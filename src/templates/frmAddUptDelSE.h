#pragma once
// The set-workout line dialog: adds an exercise to the workout on screen in frmSetExercises, or
// changes the minutes of the grid line chosen there, or deletes it, in the editor's buffer only.
// While open it shows the calories the exercise burns in the minutes shown for the diet's body
// weight (pounds turned into kilograms with the single-precision factor); an exercise without a MET
// value shows 0.0. Minutes whose calories a journal day could not keep as a whole number are refused
// with "Entry is too large.".
//
// The mode comes from gCaller: "Delete" and "Update" act on the editor's chosen line, any other tag
// adds TheExCode (which the exercise chooser sets). Failures are reported as "Error <n>
// (<description>) in procedure <p> of Form frmAddUptDelSE at <s>" and logged to the error log.

#include <QDialog>
#include <QVariant>
#include <optional>

#include "mealjournal/EntryDialog.h"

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
