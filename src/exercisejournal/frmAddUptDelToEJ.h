#pragma once
// The exercise entry dialog of the exercise journal: adds, changes or deletes one entry of the open
// day in the journal's buffer only; the day is stored when the journal saves it. The stored
// Calories_F is the shown value made whole (a value the column cannot hold fails the add or change,
// which is reported, and the dialog closes with nothing written); Enter acts on the action button.

#include <QDate>

#include "exercises/ExerciseEntryDialog.h"

class frmAddUptDelToEJ : public ExerciseEntryDialog {
    Q_OBJECT
public:
    explicit frmAddUptDelToEJ(QWidget* parent = nullptr);

    // The journal the entry belongs to: its open day, and the diet it was opened with.
    struct Journal {
        QDate day;
        Diet diet;
    };
    // Shows the dialog modally for the request; answers the entry written, none when cancelled.
    static std::optional<EntryAnswer<ExerciseLine>> Open(const EntryRequest<ExerciseLine>& request,
                                                         const Journal& journal);
    void load(const EntryRequest<ExerciseLine>& request, const Journal& journal);

private:
    void writeEntry(EntryMode mode, const ExerciseLine& line, double minutes, const QVariant& calories,
                    ErrorScope& s) override;

    QDate m_day;
};
