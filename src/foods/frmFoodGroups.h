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

#include "app/GroupEditor.h"

class frmFoodGroups : public GroupEditor {
    Q_OBJECT
public:
    explicit frmFoodGroups(QWidget* parent = nullptr);

    // The code of the group to delete, set just before the delete dialog opens.
    QString TheFoodGroup;

    QTableView* dgrFoodGroups = nullptr;
    QLabel* pctFoodGroups = nullptr;
    RecordCursor* rsFoodGroups = nullptr;

private:
    void deleteGroup(const QVariant& code) override;
};
