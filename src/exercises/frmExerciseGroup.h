#pragma once
// The exercise groups editor on the group-editor base. Groups 23 and below are shipped and cannot be
// deleted; others are deleted through frmDeleteGroup, which can first move their exercises elsewhere.

#include "editing/GroupEditor.h"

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
