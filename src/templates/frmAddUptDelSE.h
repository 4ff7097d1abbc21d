#pragma once
// The set-workout line dialog of frmSetExercises: adds, changes or deletes one exercise line in the
// editor's buffer only, for the current diet's body weight. Minutes whose calories a journal day
// could not keep are refused, since a workout's lines are copied into the journal.

#include "exercises/ExerciseEntryDialog.h"

class frmAddUptDelSE : public ExerciseEntryDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelSE(QWidget* parent = nullptr);

    // Shows the dialog modally for the request on the lines of set workout `set`; answers the line
    // written, none when cancelled.
    static std::optional<EntryAnswer<ExerciseLine>> Open(const EntryRequest<ExerciseLine>& request, qint32 set);
    void load(const EntryRequest<ExerciseLine>& request, qint32 set);

private:
    void writeEntry(EntryMode mode, const ExerciseLine& line, double minutes, const QVariant& calories,
                    ErrorScope& s) override;

    qint32 m_set = 0;
};
