#pragma once
// The exercise groups: a grid of the groups by description, the current group's description and
// its picture, with New, Save, Cancel/Exit ("Cancel" while a new group is open) and Delete. A new
// group is numbered one above the highest code read when the window opened (and one further for
// each further New while it stays open). Groups 23 and below are shipped and cannot be deleted;
// other groups are deleted through frmDeleteGroup, which can move their exercises to another group
// first or delete them with the group.
//
// Leaving a group whose description or picture was changed asks "Would you like to change your
// changes ?"; OK stores the group (with its picture), Cancel drops the changes. A chosen picture is
// stored only in its own group, by its Save or that OK, and forgotten otherwise. Errors are reported
// as "Error n (...) in procedure p of Form frmExerciseGroup at s"; a failed Save shows the error's
// description alone and keeps the changes.

#include "platform/RecordEditor.h"

class NavigatorBar;
class PictureSlot;
class QLabel;
class QPushButton;
class QTableView;
class RecordCursor;
class RecordTableModel;
class ValidatedField;

class frmExerciseGroup : public RecordEditor {
    Q_OBJECT
public:
    explicit frmExerciseGroup(QWidget* parent = nullptr);

    // The code of the group to delete, set just before the delete dialog opens.
    QString TheExGroup;

    QWidget* Picture1 = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QTableView* dgrExGroups = nullptr;
    ValidatedField* txtDescription = nullptr;
    PictureSlot* pictureSlot = nullptr;
    QLabel* pctExGroups = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdUpt = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;

    RecordCursor* rsExGroups = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void GetMaxSeq();
    void BindGrid();
    void BindControls();
    void FormatGrid();
    void rsExGroups_MoveComplete();
    bool Adodc1_WillMove();
    bool Changed() const;
    bool storeCurrentGroup();

    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { rsExGroups_MoveComplete(); }
    bool hasChanges() const override { return Changed(); }
    bool saveRecord() override { return storeCurrentGroup(); }
    void discardChanges() override;
    void cmdNew_Click();
    void cmdUpt_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    QString txtDescription_Validate(const QString& text) const;
    void Picture1_Click();
    void lblDelPicture_Click();
    void imgPicInfo_Click();

    RecordTableModel* m_model = nullptr;
    QString MaxSeq;
    bool Saving = false;
    QString LastControl;
};
