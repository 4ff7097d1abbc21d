#pragma once
// The diet profile editor on the record-editor base: browses, creates, saves, deletes, finds and makes
// current a diet. Fields write into the record only at Save, so moving away drops unsaved edits;
// Save also converts the diet's body journal after a unit switch, in one transaction.

#include <QDate>
#include <QHash>
#include <functional>

#include "diets/DietLogic.h"
#include "diets/DietStore.h"
#include "platform/DateEdit.h"
#include "platform/RecordEditor.h"
#include "platform/WidgetTypes.h"

class frmDiet : public RecordEditor {
    Q_OBJECT
public:
    explicit frmDiet(QWidget* parent = nullptr);

    // Written from the find dialog's answer: the diet to show, 0 when nothing was chosen.
    qint32 ThisDietCode = 0;

    QWidget* Picture1;
    NavigatorBar* Adodc1;
    QLineEdit* txtDiet_Name;
    QComboBox* cmbMeasure;
    QComboBox* cmbGender;
    QComboBox* cmbActivity;
    DateEdit* DTPBirthdate;
    DateEdit* DTPStarting_Date;
    DateEdit* DTPGoal_Date;
    QLabel* lblBirthDate;
    QLabel* lblStartDate;
    QLabel* lblEndDate;
    ValidatedField* txtStarting_Weight;
    ValidatedField* txtGoal_Weight;
    ValidatedField* virHeight_Whole;
    ValidatedField* virHeight_Decimal;
    ValidatedField* virWeight;
    QLineEdit* txtHeight;
    QLabel* lblWhole;
    QLabel* lblDecimal;
    QLabel* lblStartWeight;
    QLabel* lblGoalWeight;
    QLabel* lblWLRUnits;
    QRadioButton* optLossRate;
    QRadioButton* optLossDate;
    QRadioButton* optCurrent;
    QRadioButton* optOriginal;
    QLabel* lblGoal;
    QPushButton* cmdNew;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdFind;
    QPushButton* cmdNutrients;
    QPushButton* cmdChoose;

    RecordCursor* rsDiets;

    // Window-held results of the last goal computation.
    float CurrentWeight = 0;
    float LossPerDay = 0;
    float CaloriesToCut = 0;
    QDate GoalReachDate;
    // The target of the diet on screen. The current diet's target (gDietCalories) changes only when
    // the current diet is saved or a diet is made current, never by browsing or editing another.
    qint16 ShownDietCalories = 0;

    QString LastControl;  // the last validated field the user left
    bool NewRecord = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void wireChecks();
    void Form_Load();
    void Form_Unload();
    void InitializeRecordSet();
    void LoadMeasureSysCombo();
    void LoadGenderCombo();
    void LoadActivityCombo();
    void BindControls();
    void showRecord();
    void commitFields();
    bool Adodc1_WillMove();
    void rsDiets_MoveComplete();
    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override;

    void cmdNew_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdFind_Click();
    void cmdNutrients_Click();
    void cmdChoose_Click();
    void cmbMeasure_Click();
    void cmbActivity_Click();
    void Picture1_Click();
    bool Validate();
    void txtHeight_Change();
    void txtWeight_Change(QLineEdit* box);

    // Units and height.
    void GetCurrentLabels();
    void GetCurrentLabelsFromCombo();
    void setLabels(const QString& code);
    void GetHeight();
    void SetHeightToDataBase();
    // The height the boxes stand for, in the chosen system, as Save stores it; throws on a box that is
    // not a number.
    QString screenHeightText() const;
    float screenHeight() const;
    bool ChangeNumbers();  // false when a box is not a number: nothing was converted

    // Goal.
    void UpdateGoal();
    void UpdateGoalFromScreen();
    void computeAndShowGoal(bool fromScreen);
    // The shown record as the one reader of a diet takes it (pending values included).
    DietStore::DietReading shownDiet() const;
    // True when the shown record holds a damaged field: the goal label says which, the person is
    // told once, and no goal is worked out.
    bool damagedShown();
    QVariant m_damageTold;  // the diet whose damage the person was last told of
    void ChangeGoal();
    float GetCurrentWeight();
    void optLossDate_Click();
    void optLossRate_Click();
    void optBasis_Click();

    QString chosenCode() const;
    QString storedCode() const;

    // The unit system txtHeight's text is in: the stored one, or the chosen one once Save composed it.
    QString m_heightSystem;
    QString LastMeasure;
    QString LastActivity;
    QHash<QString, std::function<bool()>> m_rechecks;
    // Every checked box in the window's order, with its check alone (no message, no recompute).
    struct BoxCheck {
        QString name;
        QWidget* control;
        const char* procedure;
        std::function<DietLogic::Verdict()> check;
    };
    QList<BoxCheck> m_boxChecks;
    // Save checks the boxes the person changed and those of a damaged field; a stored value left as
    // it was keeps, also where the box would refuse it as typed.
    bool everyBoxAccepts();
    // Notes the shown record's damaged fields and what each box shows for it.
    void noteShown();
    static QString boxValue(QWidget* control);
    QStringList m_damaged;
    QHash<QString, QString> m_shownValues;
    bool m_committing = false;
    // The message that names the damaged fields of the shown diet and how each is mended.
    QString damagedAdvice(const QStringList& fields) const;
    bool m_recomputeAfterCheck = false;
};
