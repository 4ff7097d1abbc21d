#pragma once
// The set-workout editor (a SetEditor): one set workout at a time in name order (rsSetExP, browsed
// with Adodc1), its name, and its exercise lines in a grid over the buffer SETEMP (SetWorkoutStore)
// with each line's calories and the total, for the diet's body weight read when the window opens.
// Set workouts belong to no diet; Save stamps the current one.
//
// The lines are changed only by the line dialog frmAddUptDelSE; the window then marks itself changed
// and calls BindGrid. Save writes the workout and its buffered lines in one transaction.

#include "templates/SetEditor.h"

class QLabel;

class frmSetExercises : public SetEditor {
    Q_OBJECT
public:
    explicit frmSetExercises(QWidget* parent = nullptr);

    void BindGrid() override;

    RecordCursor* rsSetExP = nullptr;
    RecordCursor* rsSetExC = nullptr;
    // The diet's body weight in kilograms, read when the window opens.
    float CurrentWeight = 0;

    // --- controls besides the common ones ---
    QLabel* lblTotal = nullptr;

private:
    void buildControls();

    void loadWindowData() override;

    void cmdAddEntry_Click() override;
    void cmdDeleteEntry_Click() override;
    void openLineDialog(EntryMode mode) override;
    void showLineDialog(const EntryRequest<ExerciseLine>& request);

    void FormatGrid() override;
    void ShowTotalCalories();
    void ClearTotal() override;
};
