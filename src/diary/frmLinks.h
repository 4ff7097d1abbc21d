#pragma once
// The current diet's web links: a filtered list, the current link's comment, and opening an address
// with the desktop's handler. New, Save and Delete go through frmAddUptDelLinks, which rebuilds the
// list; the window edits nothing itself, so it never asks before moving.

#include "platform/RecordEditor.h"
#include "platform/WidgetTypes.h"

class QListWidgetItem;

class frmLinks : public RecordEditor {
    Q_OBJECT
public:
    explicit frmLinks(QWidget* parent = nullptr);

    // Rebuilds the list for the current diet and filter text; the list has no selected row after.
    void InitializeRecordSet();

    // The selected link, its address and its comment, copied just before the edit dialog opens.
    QString TheURL;
    QString TheComments;

    QLineEdit* txtLinkName = nullptr;
    QListWidget* dlsLinks = nullptr;
    StoredTextBox* txtComments = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdUpt = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCancel = nullptr;

    RecordCursor* rsLinks = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void BindLinks();
    void txtLinkName_Change();
    void dlsLinks_Click();
    void dlsLinks_DblClick();
    void dlsLinks_MouseMove(const QPoint& position);
    void rsLinks_MoveComplete();
    // The whole stored address of a row of the list (which shows its beginning); AppError when the
    // link is no longer stored.
    QString urlAt(int row) const;
    void GetData();
    bool SetRecordOnList() const;
    // Opens the link dialog in mode `caller`; after a change the list is read again.
    void openEditor(const QString& caller);
    void cmdNew_Click();
    void cmdUpt_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();

    bool WillMove() override { return true; }
    void MoveComplete() override { rsLinks_MoveComplete(); }
};
