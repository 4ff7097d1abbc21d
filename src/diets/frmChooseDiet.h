#pragma once
// The diet chooser: lists every diet in a grid, makes the chosen one current ("&Choose Diet", which
// closes the window) and moves the default mark (the button in the Default cell of a row, written
// at once in one transaction). Shown modally at start-up when no diet is the default, modeless from
// the menu. With no diet stored it says so while loading and unloads itself: the opener then finds
// unloadedOnLoad() true and shows nothing. Errors are reported and logged, never thrown out.

#include <QDialog>

#include "platform/AppError.h"

class NavigatorBar;
class QLabel;
class QPushButton;
class QTableView;
class RecordCursor;
class RecordTableModel;

class frmChooseDiet : public QDialog {
    Q_OBJECT
public:
    explicit frmChooseDiet(QWidget* parent = nullptr);

    bool unloadedOnLoad() const { return m_unloaded; }

    QTableView* DataGrid1;
    NavigatorBar* Adodc1;
    QPushButton* cmdChoose;
    QPushButton* cmdCancel;
    QLabel* Label1;
    QLabel* DietName;

    RecordCursor* rsChooseDiets;

    // Presses the Default cell button of a grid row (the grid's click does this).
    void DataGrid1_ButtonClick(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each handler that traps runs inside trap("procedure", body).
    const ErrorTrap trap{QStringLiteral("frmChooseDiet"), ErrorScope::Log};
    void buildControls();
    void Form_Load();
    void InitializeRecordSet();
    void GetDefault();
    void BindGrid();
    void FormatGrid();
    void cmdChoose_Click();
    void cmdCancel_Click();
    void DataGrid1_MouseMove(const QPoint& position);

    RecordTableModel* m_model = nullptr;
    qint16 intDefaultPosition = -1;  // 1-based position of the default row, negative when none
    bool m_unloaded = false;
    QString m_presentDiet;  // what DietName shows, fitted to its width
};
