#pragma once
// The exercise chooser: exercises whose name begins with a typed pattern, by group and by name or
// pick count, optionally narrowed by MET or calories. It hands the pick to the receiver registered
// for the caller tag (ExerciseHandOver), and offers only the group a registered restriction names.

// The controls are public for the openers and the tests, so their classes come whole.
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include "platform/AppError.h"
#include "platform/WidgetTypes.h"

class frmFindExercise : public QDialog {
    Q_OBJECT
public:
    explicit frmFindExercise(QWidget* parent = nullptr);

    // Shows the chooser modally for the tag; returns once it has closed and whatever the tag's
    // receiver did with the pick has finished.
    static void Find(const QString& callerTag);
    // The tag the chooser was opened with: where a pick goes.
    const QString& callerTag() const { return m_caller; }

    float KgmsPerLb = 0;
    // The current weight in kilograms, worked out once at load.
    float CurrentWeightKg = 0;
    RecordCursor* rsFindExercise = nullptr;

    QWidget* Picture1 = nullptr;
    QLineEdit* txtExName = nullptr;
    QLabel* lblWildInfo = nullptr;
    QToolButton* imgWildCharactes = nullptr;
    QComboBox* cmbExGroup = nullptr;
    QRadioButton* OptDesc = nullptr;
    QRadioButton* OptFreq = nullptr;
    QRadioButton* optNone = nullptr;
    QRadioButton* optByMET = nullptr;
    QRadioButton* optByCalories = nullptr;
    QGroupBox* freFilter = nullptr;
    QLabel* lblWhat = nullptr;
    QComboBox* cmbOperator = nullptr;
    ValidatedField* txtNumber = nullptr;
    QLabel* lblUnits = nullptr;
    QPushButton* cmdNext = nullptr;
    QTableView* dgrResults = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Runs the search again with the settings on screen. Run for a change of the settings (the name typed
    // key by key, the group, the order), it names a table the file lacks once in the showing; run as a
    // command (Apply advance), each time.
    void BindGrid(bool command = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void GetCurrentWeight();
    void LoadExGroups();
    void LoadOperators();
    void FormatGrid();
    void optNone_Click();
    void optByMET_Click();
    void optByCalories_Click();
    void setFilterKind(const QString& frame, const QString& what, const QString& units, const QString& tip);
    void cmdChoose_Click();
    void AddToChooseNum();
    void dgrResults_HeadClick(int column);
    void dgrResults_MouseMove(const QPoint& viewportPos);
    void Picture1_Click();
    void imgWildCharactes_Click();
    void settingChanged();

    RecordTableModel* m_model = nullptr;
    // Set while the load fills the controls: one search ends the load.
    bool m_loading = false;
    QString m_caller;
    SaidOnce m_lackingSaid;
};
