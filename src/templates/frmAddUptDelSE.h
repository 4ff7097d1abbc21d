#pragma once
// The set-workout line dialog of frmSetExercises: adds, changes or deletes one exercise line in the
// editor's buffer only. Minutes whose calories a journal day could not keep as a whole
// number are refused.

#include <QDialog>
#include <QVariant>
#include <optional>

#include "editing/EntryDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ValidatedField;

class frmAddUptDelSE : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelSE(QWidget* parent = nullptr);

    // Shows the dialog modally for the request on the lines of set workout `set`; answers the line
    // written, none when cancelled.
    static std::optional<EntryAnswer<ExerciseLine>> Open(const EntryRequest<ExerciseLine>& request, qint32 set);
    void load(const EntryRequest<ExerciseLine>& request, qint32 set);
    std::optional<EntryAnswer<ExerciseLine>> answer() const { return m_answer; }

    qint32 TheExCode = 0;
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

    EntryMode m_mode = EntryMode::Add;
    ExerciseLine m_line;
    qint32 m_set = 0;
    std::optional<EntryAnswer<ExerciseLine>> m_answer;
    QVariant m_mets;
};
