#pragma once
// The portion dialog of the food dictionary: adds, changes or deletes (by the opener's mode) one portion
// of the opener's food in the work table WGTTEMP; the stored portions change only when the food is
// saved. The action checks the boxes again, so nothing unchecked reaches the table: an amount above 0
// and grams of 0 or more, each within single precision (beyond it "Entry is too large."); grams that
// read as 0 are kept as 0, as a typed 0 is. How much of the portion one entry may hold is the entry
// dialogs' to judge.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class ValidatedField;

// What the dictionary asks: the mode ("Add", "Update" or "Delete"), the food, and for a change or a
// delete the chosen portion as it stands in the work table.
struct PortionRequest {
    QString mode;
    qint32 food = 0;
    qint16 seq = 0;
    double amount = 0;
    QString measure;
    double grams = 0;
};

class frmAddUptDelPortion : public QDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelPortion(QWidget* parent = nullptr);
    // Shows the dialog modally for the request; answers whether the work table was changed.
    static bool Open(const PortionRequest& request);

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

    PortionRequest m_request;
    QString m_shownGrams;  // the grams as the change mode showed them
    bool m_changed = false;
    QString LastBox;
};
