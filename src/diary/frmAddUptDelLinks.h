#pragma once
// The dialog that adds, changes or deletes (by the opener's mode) one link of the current diet for
// frmLinks. A refused action keeps the dialog open with what was typed.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmAddUptDelLinks : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelLinks(QWidget* parent = nullptr);
    // Shows the dialog modally in the caller's mode: "Add", "Update" or "Delete".
    static void Open(const QString& mode);

    QLineEdit* txtURL = nullptr;
    QPlainTextEdit* txtComments = nullptr;
    QPushButton* cmdAction = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void Form_Load(const QString& mode);
    void SetFormForAddNew();
    void SetFormForUpdate();
    void SetFormForDelete();
    bool AddEntry();
    bool UpdateRecordset();
    void cmdAction_Click();
    void cmdCancel_Click();
};
