#pragma once
// Deletes a food or exercise group (by the caller tag "FoodGroups" or "ExGroups"), either moving its
// members to another group first or deleting them with it. Shipped members can only be moved. On
// failure the dialog stays open.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmDeleteGroup : public QDialog {
    Q_OBJECT
public:
    explicit frmDeleteGroup(QWidget* parent = nullptr);

    // The opener's side: shows the dialog modally for the caller tag and the group to delete (its
    // code as text) and returns when it has closed; the opener then reloads its groups.
    static void Show(const QString& callerTag, const QString& groupCode);

    QComboBox* cmbGroup = nullptr;
    QRadioButton* optCancel = nullptr;
    QRadioButton* optTransfer = nullptr;
    QRadioButton* optDelete = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Image1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load(const QString& callerTag, const QString& groupCode);
    void LoadGroups();
    void optCancel_Click();
    void optTransfer_Click();
    void optDelete_Click();
    void cmdCancel_Click();

    QString m_caller;
    QString m_group;
};
