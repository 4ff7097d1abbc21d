#pragma once
// The exercise entry dialog: adds an exercise to the exercise journal's open day, or changes the
// minutes of, or deletes, the entry selected in the journal's grid. It works on the journal's buffer
// only (ExerciseJournalStore); the day is stored when the journal saves it.
//
// The mode comes from gCaller: "Update" and "Delete" act on the journal's selected grid row, any
// other tag ("Add") adds TheFoodCode, which the exercise chooser hands over. The calories shown are
// METs x the current weight in kilograms x hours, computed afresh in every mode with today's weight
// of the journal's diet; the stored Calories_F is the shown value made whole. The action (button or
// Enter) checks the minutes and recomputes the calories first; minutes whose calories the entry
// cannot keep as a whole number are "Entry is too large.". After an action the journal is marked
// changed and rebuilt, and the dialog closes.
//
// Failures are reported as "Error <n> (<description>) in procedure <p> of Form frmAddUptDelToEJ at
// <s>" and logged to the error log.

#include <QDialog>
#include <QVariant>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class ValidatedField;
class frmExerciseJournal;

class frmAddUptDelToEJ : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelToEJ(QWidget* parent = nullptr);

    // Loads the dialog for gCaller's mode (with the exercise to add for "Add") and shows it modally;
    // returns when it has closed.
    static void Open(qint32 theFoodCode = 0);

    float KgmsPerLb = 0.45359237f;
    qint32 TheFoodCode = 0;
    float CurrentWeight = 0;
    double WeightInKgms = 0;

    QWidget* Picture1;
    QLineEdit* txtExerciseName;
    ValidatedField* txtTime;
    std::array<QLabel*, 1> lblNutrients{};
    std::array<QLabel*, 1> lblAmount{};
    std::array<QLabel*, 1> lblUnits{};
    QPushButton* cmdAction;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    frmExerciseJournal* journal() const;
    void Form_Load();
    void GetCurrentWeight();
    void GetDietNutrientsPer100();
    void SetFormForAddNew();
    void SetFormForUpdate();
    void SetFormForDelete();
    void CalculateAmounts();
    QString txtTime_Validate(const QString& text) const;
    QVariant storedCalories() const;
    bool AddEntry();
    bool UpdateRecordset();
    void cmdAction_Click();
    void Picture1_Click();

    qint32 m_entryCode = 0;
    QString m_description;
    QString m_duration;
    QString m_exerciseName;
    QVariant m_mets;
};
