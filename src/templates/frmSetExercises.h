#pragma once
// The set-workout editor: one set workout at a time in name order (rsSetExP, browsed with Adodc1),
// its name, and its exercise lines in a grid over the buffer SETEMP (SetWorkoutStore) with each
// line's calories and the total, for the diet's body weight read when the window opens. Set
// workouts belong to no diet; Save stamps the current one.
//
// The lines are changed only by the line dialog frmAddUptDelSE, which then sets ExChanged and calls
// BindGrid. Save writes the workout and its buffered lines in one transaction. Leaving a changed
// workout asks whether to save it (a refused or failed save keeps it on screen; Cancel drops the
// changes). Exit drops unsaved changes without asking. The first line added to a new workout stores
// its row, so the line carries its code.

#include "platform/RecordEditor.h"

class NavigatorBar;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordCursor;
class RecordTableModel;

class frmSetExercises : public RecordEditor {
    Q_OBJECT
public:
    explicit frmSetExercises(QWidget* parent = nullptr);

    // --- what the line dialog, the finder and the copy window use ---
    qint32 TheSetExCode = 0;
    qint32 TheEntryCode = 0;
    qint32 TheExCode = 0;
    QString TheExName;
    float TheTime = 0;
    bool ExChanged = false;
    void BindGrid();

    RecordCursor* rsSetExP = nullptr;
    RecordCursor* rsSetExC = nullptr;
    // The diet's body weight in kilograms, read when the window opens.
    float CurrentWeight = 0;

    QLineEdit* txtName = nullptr;
    QPushButton* cmdFind = nullptr;
    QTableView* dgrItems = nullptr;
    QPushButton* cmdAddEntry = nullptr;
    QPushButton* cmdUpdateEntry = nullptr;
    QPushButton* cmdDeleteEntry = nullptr;
    QLabel* lblTotal = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdToJournal = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void SetFormNew() override;
    void SetFormRegular() override;
    void NoRecords() override;
    void RecordsExist() override;

private:
    void buildControls();
    void Form_Load();
    void InitializeRecordSet();
    void BindControls();
    void rsSetExP_MoveComplete();
    bool Adodc1_WillMove();
    void txtName_Change();

    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { rsSetExP_MoveComplete(); }
    bool hasChanges() const override { return ExChanged; }
    bool saveRecord() override;
    void discardChanges() override;

    void cmdNew_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    void cmdToJournal_Click();
    void cmdAddEntry_Click();
    void cmdUpdateEntry_Click();
    void cmdDeleteEntry_Click();
    void SetRecordsNew();
    void startNewWorkout();
    bool Validate();

    void FormatGrid();
    void ClearGrid();
    void SetButtons();
    void ShowTotalCalories();
    void ClearTotal();
    bool GetExCode();
    void SetRecordOnGrid();
    bool GetOtherData();
    void openLine(const QString& callerTag, const char* procedure);

    qint32 currentCode() const;

    RecordTableModel* m_lines = nullptr;
    bool m_saving = false;
};
