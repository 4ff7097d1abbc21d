#pragma once
// The personal diary of the current diet: one entry per day with feeling and hunger ratings, on the
// dated-editor base. The hidden boxes txtSubjective_Eval and txtHunger_Scale carry the stored numbers
// (list index plus one) between the entry and the lists. A stored Null text is never counted as a
// change, so text typed into it is stored by the move without a question.

#include <QDate>

#include "editing/DatedEditor.h"
#include "platform/DateEdit.h"
#include "platform/WidgetTypes.h"

class frmDiaryHK : public DatedEditor {
    Q_OBJECT
public:
    explicit frmDiaryHK(QWidget* parent = nullptr);

    DateEdit* DTPTheDate = nullptr;
    QGroupBox* freEvaluation = nullptr;
    QComboBox* cmbvirSubjective_Eval = nullptr;
    QComboBox* cmbvirHunger_Scale = nullptr;
    QLineEdit* txtSubjective_Eval = nullptr;
    QLineEdit* txtHunger_Scale = nullptr;
    QGroupBox* freDiary = nullptr;
    StoredTextBox* txtDiary_Entry = nullptr;
    QGroupBox* freWH = nullptr;
    StoredTextBox* txtAnswer_What = nullptr;
    QGroupBox* freHow = nullptr;
    StoredTextBox* txtAnswer_How = nullptr;
    QPushButton* cmdUpt = nullptr;

    RecordCursor* rsDiary = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    void NoRecords() override;
    qint32 editorDiet() const override;

private:
    void buildControls();
    void Form_Load();
    void InitializeRecordSet();
    void BindControls();
    void rsDiary_MoveComplete();
    bool Adodc1_WillMove();
    bool Changed() const;
    // Whether a box differs from the stored entry, Null columns included.
    bool differsFromStored() const;
    bool differs(bool countNulls) const;
    void SetSubjective_Eval();
    void SetHunger_Scale();
    void GetSubjective_Eval();
    void GetHunger_Scale();
    void txtSubjective_Eval_Change();
    void txtHunger_Scale_Change();
    void cmbvirSubjective_Eval_Click();
    void SetRecordsNew();
    bool storeEntry();

    void cmdNew_Click();
    void cmdUpt_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdFind_Click();
    QDate dateToRestore() const override;
    bool dateTaken(const QDate& picked) override;
    void dateAccepted(const QDate& picked) override;
    void dateRefused(const QDate& back) override;

    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { rsDiary_MoveComplete(); }
    bool saveRecord() override { return storeEntry(); }
};
