#pragma once
// The base of the editors of one record per day of a diet (the meal and exercise journals through
// DayJournalEditor, the body journal, the diary), on the record-editor base: the date row, the
// navigator and the day commands they all have, the date picker, and Find over the date finder.

#include <QDate>
#include <functional>

#include "platform/RecordEditor.h"

class DateEdit;
class NavigatorBar;
class QGroupBox;
class QLabel;

class DatedEditor : public RecordEditor {
    Q_OBJECT
public:
    // --- the controls every dated editor has ---
    QGroupBox* freDate = nullptr;
    QLabel* lblDate = nullptr;
    NavigatorBar* Adodc1 = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    DatedEditor(const QString& formName, const QString& finderTag, QWidget* parent,
                ErrorScope::Logging logging = ErrorScope::NoLog);

    // The diet whose records the window shows.
    virtual qint32 editorDiet() const = 0;

    // A date picker: a calendar, a date taken when the box is left, the short date format with a
    // four-digit year.
    static DateEdit* datePicker(QWidget* parent, const char* name);
    // True while the message dialog is showing (a second message would stack on it).
    static bool messageShown();

    // Find (reported as cmdFind_Click): the date finder, under the window's tag, lists the days of
    // editorDiet() and hands its choice back into `chosen`, which starts as the day shown. A day other
    // than the one shown that the cursor holds (by its TheDate column) becomes current.
    void findDay(const std::function<QDate()>& shownDay, QDate& chosen);

private:
    QString m_finderTag;
};
