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

#include "app/GroupEditor.h"

class frmExerciseGroup : public GroupEditor {
    Q_OBJECT
public:
    explicit frmExerciseGroup(QWidget* parent = nullptr);

    // The code of the group to delete, set just before the delete dialog opens.
    QString TheExGroup;

    QTableView* dgrExGroups = nullptr;
    QLabel* pctExGroups = nullptr;
    RecordCursor* rsExGroups = nullptr;

private:
    void deleteGroup(const QVariant& code) override;
};
