#pragma once
// Saves the generated menu (GENERATETEMP) as a new set meal of the current diet under the name the
// user types: one row and its lines in one transaction, the lines keyed by that row's own insert.
// A failure is reported and no success message follows.

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmCopyToSetMeals : public QDialog {
    Q_OBJECT
public:
    explicit frmCopyToSetMeals(QWidget* parent = nullptr);
    static void Open();

    QLineEdit* txtName;
    QPushButton* cmdAction;
    QPushButton* cmdCancel;

private:
    bool Validate();
    bool CopyToMeals();
    void cmdAction_Click();
};
