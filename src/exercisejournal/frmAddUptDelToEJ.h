#pragma once
// The exercise entry dialog of the exercise journal: adds, changes or deletes (by gCaller) one entry
// of the open day in the journal's buffer only; the day is stored when the journal saves it. The
// stored Calories_F is the shown value made whole, so minutes whose calories it cannot hold are refused.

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
