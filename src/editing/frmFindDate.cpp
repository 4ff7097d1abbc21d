/*
 * A modal finder lists the stored days of the journal named by a tag. Find runs Form_Load, which
 * takes the title from DateFinder::sourceFor and fills the DateListModel with that journal's days.
 * It then sets the picker to the first day without that change refiltering the list. The list
 * shows days from a given date through showDates, and each committed picker change refilters it.
 * Choose, a double-click or Enter hands the current row's date to DateFinder::deliver and accepts
 * the dialog.
 */
#include "editing/frmFindDate.h"

#include <QDateEdit>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/GlobalVariables.h"
#include "editing/DateFinder.h"
#include "platform/AppError.h"
#include "platform/DateListModel.h"
#include "platform/KeyActions.h"
#include "platform/ModalSeam.h"
#include "platform/Twips.h"
#include "platform/WindowRegistry.h"

namespace {
const QString kForm = QStringLiteral("frmFindDate");
const ErrorTrap trap{kForm};
}  // namespace

frmFindDate::frmFindDate(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Find entry"));
    // The sizes are given in twips over 15: 4560 / 15 = 304 and 5400 / 15 = 360.
    setFixedSize(4560 / 15, 5400 / 15);

    Label1 = new QLabel(QStringLiteral("Choose a date to go to it:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(240, 240, 4080, 300));

    DTPChooseDate = new DateEdit(this);
    DTPChooseDate->setObjectName(QStringLiteral("DTPChooseDate"));
    DTPChooseDate->setGeometry(twips(240, 600, 4080, 375));
    DTPChooseDate->setCalendarPopup(true);
    // Without keyboard tracking, dateChanged fires only when editing ends. A typed date therefore
    // refilters the list once, not once per keystroke.
    DTPChooseDate->setKeyboardTracking(false);
    DTPChooseDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));

    // The days are a model the list reads only for the rows it shows: years of days open at once.
    m_dates = new DateListModel(this);
    lstDates = new QListView(this);
    lstDates->setObjectName(QStringLiteral("lstDates"));
    lstDates->setGeometry(twips(240, 1080, 4080, 2580));
    lstDates->setSelectionMode(QAbstractItemView::SingleSelection);
    lstDates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstDates->setUniformItemSizes(true);
    lstDates->setModel(m_dates);

    cmdChoose = new QPushButton(QStringLiteral("&Choose Entry"), this);
    cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    cmdChoose->setGeometry(twips(480, 3900, 1515, 1155));
    cmdChoose->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(twips(2565, 3900, 1515, 1155));
    cmdCancel->setAutoDefault(false);

    connect(DTPChooseDate, &QDateEdit::dateChanged, this, &frmFindDate::DTPChooseDate_Change);
    connect(cmdChoose, &QPushButton::clicked, this, &frmFindDate::cmdChoose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFindDate::cmdCancel_Click);
    connect(lstDates, &QListView::doubleClicked, this, &frmFindDate::cmdChoose_Click);
    KeyActions::chooseOnEnter(lstDates, [this] { cmdChoose_Click(); });
}

// The result is Modal::exec's return value: Accepted only after a delivered choice.
int frmFindDate::Find(const QString& callerTag)
{
    frmFindDate* finder = WindowRegistry::instance<frmFindDate>();
    finder->Form_Load(callerTag);
    return Modal::exec(finder);
}

void frmFindDate::Form_Load(const QString& callerTag)
{
    trap("Form_Load", [&](ErrorScope& scope) {
        scope.step(10);
        m_caller = callerTag;
        // For an unknown tag the title is left alone. InitializeRecordSet then raises the error
        // for the tag.
        if (const auto source = DateFinder::sourceFor(m_caller)) setWindowTitle(source->title + G().gDietName);
        scope.step(20);
        InitializeRecordSet();
    });
}

void frmFindDate::InitializeRecordSet()
{
    // The list is emptied before the read, so a failed read leaves no days rather than the
    // previous journal's days.
    m_dates->setDays({});
    trap("InitializeRecordSet", [&](ErrorScope& scope) {
        scope.step(10);
        const auto source = DateFinder::sourceFor(m_caller);
        if (!source)
            throw AppError(ErrNo::TypeMismatch,
                           QStringLiteral("The date finder does not know the caller \"%1\"").arg(m_caller));
        scope.step(20);
        m_dates->setDays(DateFinder::dayTexts(*source, G().gDietCode));
        scope.step(30);
        if (m_dates->dayCount() > 0) {
            // The guard stops the resulting dateChanged from filtering the list from this date.
            // The list is shown from its start by showDates just below.
            QScopedValueRollback<bool> guard(ignoreInput, true);
            DTPChooseDate->setDate(m_dates->firstDay());
        }
    });
    // This runs after the trap even when the read failed, so the list and the Choose button match
    // whatever the model holds.
    showDates(QDate());
}

void frmFindDate::showDates(const QDate& from)
{
    m_dates->showFrom(from);
    // The first shown row becomes current, so Choose works without a click. With no rows, Choose
    // is disabled.
    if (m_dates->rowCount() > 0) lstDates->setCurrentIndex(m_dates->index(0));
    cmdChoose->setEnabled(m_dates->rowCount() > 0);
}

void frmFindDate::DTPChooseDate_Change()
{
    if (ignoreInput) return;
    trap("DTPChooseDate_Change", [&](ErrorScope& scope) {
        scope.step(10);
        showDates(DTPChooseDate->date());
    });
}

void frmFindDate::cmdChoose_Click()
{
    trap("cmdChoose_Click", [&](ErrorScope& scope) {
        scope.step(10);
        const QModelIndex current = lstDates->currentIndex();
        // With no current row, Choose does nothing and the dialog stays open.
        if (!current.isValid()) return;
        scope.step(20);
        // The model maps the shown row to its date, so rows filtered by showDates resolve to the
        // right day.
        DateFinder::deliver(m_caller, m_dates->dateAt(current.row()));
        scope.step(30);
        // The dialog accepts only after the date was delivered. A failure in deliver leaves the
        // finder open.
        accept();
    });
}

void frmFindDate::cmdCancel_Click() { reject(); }
