#pragma once
// The portion dialog: adds, changes or deletes one portion of the food dictionary's current food in
// the work table WGTTEMP (the stored portions change only when the food is saved). The mode comes
// from the caller tag: "Delete", "Update", anything else adds. The food, and the chosen portion in
// change and delete mode, come from the dictionary's public members; after a change the dialog
// marks the dictionary's food as changed.
//
// The amount must be above 0 and the grams 0 or more; the boxes check themselves when they are left,
// and the action checks them again, so nothing unchecked reaches the table. Cancel (also the Enter
// key) closes without a change whatever the boxes hold. Errors are reported as "Error n (...) in
// procedure p of Form frmAddUptDelPortion at s" and logged.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ValidatedField;

class frmAddUptDelPortion : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelPortion(QWidget* parent = nullptr);

    QWidget* Picture1 = nullptr;
    ValidatedField* txtAmount = nullptr;
    QLineEdit* txtMeasure = nullptr;
    ValidatedField* txtGrams = nullptr;
    QPushButton* cmdAction = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void SetFormAddNew();
    void SetFormUpdate();
    void SetFormDelete();
    void cmdAction_Click();
    bool AddEntry();
    bool UpdateRecordset();
    bool DeleteEntry();
    void cmdCancel_Click();
    QString txtAmount_Validate(const QString& text) const;
    QString txtGrams_Validate(const QString& text) const;
    void Picture1_Click();

    qint32 m_food = 0;
    QString LastBox;
};
