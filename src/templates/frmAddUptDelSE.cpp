/*
 * Builds and runs the set-workout line dialog on top of ExerciseEntryDialog. The constructor lays
 * out the picture, name, time and calories controls in twips, and Open shows the dialog modally.
 * load records which set workout the lines belong to and then calls Form_Load with the diet's
 * code, name, measurement system and starting weight. writeEntry turns the confirmed add, update
 * or delete into a change in the SETEMP buffer through SetWorkouts, so nothing reaches the stored
 * workout until its editor saves it.
 */
#include "templates/frmAddUptDelSE.h"

#include <QLabel>

#include "app/GlobalVariables.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"
#include "platform/ValidatedField.h"
#include "templates/SetWorkoutStore.h"

frmAddUptDelSE::frmAddUptDelSE(QWidget* parent)
    : ExerciseEntryDialog(QStringLiteral("frmAddUptDelSE"), QStringLiteral("workouts"), WithoutMets::BurnsNothing,
                          BeyondTheColumn::MinutesRefused, parent)
{
    makePicture(7980, 3105);
    DrawnPicture::ground(Picture1, QColor(240, 244, 250), QColor(212, 222, 236));
    // Creates a named plain-text label on Picture1 at a twip rectangle and returns it, so the
    // caller can set its buddy.
    auto label = [this](const char* name, const QString& text, QRect where) {
        auto* l = new QLabel(text, Picture1);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(where);
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    auto* label1 = label("Label1", QStringLiteral("Exercise name"), twips(270, 360, 1545, 315));
    // Two lines of the name, as the food entry dialogs show a food: the start of a longer one, the
    // whole of it in the box's tip.
    makeExerciseName(twips(2010, 360, 3345, 645));
    // Each caption is tied to its field after that field exists, so the field's pointer is valid
    // here.
    label1->setBuddy(txtExerciseName);
    auto* label3 = label("Label3", QStringLiteral("Time"), twips(5475, 360, 765, 375));
    makeTimeField(twips(6150, 360, 975, 360));
    label3->setBuddy(txtTime);
    label("Label4", QStringLiteral("min."), twips(7170, 360, 615, 375));
    makeCaloriesLabels(twips(3540, 1605, 1035, 255), twips(4440, 1605, 765, 255), twips(5370, 1605, 555, 255));
    // The rules take pixels, so each twip coordinate is divided by kTwipsPerPixel.
    DrawnPicture::rule(Picture1, QStringLiteral("Line1"), 3450 / kTwipsPerPixel, 5850 / kTwipsPerPixel,
                       1920 / kTwipsPerPixel, QColor(70, 120, 170));
    DrawnPicture::rule(Picture1, QStringLiteral("Line2"), 3450 / kTwipsPerPixel, 5865 / kTwipsPerPixel,
                       1995 / kTwipsPerPixel, QColor(70, 120, 170));
    (new DrawnPicture(Picture1, QStringLiteral("Image1"), twips(3450, 2520, 4320, 120)))
        ->fill(QColor(70, 120, 170), QColor(170, 200, 225), DrawnPicture::Direction::Across);
    makeButtons(twips(360, 1605, 1515, 1155), twips(1920, 1605, 1515, 1155));
}

std::optional<EntryAnswer<ExerciseLine>> frmAddUptDelSE::Open(const EntryRequest<ExerciseLine>& request, qint32 set)
{
    return openEntryDialog<frmAddUptDelSE>(request, set);
}

void frmAddUptDelSE::load(const EntryRequest<ExerciseLine>& request, qint32 set)
{
    // m_set is kept first, because writeEntry reads it for every add and delete.
    m_set = set;
    const GlobalVariables& g = G();
    Form_Load(request, {g.gDietCode, g.gDietName, g.gMeasurementSys, g.gStartingWeight});
}

void frmAddUptDelSE::writeEntry(EntryMode mode, const ExerciseLine& line, double minutes, const QVariant&, ErrorScope&)
{
    // The buffer keeps minutes as a single; the calories are worked out anew wherever they are shown.
    switch (mode) {
        case EntryMode::Add:
            // The minutes pass toSingleChecked before they are stored; the new line's EntryCode
            // that addLine answers is not used here.
            SetWorkouts::addLine(m_set, line.exercise, Numbers::singleAsDecimal(Numbers::toSingleChecked(minutes)));
            break;
        case EntryMode::Update:
            // An update addresses the line by its EntryCode alone, and updateLine throws AppError
            // when that line is no longer buffered.
            SetWorkouts::updateLine(line.key, Numbers::singleAsDecimal(Numbers::toSingleChecked(minutes)));
            break;
        case EntryMode::Delete:
            // A delete is limited to both this set and the EntryCode, and it raises nothing when
            // no line matches.
            SetWorkouts::deleteLine(m_set, line.key);
            break;
    }
}
