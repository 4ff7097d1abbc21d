#pragma once
// The exercise dictionary: one exercise at a time with its group and MET value, browsed with the
// navigator, with a calorie panel and the MET calculator. Shipped exercises (1-611) cannot be changed
// or regrouped, and 1-606 cannot be deleted. Unsaved edits are dropped without a question on any move.

#include <QVariant>
#include <optional>

#include "platform/RecordEditor.h"

class NavigatorBar;
class PictureSlot;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class RecordCursor;
class ValidatedField;

class frmExerciseDictionary : public RecordEditor {
    Q_OBJECT
public:
    explicit frmExerciseDictionary(QWidget* parent = nullptr);

    // The exercises of the list; the chooser moves it.
    RecordCursor* rsExDict = nullptr;
    // The group the chooser is to offer alone: the combo's group while "Show this Group only" is
    // ticked, none otherwise.
    std::optional<QVariant> chooserGroup() const;
    // The chooser's hand-over: first row, then forward to the exercise with this code.
    void showExercise(qint32 exerciseCode);

    float KgmsPerLb = 0;

    QWidget* Picture1 = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdFind = nullptr;
    QLineEdit* txtEx_Desc = nullptr;
    QComboBox* cmbExGroups = nullptr;
    QCheckBox* chkExGroup = nullptr;
    PictureSlot* groupPicture = nullptr;
    QLabel* pctExGroup = nullptr;
    ValidatedField* txtMETS = nullptr;
    QToolButton* imgCalcMET = nullptr;

    // The calorie panel.
    QRadioButton* optDistance = nullptr;
    ValidatedField* txtPace = nullptr;
    QLabel* lblPace = nullptr;
    ValidatedField* txtDistance = nullptr;
    QLabel* lblDistance = nullptr;
    QRadioButton* optTime = nullptr;
    ValidatedField* txtMinutes = nullptr;
    QRadioButton* optCurrWeight = nullptr;
    QLabel* lblWeight = nullptr;
    QLabel* Label22 = nullptr;
    QRadioButton* OptNewWeight = nullptr;
    ValidatedField* txtWeight = nullptr;
    QLabel* Label23 = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QLineEdit* txtCalories = nullptr;

    // The weight the panel calculates with, in kilograms.
    double CalcWeight = 0;
    QString LastControl;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* buildPanel();
    void Form_Load();
    void InitializeRecordSet();
    void LoadExGroups();
    void BindControls();
    void SetRecordsNew();
    void RecordsExist() override;
    void NoRecords() override;

    void cmdNew_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdFind_Click();
    bool Validate();
    void chkExGroup_Click();
    void cmbExGroups_Change();
    void cmbExGroups_Click();
    void txtMETS_Change();
    bool rsExDict_WillMove();
    void rsexdict_MoveComplete();
    bool WillMove() override { return rsExDict_WillMove(); }
    void MoveComplete() override { rsexdict_MoveComplete(); }
    void showGroupOf(const QVariant& groupCode);

    // The calorie panel.
    void CalcSetUp();
    float GetCurrentWeight();
    void ResetCalcFields();
    void optCurrWeight_Click();
    void optNewWeight_Click();
    void optDistance_Click();
    void optTime_Click();
    void cmdCalculate_Click();
    void Picture1_Click();
    void imgCalcMET_Click();
    QString weightCheck(const QString& text);

    std::optional<QVariant> m_groupFilter;
    // The group whose picture shows (an invalid code: "Other"), so that moving among the exercises of
    // one group reads its picture once; none until a picture was read.
    std::optional<QVariant> m_pictureGroup;
    int AddingNew = 0;
    qint16 Cancelling = 0;
    class FieldCheck* m_newWeightCheck = nullptr;
};
