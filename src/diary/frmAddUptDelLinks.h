#pragma once
// The dialog that adds a link to the current diet, or changes or deletes the link selected in
// frmLinks, by the caller tag: "Add" (both boxes empty), "Update" (the selected address and comment,
// editable), "Delete" (the same, read-only: the dialog is the confirmation). The action writes one
// statement, has frmLinks rebuild its list, and closes; a refused action is reported and keeps the
// dialog open with what was typed. Errors are reported as "Error n (...) in procedure p of Form
// frmAddUptDelLinks at s" and appended to the error log.

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmAddUptDelLinks : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelLinks(QWidget* parent = nullptr);

    QLineEdit* txtURL = nullptr;
    QPlainTextEdit* txtComments = nullptr;
    QPushButton* cmdAction = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void Form_Load();
    void SetFormForAddNew();
    void SetFormForUpdate();
    void SetFormForDelete();
    bool AddEntry();
    bool UpdateRecordset();
    void cmdAction_Click();
    void cmdCancel_Click();
};
