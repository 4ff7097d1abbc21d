#pragma once
// The food groups editor on the group-editor base. Groups with a code of 100 or less are original
// and cannot be deleted; others are deleted through frmDeleteGroup, which can first move their foods.

#include "editing/GroupEditor.h"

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
