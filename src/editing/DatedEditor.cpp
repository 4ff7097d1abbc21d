/*
 * Builds the date row (picker and bold day caption), checks each date the user picks against the
 * days already taken, and runs the date finder for Find. A picked date goes through the window's
 * hooks in a fixed order inside an error scope: the day to restore, the record following the date,
 * the taken check, then accepted or refused. The finder returns its choice through a receiver that
 * writes TheDate, which findDay reads once the finder closes.
 */
#include "editing/DatedEditor.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "editing/DateFinder.h"
#include "editing/frmFindDate.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/ModalSeam.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"

namespace {
// Name of the record's date column; values go in as text through Dates::toText.
const QString kDate = QStringLiteral("TheDate");
}  // namespace

DatedEditor::DatedEditor(const QString& formName, const QString& finderTag, QWidget* parent,
                         ErrorScope::Logging logging)
    : RecordEditor(formName, parent, logging), m_finderTag(finderTag)
{
    // The finder's choice lands in TheDate; findDay compares it with the shown day after Find
    // returns.
    DateFinder::registerReceiver(m_finderTag, this, [this](const QDate& chosen) { TheDate = chosen; });
}

DateEdit* DatedEditor::buildDateRow(const char* pickerName, const QString& changeProcedure, const QString& takenMessage)
{
    // Kept for pickerChanged, which names its error scope and its refusal message from these.
    m_changeProcedure = changeProcedure;
    m_takenMessage = takenMessage;
    m_picker = new DateEdit(freDate);
    m_picker->setObjectName(QString::fromLatin1(pickerName));
    m_picker->setCalendarPopup(true);
    // With tracking off, dateChanged fires when editing ends rather than on every keystroke, so
    // each date is checked once.
    m_picker->setKeyboardTracking(false);
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A short format such as "dd.MM.yy" becomes "dd.MM.yyyy"; one that already has "yyyy" is left
    // as it is.
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    m_picker->setDisplayFormat(format);
    lblDate = new QLabel(freDate);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblDate->setTextFormat(Qt::PlainText);
    QFont bold = lblDate->font();
    bold.setBold(true);
    lblDate->setFont(bold);
    connect(m_picker, &QDateEdit::dateChanged, this, &DatedEditor::pickerChanged);
    return m_picker;
}

void DatedEditor::showDate(const QDate& date)
{
    // The setDate below emits dateChanged; with ignoreInput set, pickerChanged returns at once,
    // and the flag is restored on leaving.
    QScopedValueRollback<bool> guard(ignoreInput, true);
    if (date.isValid()) m_picker->setDate(date);
    lblDate->setText(date.isValid() ? dayCaption(date) : QString());
}

QString DatedEditor::dayCaption(const QDate& date) const
{
    return Dates::shown(date, QStringLiteral("dddd, dd. MMMM yyyy"));
}

void DatedEditor::followPickedDate(const QDate& picked)
{
    RecordCursor* records = editorCursor();
    // Only a pending new record while Delete is disabled takes the picked date into its date
    // column.
    if (!cmdDelete->isEnabled() && records->isAdding()) records->setValue(kDate, Dates::toText(picked));
}

void DatedEditor::pickerChanged()
{
    // Nothing is checked before the window has tied its records to the base.
    if (ignoreInput || !editorCursor() || !takesPickedDate()) return;
    const QDate picked = m_picker->date();
    const bool ran = trap(m_changeProcedure, [&](ErrorScope& scope) {
        scope.step(10);
        // Read before followPickedDate, which may already have written the picked date into the
        // record.
        const QDate back = dateToRestore();
        followPickedDate(picked);
        scope.step(20);
        // Every stored day of the diet counts as taken, the open record's own included.
        if (!dateTaken(picked)) {
            scope.step(30);
            dateAccepted(picked);
            return;
        }
        scope.step(40);
        if (!messageShown()) frmMessage::Show(m_takenMessage);
        dateRefused(back);
    });
    // trap gives false when the handler threw, letting the window put its picker back.
    if (!ran) dateCheckFailed();
}

bool DatedEditor::messageShown()
{
    frmMessage* message = WindowRegistry::existing<frmMessage>();
    return message && message->isVisible();
}

void DatedEditor::findDay(const std::function<QDate()>& shownDay)
{
    trap("cmdFind_Click", [&](ErrorScope& scope) {
        scope.step(10);
        const QDate shown = shownDay();
        TheDate = shown;
        scope.step(20);
        {
            // The finder lists the days of the current diet: for the time it is open, that is the diet
            // the window works on.
            QScopedValueRollback<qint32> current(G().gDietCode, editorDiet());
            frmFindDate::Find(m_finderTag);
        }
        scope.step(30);
        RecordCursor* days = editorCursor();
        // A cancelled finder or the same day leaves TheDate equal to the shown day, so nothing
        // moves.
        if (!days || !TheDate.isValid() || TheDate == shown) return;
        const int row = days->indexOf(kDate, Dates::toText(TheDate));
        // A day the cursor does not hold leaves the current row as it is.
        if (row >= 0) days->moveTo(row);
    });
}
