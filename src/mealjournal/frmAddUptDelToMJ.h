#pragma once
// The meal entry dialog: adds, changes or deletes one entry of the meal journal's open day, in the
// journal's buffer only; the day is stored when the journal saves it.

#include <QDate>

#include "editing/FoodEntryDialog.h"
#include "mealjournal/MealJournalStore.h"

class QComboBox;
class QFrame;
class QLabel;

class frmAddUptDelToMJ : public FoodEntryDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelToMJ(QWidget* parent = nullptr);

    // Shows the dialog modally for the request on the entries of the journal day `day`; answers the
    // entry written, none when cancelled.
    static std::optional<EntryAnswer<FoodLine>> Open(const EntryRequest<FoodLine>& request, const QDate& day);
    void load(const EntryRequest<FoodLine>& request, const QDate& day);

    QLabel* Image1;
    QFrame* Line1;
    QComboBox* cmbMealType;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showOwnControls() override;
    FoodLine shownLine() const override;
    void writeEntry(EntryMode mode, const FoodLine& line, ErrorScope& s) override;
    MealJournal::EntryValues entryValues() const;

    QDate m_day;
};
