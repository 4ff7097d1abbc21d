#pragma once
// The exercise entry dialog of the exercise journal: adds, changes or deletes one entry of the open
// day in the journal's buffer only; the day is stored when the journal saves it. The stored
// Calories_F is the shown value made whole, so minutes whose calories it cannot hold are refused.

#include <QDate>
#include <QDialog>
#include <QVariant>
#include <array>

#include "editing/EntryDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ValidatedField;

class frmAddUptDelToEJ : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelToEJ(QWidget* parent = nullptr);

    // The journal the entry belongs to: its open day, and the diet it was opened with.
    struct Journal {
        QDate day;
        qint32 diet = 0;
        QString dietName;
        QString measurementSys;
        float startingWeight = 0;
    };
    // Shows the dialog modally for the request; answers the entry written, none when cancelled.
    static std::optional<EntryAnswer<ExerciseLine>> Open(const EntryRequest<ExerciseLine>& request,
                                                         const Journal& journal);
    void load(const EntryRequest<ExerciseLine>& request, const Journal& journal);
    std::optional<EntryAnswer<ExerciseLine>> answer() const { return m_answer; }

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
    void Form_Load();
    void GetCurrentWeight();
    void GetDietNutrientsPer100();
    void SetFormForAddNew();
    void SetFormForUpdate(bool locked);
    void CalculateAmounts();
    QString txtTime_Validate(const QString& text) const;
    QVariant storedCalories() const;
    bool AddEntry();
    bool UpdateRecordset();
    void cmdAction_Click();
    void Picture1_Click();

    ExerciseLine shownLine() const;

    EntryMode m_mode = EntryMode::Add;
    ExerciseLine m_line;
    Journal m_journal;
    std::optional<EntryAnswer<ExerciseLine>> m_answer;
    QString m_exerciseName;
    QVariant m_mets;
};
