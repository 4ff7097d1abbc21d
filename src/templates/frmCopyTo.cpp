#include "templates/frmCopyTo.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "editing/FoodEntry.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/DrawnPicture.h"
#include "platform/KeyActions.h"
#include "platform/ModalSeam.h"
#include "platform/Twips.h"
#include "templates/JournalCopy.h"

namespace {
const QString kForm = QStringLiteral("frmCopyTo");
const ErrorTrap trap{kForm, ErrorScope::Log};
}  // namespace

QString frmCopyTo::ParentForm;

frmCopyTo::frmCopyTo(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(3885 / kTwipsPerPixel + 60, 5550 / kTwipsPerPixel);
    (new DrawnPicture(this, QStringLiteral("Picture1"), rect()))->fill(QColor(240, 244, 250), QColor(212, 222, 236));
    (new DrawnPicture(this, QStringLiteral("Image1"), twips(420, 3600, 3135, 120)))
        ->fill(QColor(70, 120, 170), QColor(170, 200, 225), DrawnPicture::Direction::Across);
    auto* label1 = new QLabel(QStringLiteral("Select date to copy to:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twips(450, 330, 2175, 375));
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setGeometry(twips(465, 720, 3105 + 600, 2655));
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The month bar and the chosen day are drawn in the highlight colour: dark enough for white text.
    QPalette calendar = MonthView1->palette();
    calendar.setColor(QPalette::Highlight, QColor(30, 90, 150));
    MonthView1->setPalette(calendar);
    // The year box a click on the year shows stands in the month bar with the focus: framed, so its
    // text and arrows lie inside the focus mark, and with room round it in the bar, so the mark
    // keeps a pixel clear of the month beside it and of the days below.
    if (auto* year = MonthView1->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"))) year->setFrame(true);
    if (auto* bar = MonthView1->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
        bar && bar->layout()) {
        const QMargins m = bar->layout()->contentsMargins();
        bar->layout()->setContentsMargins(m.left(), m.top() + 2, m.right(), m.bottom() + 2);
        bar->layout()->setSpacing(bar->layout()->spacing() + 2);
    }
    DrawnPicture::around(MonthView1, QStringLiteral("Shape1"), 4, DrawnPicture::Shape::Box)
        ->outline(QColor(70, 120, 170), 2);
    label1->setBuddy(MonthView1);
    // The chosen day is always a day of the page shown: the month arrows, the month menu and the year
    // box take it along to the same day of the new month, or to that month's last day, and digits
    // typed on the days choose a day of that month (eventFilter), so OK copies into the day the person
    // sees chosen.
    connect(MonthView1, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate chosen = MonthView1->selectedDate();
        if (chosen.year() == year && chosen.month() == month) return;
        const int last = QDate(year, month, 1).daysInMonth();
        MonthView1->setSelectedDate(QDate(year, month, std::min(chosen.day(), last)));
    });
    MonthView1->setDateEditEnabled(false);
    if (auto* days = MonthView1->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
        days->installEventFilter(this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips(420, 4050, 1515, 1155));
    cmdOK->setAutoDefault(false);
    // The action is what Return does, from any box, the calendar (which keeps the key) included.
    cmdOK->setDefault(true);
    KeyActions::actOnEnter(MonthView1, [this] { cmdOK->click(); });
    // The month and the year open their choosers from the keyboard too: Tab reaches them (after
    // Cancel, before the days, as they are read), and Space or Return opens them. Return in the year
    // box takes the year typed, as a click elsewhere does, and leaves the focus on the year; it copies
    // nothing.
    for (const char* name : {"qt_calendar_monthbutton", "qt_calendar_yearbutton"})
        if (auto* button = MonthView1->findChild<QToolButton*>(QLatin1String(name))) {
            button->setFocusPolicy(Qt::TabFocus);
            // Its face is the bar's colour, which the focus mark stands against.
            button->setBackgroundRole(QPalette::Highlight);
            button->setAutoFillBackground(true);
        }
    if (auto* year = MonthView1->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit")))
        year->installEventFilter(this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(2040, 4050, 1515, 1155));
    cmdCancel->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmCopyTo::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

bool frmCopyTo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched->objectName() == QLatin1String("qt_calendar_calendarview")) {
        if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        if (text.size() != 1 || !text.at(0).isDigit() || text.at(0).digitValue() < 0 ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return QDialog::eventFilter(watched, event);
        TypedDay_Change(text.at(0).digitValue());
        return true;
    }
    auto* year = qobject_cast<QSpinBox*>(watched);
    if (!year || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & ~Qt::KeypadModifier))
        return QDialog::eventFilter(watched, event);
    event->accept();
    if (event->type() == QEvent::KeyPress) {
        TypedYear_Take();
        if (auto* button = MonthView1->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")))
            button->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

void frmCopyTo::TypedYear_Take()
{
    auto* year = MonthView1->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
    if (!year || !year->isVisible()) return;
    // The calendar takes the year when its box reports the editing finished; the page goes to that
    // year and the chosen day with it.
    year->interpretText();
    QMetaObject::invokeMethod(year, "editingFinished");
}

// Digits typed together choose the day they make ("2", "0": the 20th) of the month shown; a digit
// typed after a pause, or one that would make no day of that month, starts a new day.
void frmCopyTo::TypedDay_Change(int digit)
{
    const QDate first(MonthView1->yearShown(), MonthView1->monthShown(), 1);
    const bool together = m_typedAt.isValid() && m_typedAt.elapsed() < QApplication::keyboardInputInterval();
    m_typedAt.start();
    int day = together ? m_typedDay * 10 + digit : digit;
    if (day > first.daysInMonth()) day = digit;
    m_typedDay = day;
    if (day >= 1) MonthView1->setSelectedDate(first.addDays(day - 1));
}

void frmCopyTo::Open(const QString& parentForm, qint32 setCode)
{
    ParentForm = parentForm;
    auto* window = new frmCopyTo;
    window->m_setCode = setCode;
    Modal::exec(window);
}

void frmCopyTo::Form_Load()
{
    MonthView1->setSelectedDate(Clock::today());
    setWindowTitle((JournalCopy::isExerciseJournal(JournalCopy::sourceOf(ParentForm))
                        ? QStringLiteral("Copy to exercise journal: ")
                        : QStringLiteral("Copy to meal journal: ")) +
                   G().gDietName);
}

bool frmCopyTo::DateExists(bool& exists)
{
    return trap("DateExists", [&](ErrorScope&) {
        exists = JournalCopy::DateExists(JournalCopy::sourceOf(ParentForm), G().gDietCode, MonthView1->selectedDate());
    });
}

bool frmCopyTo::CopyToJournal(bool overwrite)
{
    return trap("CopyToJournal", [&](ErrorScope& s) {
        s.step(10);
        JournalCopy::Request request;
        request.source = JournalCopy::sourceOf(ParentForm);
        request.diet = G().gDietCode;
        request.day = MonthView1->selectedDate();
        request.overwrite = overwrite;
        s.step(20);
        request.code = m_setCode;
        s.step(30);
        if (JournalCopy::isExerciseJournal(request.source))
            request.weightKg = JournalCopy::copyWeightKg();
        else
            request.nutrientCodes = FoodEntry::checkedNutrientCodes(G().gNutrient);
        s.step(40);
        if (JournalCopy::CopyToJournal(request)) return true;
        // A line the journal could not hold: nothing was written.
        frmMessage::Show(QStringLiteral("Entry is too large.,1"));
        return false;
    });
}

QString frmCopyTo::GetTheMessage() const
{
    return JournalCopy::isExerciseJournal(JournalCopy::sourceOf(ParentForm))
               ? QStringLiteral("The workout has been copied.,1")
               : QStringLiteral("The meal has been copied.,1");
}

void frmCopyTo::cmdOK_Click()
{
    // One click copies once, however the click arrives.
    if (m_busy) return;
    QScopedValueRollback<bool> busy(m_busy, true);
    // A year typed and left in its box is the one the person sees: OK takes it however it is pressed
    // (its access key leaves the focus in the box, where a click takes it away), as Return there does.
    TypedYear_Take();
    cmdOK->setEnabled(false);
    bool exists = false;
    if (DateExists(exists)) {
        const bool copy =
            !exists ||
            frmMessage::Show(QStringLiteral("This date is already full, would you like to overwrite it ?,2"));
        if (copy && CopyToJournal(exists)) frmMessage::Show(GetTheMessage());
    }
    accept();
}
