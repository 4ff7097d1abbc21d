#pragma once
// The food groups: a grid of the groups by description, the current group's description and its
// picture, with New, Save, Cancel/Exit and Delete. A new group is numbered 100 above the highest
// code read when the window opened (and 100 further for each further New while it stays open).
// Groups with a code of 100 or less are original and cannot be deleted; other groups are deleted
// through frmDeleteGroup, which can move their foods to another group first.
//
// Leaving a group whose description or picture was changed asks "Would you like to change your
// changes?"; OK stores the group (with its picture), Cancel drops the changes. A chosen picture is
// stored only with its group's Save or that OK, and forgotten otherwise. Errors are reported as
// "Error n (...) in procedure p of Form frmFoodGroups at s"; a failed Save shows the error's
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

class frmFoodGroups : public RecordEditor {
    Q_OBJECT
public:
    explicit frmFoodGroups(QWidget* parent = nullptr);

    // The code of the group to delete, set just before the delete dialog opens.
    QString TheFoodGroup;

    QWidget* Picture1 = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QTableView* dgrFoodGroups = nullptr;
    ValidatedField* txtDescription = nullptr;
    PictureSlot* pictureSlot = nullptr;
    QLabel* pctFoodGroups = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdUpt = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;

    RecordCursor* rsFoodGroups = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void GetMaxSeq();
    void BindGrid();
    void BindControls();
    void FormatGrid();
    void rsFoodGroups_MoveComplete();
    bool Adodc1_WillMove();
    bool CheckChanges() const;
    bool storeCurrentGroup();

    bool WillMove() override { return Adodc1_WillMove(); }
    void MoveComplete() override { rsFoodGroups_MoveComplete(); }
    bool hasChanges() const override { return CheckChanges(); }
    bool saveRecord() override { return storeCurrentGroup(); }
    void discardChanges() override;
    void cmdNew_Click();
    void cmdUpt_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    QString txtDescription_Validate(const QString& text) const;
    void Picture1_Click();
    void lblDelPicture_Removed();
    void imgPicInfo_Click();

    RecordTableModel* m_model = nullptr;
    QString MaxSeq;
    bool Saving = false;
    QString LastControl;
};
