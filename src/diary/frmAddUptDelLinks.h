#pragma once
// The dialog that adds, changes or deletes (by the opener's mode) one link of the current diet for
// frmLinks. A refused action keeps the dialog open with what was typed.

#include <QDialog>

class QLineEdit;
class StoredTextBox;
class QPushButton;

// What the links window asks: the mode ("Add", "Update" or "Delete") and, to change or delete, the
// selected link.
struct LinkRequest {
    QString mode;
    QString url;
    QString comments;
};

class frmAddUptDelLinks : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelLinks(QWidget* parent = nullptr);
    // Shows the dialog modally for the request; answers whether the links were written (the opener
    // then rebuilds its list).
    static bool Open(const LinkRequest& request);

    QLineEdit* txtURL = nullptr;
    StoredTextBox* txtComments = nullptr;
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

    LinkRequest m_request;
};
