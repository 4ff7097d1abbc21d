#include "editing/DatedEditor.h"

#include <QLocale>
#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "editing/frmFindDate.h"
#include "platform/Clock.h"
#include "platform/DateEdit.h"
#include "platform/ModalSeam.h"
#include "platform/RecordCursor.h"
#include "platform/WindowRegistry.h"

DatedEditor::DatedEditor(const QString& formName, const QString& finderTag, QWidget* parent,
                         ErrorScope::Logging logging)
    : RecordEditor(formName, parent, logging), m_finderTag(finderTag)
{
}

DateEdit* DatedEditor::datePicker(QWidget* parent, const char* name)
{
    auto* picker = new DateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setCalendarPopup(true);
    picker->setKeyboardTracking(false);
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    picker->setDisplayFormat(format);
    return picker;
}

bool DatedEditor::messageShown()
{
    frmMessage* message = WindowRegistry::existing<frmMessage>();
    return message && message->isVisible();
}

void DatedEditor::findDay(const std::function<QDate()>& shownDay, QDate& chosen)
{
    trap("cmdFind_Click", [&](ErrorScope& scope) {
        scope.step(10);
        const QDate shown = shownDay();
        chosen = shown;
        scope.step(20);
        {
            // The finder lists the days of the current diet: for the time it is open, that is the diet
            // the window works on.
            QScopedValueRollback<qint32> current(G().gDietCode, editorDiet());
            frmFindDate::Find(m_finderTag);
        }
        scope.step(30);
        RecordCursor* days = editorCursor();
        if (!days || !chosen.isValid() || chosen == shown) return;
        const int row = days->indexOf(QStringLiteral("TheDate"), Dates::toText(chosen));
        if (row >= 0) days->moveTo(row);
    });
}
