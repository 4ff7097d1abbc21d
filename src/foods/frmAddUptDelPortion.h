#pragma once
// The portion dialog of the food dictionary: adds, changes or deletes (by the opener's mode) one portion
// of the current food in the work table WGTTEMP; the stored portions change only when the food is
// saved. The action checks the boxes again, so nothing unchecked reaches the table.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ValidatedField;

class frmAddUptDelPortion : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelPortion(QWidget* parent = nullptr);
    // Shows the dialog modally in the dictionary's mode: "Add", "Update" or "Delete".
    static void Open(const QString& mode);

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
    void Form_Load(const QString& mode);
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
