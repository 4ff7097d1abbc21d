#pragma once
// The meal entry dialog: adds, changes or deletes (by gCaller) one entry of the meal journal's open
// day, in the journal's buffer only; the day is stored when the journal saves it.

#include "editing/FoodEntryDialog.h"
#include "mealjournal/MealJournalStore.h"

class QComboBox;
class QFrame;
class QLabel;

class frmAddUptDelToMJ : public FoodEntryDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelToMJ(QWidget* parent = nullptr);

    // Loads the dialog for gCaller's mode (with the food to add for "Add") and shows it modally;
    // returns when it has closed.
    static void Open(qint32 theFoodCode = 0);

    QLabel* Image1;
    QFrame* Line1;
    QComboBox* cmbMealType;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* owner() const override;
    ChosenLine readChosenLine() override;
    void showOwnControls() override;
    void writeEntry(EntryMode mode, ErrorScope& s) override;
    void entryWritten(bool changed) override;
    MealJournal::EntryValues entryValues() const;

    qint32 m_entryCode = 0;  // the buffered entry changed or deleted
};
