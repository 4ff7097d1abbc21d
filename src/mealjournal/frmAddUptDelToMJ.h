#pragma once
// The meal entry dialog: adds a food to the meal journal's open day, or changes or deletes the
// entry selected in the journal's grid. It works on the journal's buffer only (MealJournalStore);
// the day is stored when the journal saves it.
//
// The mode comes from gCaller: "Update" and "Delete" act on the journal's selected grid row, any
// other tag ("Add") adds TheFoodCode, which the food chooser sets. The ten amounts (calories and the
// nine tracked nutrients) follow the measure and the quantity shown and are stored as shown. After a
// change the journal is marked changed and rebuilt, and the dialog closes.
//
// Failures are reported as "Error <n> (<description>) in procedure <p> of Form frmAddUptDelToMJ at
// <s>" and logged to the error log.

#include "mealjournal/FoodEntryDialog.h"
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
