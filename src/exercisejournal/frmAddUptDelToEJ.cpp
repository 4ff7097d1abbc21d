/*
 * Builds the exercise journal's entry dialog on ExerciseEntryDialog. It gives the base its form
 * name, the text "exercise journal" and two behaviour options, and places its captions, fields and
 * buttons in twips on Picture1. Open hands the request to openEntryDialog. load keeps the
 * journal's open day before Form_Load runs with the diet. writeEntry sends each mode to the
 * store's buffer functions, so the stored tables are never touched here.
 */
#include "exercisejournal/frmAddUptDelToEJ.h"

#include <QLabel>
#include <QPushButton>

#include "exercisejournal/ExerciseJournalStore.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"

namespace EJ = ExerciseJournal;

frmAddUptDelToEJ::frmAddUptDelToEJ(QWidget* parent)
    : ExerciseEntryDialog(QStringLiteral("frmAddUptDelToEJ"), QStringLiteral("exercise journal"), WithoutMets::Reported,
                          BeyondTheColumn::WriteFails, parent)
{
    // Every size here is in twips and converted by twips(); the picture is 6000 by 2700.
    makePicture(6000, 2700);
    auto caption = [&](const QString& text, int left, int top, int width) {
        auto* label = new QLabel(text, Picture1);
        label->setGeometry(twips(left, top, width, 315));
        return label;
    };
    caption(QStringLiteral("Exercise name"), 240, 240, 1400);
    makeExerciseName(twips(1680, 240, 4080, 375));
    QLabel* timeCaption = caption(QStringLiteral("Time"), 240, 840, 1400);
    makeTimeField(twips(1680, 840, 1000, 375));
    // Ties the "Time" caption to the time field as its buddy.
    timeCaption->setBuddy(txtTime);
    caption(QStringLiteral("min."), 2760, 840, 600);
    makeCaloriesLabels(twips(3600, 840, 900, 315), twips(4500, 840, 810, 315), twips(5360, 840, 500, 315));
    makeButtons(twips(240, 1560, 1515, 800), twips(1890, 1560, 1515, 800));
}

std::optional<EntryAnswer<ExerciseLine>> frmAddUptDelToEJ::Open(const EntryRequest<ExerciseLine>& request,
                                                                const Journal& journal)
{
    return openEntryDialog<frmAddUptDelToEJ>(request, journal);
}

void frmAddUptDelToEJ::load(const EntryRequest<ExerciseLine>& request, const Journal& journal)
{
    // The day is kept here because writeEntry's Add stamps each new entry with it.
    m_day = journal.day;
    Form_Load(request, journal.diet);
}

void frmAddUptDelToEJ::writeEntry(EntryMode mode, const ExerciseLine& line, double minutes, const QVariant& calories,
                                  ErrorScope& s)
{
    // Add uses the chosen exercise's code and the open day. Update and Delete key on line.key, the
    // buffered Entry_Code.
    switch (mode) {
        case EntryMode::Add:
            EJ::addEntry(diet().code, m_day, line.exercise, minutes, calories);
            break;
        case EntryMode::Update:
            EJ::updateEntry(line.key, minutes, calories);
            break;
        case EntryMode::Delete:
            EJ::deleteEntry(line.key);
            break;
    }
    s.step(30);
}
