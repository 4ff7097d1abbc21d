#pragma once
// The set-meal line dialog of frmSetMeals: adds, changes or deletes one food line of a set meal in
// the editor's buffer only; the set meal is stored when the editor saves it.

#include "editing/FoodEntryDialog.h"

class QComboBox;

class frmAddUptDelSM : public FoodEntryDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelSM(QWidget* parent = nullptr);

    // Shows the dialog modally for the request on the lines of set meal `set`; answers the line
    // written, none when cancelled.
    static std::optional<EntryAnswer<FoodLine>> Open(const EntryRequest<FoodLine>& request, qint32 set);
    void load(const EntryRequest<FoodLine>& request, qint32 set);

    QComboBox* cmbMealType;

private:
    void showOwnControls() override;
    FoodLine shownLine() const override;
    void writeEntry(EntryMode mode, const FoodLine& line, ErrorScope& s) override;

    qint32 m_set = 0;
};
