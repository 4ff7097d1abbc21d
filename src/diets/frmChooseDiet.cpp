/*
 * Lets the person pick which stored diet becomes current and which one carries the default mark.
 * The constructor loads the diets into rsChooseDiets, rewriting each row's Loss as text with the
 * diet's unit, then finds the default row, binds grid and navigator to the cursor and formats the
 * columns. Pressing a Default cell writes the new mark to the table before the cursor's rows
 * follow it. Choose hands the current row, with its whole stored name, to
 * DietStore::makeDietCurrent and closes unless the row is damaged. Every handler runs inside trap
 * with numbered steps.
 */
#include "diets/frmChooseDiet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "diets/DietStore.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/FocusMark.h"
#include "platform/KeyActions.h"
#include "platform/LongText.h"
#include "platform/NavigatorBar.h"
#include "platform/RecordCursor.h"
#include "platform/Values.h"
#include "platform/WindowParts.h"
#include "platform/WindowRegistry.h"

namespace {
// The window's object name and the form name each error scope reports.
const QString kForm = QStringLiteral("frmChooseDiet");

// Grid columns: the row set's columns they show.
const QStringList kShown = {QStringLiteral("Diet_Name"), QStringLiteral("Default"), QStringLiteral("Goal_Date"),
                            QStringLiteral("Loss")};
// Position of "Default" in kShown, and so the grid column that acts as a button; clicks, Space and
// tooltips all test against it.
constexpr int kDefaultColumn = 1;

// The Default cell is drawn as a button: pressing it moves the default mark to its row. The button
// stands inside the current cell's ring, a pixel clear of it.
class DefaultButtonDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Qt calls this while it paints: nothing may escape it. The model answers an unreadable mark
        // with an empty text; anything else the drawing meets leaves the cell unpainted.
        try {
            paintButton(painter, option, index);
        } catch (...) {
        }
    }

private:
    static void paintButton(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        // The cell shows the grid's own ground, chosen or not: its ring is set off against that.
        QStyleOptionViewItem cell(option);
        cell.state &= ~QStyle::State_Selected;
        FocusMark::drawCurrentCell(*painter, cell);
        QStyleOptionButton button;
        // The button is inset by the ring's width plus one pixel on each side: with a ring 2
        // pixels wide, a 53 by 20 cell leaves a 47 by 14 button.
        const int margin = FocusMark::cellRingWidth(cell) + 1;
        button.rect = option.rect.adjusted(margin, margin, -margin, -margin);
        // The label is the cell's formatted display text, the Yes or No that FormatGrid's
        // formatter gives.
        button.text = index.data(Qt::DisplayRole).toString();
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        const QWidget* widget = option.widget;
        // Without a widget in the option, the application's style draws the button.
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    }
};

// Only "M" picks kilograms; any other system, Null included, shows pounds. The number follows the
// default locale, so a rate of 1.5 on a metric diet reads "1.5 kgs/week" where the decimal mark is
// a point.
QString lossText(const QVariant& rate, const QVariant& system)
{
    if (rate.isNull() || !rate.isValid()) return QString();
    // A rate that is not a number (a row another tool damaged) shows as nothing, not as 0.
    bool number = false;
    const double value = rate.toDouble(&number);
    if (!number) return QString();
    const QString unit =
        system.toString() == QLatin1String("M") ? QStringLiteral("kgs/week") : QStringLiteral("lbs/week");
    return QLocale().toString(value) + QLatin1Char(' ') + unit;
}
}  // namespace

frmChooseDiet::frmChooseDiet(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setWindowTitle(QStringLiteral("Choose Diet"));
    // The cursor exists before the controls and Form_Load, which fill and bind it.
    rsChooseDiets = new RecordCursor(this);
    buildControls();
    Form_Load();
}

void frmChooseDiet::buildControls()
{
    auto* page = new QVBoxLayout(this);
    auto* picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    auto* top = new QHBoxLayout(picture);
    auto* image = new QLabel(picture);
    image->setObjectName(QStringLiteral("Image1"));
    image->setFixedSize(32, 32);
    image->setAutoFillBackground(true);
    QPalette imagePalette = image->palette();
    imagePalette.setColor(QPalette::Window, QColor(255, 190, 0));
    image->setPalette(imagePalette);
    Label1 = new QLabel(QStringLiteral("Present Diet:"), picture);
    Label1->setObjectName(QStringLiteral("Label1"));
    DietName = new QLabel(picture);
    DietName->setObjectName(QStringLiteral("DietName"));
    QFont bold = DietName->font();
    bold.setBold(true);
    DietName->setFont(bold);
    // The name takes the room beside its caption and no more, however long it is: fitted to it, the
    // rest "…" with the name as the tooltip.
    DietName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Its resizes reach eventFilter, which fits the name again to the new width.
    DietName->installEventFilter(this);
    top->addWidget(image);
    top->addWidget(Label1);
    top->addWidget(DietName, 1);
    page->addWidget(picture);

    DataGrid1 = new QTableView(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid1->setMouseTracking(true);
    // The viewport's mouse moves reach eventFilter, which turns them into tooltips;
    // setMouseTracking above lets moves arrive without a pressed button.
    DataGrid1->viewport()->installEventFilter(this);
    DataGrid1->setMinimumSize(480, 200);
    page->addWidget(DataGrid1, 1);

    Adodc1 = NavigatorBar::inLayout(QStringLiteral("Adodc1"), this);
    Adodc1->setCaptionPrefix(QStringLiteral("Record: "));
    page->addWidget(Adodc1);

    auto* buttons = new QHBoxLayout;
    cmdChoose = new QPushButton(QStringLiteral("&Choose Diet"), this);
    cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    cmdChoose->setToolTip(QStringLiteral("Setting a Diet as the default Diet, does NOT choose that Diet "));
    // Neither button becomes the dialog's default, so Enter in the grid is left to the
    // chooseOnEnter action below.
    cmdChoose->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Exit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Exits the form , without choosing a different Diet"));
    cmdCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(cmdChoose);
    buttons->addWidget(cmdCancel);
    page->addLayout(buttons);
    connect(cmdChoose, &QPushButton::clicked, this, &frmChooseDiet::cmdChoose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChooseDiet::cmdCancel_Click);
    connect(DataGrid1, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Only a press on the Default column moves the mark.
        if (index.isValid() && index.column() == kDefaultColumn) DataGrid1_ButtonClick(index.row());
    });
    KeyActions::chooseOnEnter(DataGrid1, [this] { cmdChoose_Click(); });
    // Space on the "Default" cell toggles it as a click does.
    KeyActions::clickOnSpace(DataGrid1, [this](int row, int column) {
        if (column == kDefaultColumn) DataGrid1_ButtonClick(row);
    });
}

void frmChooseDiet::Form_Load()
{
    trap("Form_Load", [this](ErrorScope& scope) {
        scope.step(10);
        // The title is set once here, naming the diet that was current when the window opened.
        setWindowTitle(QStringLiteral("Choose a diet: ") + G().gDietName);
        scope.step(20);
        InitializeRecordSet();
        scope.step(30);
        // With no diet stored nothing is bound and the grid stays empty; m_unloaded records that
        // the window has nothing to offer.
        if (rsChooseDiets->count() > 0) {
            GetDefault();
            // FormatGrid comes after BindGrid because it works on m_model, which BindGrid creates.
            BindGrid();
            FormatGrid();
            m_presentDiet = G().gDietName.isEmpty() ? QStringLiteral("Please choose a diet") : G().gDietName;
            WindowParts::setFittedText(DietName, m_presentDiet);
        } else {
            scope.step(40);
            frmMessage::Show(QStringLiteral("There are no saved diets, open a new diet first.,1"));
            m_unloaded = true;
        }
    });
}

void frmChooseDiet::InitializeRecordSet()
{
    trap("InitializeRecordSet", [this](ErrorScope& scope) {
        scope.step(10);
        RecordCursor loaded;
        // Diet_Name is loaded among the texts kept as their stored bytes, already cut by the
        // chooser's query to what a line shows.
        loaded.load(DietStore::chooserQuery(), {}, {QStringLiteral("Diet_Name")});
        scope.step(20);
        // Loss: the weekly rate as text with the diet's unit.
        const int loss = loaded.columnIndex(QStringLiteral("Loss"));
        // Rows are copied value by value so the Loss cell can be replaced by its text; the
        // dialog's cursor then takes the columns and these rows whole.
        QList<QVariantList> rows;
        for (int row = 0; row < loaded.count(); ++row) {
            QVariantList values;
            for (int column = 0; column < loaded.columns().size(); ++column) values << loaded.valueAt(row, column);
            values[loss] = lossText(loaded.valueAt(row, QStringLiteral("Weight_Loss")),
                                    loaded.valueAt(row, QStringLiteral("Measurement_Sys")));
            rows << values;
        }
        rsChooseDiets->setRows(loaded.columns(), rows);
    });
}

void frmChooseDiet::GetDefault()
{
    trap("GetDefault", [this](ErrorScope& scope) {
        scope.step(10);
        // The row whose Default equals 1 is kept 1-based: a mark on the third row gives 3, and -1
        // means no row carries it.
        const int row = rsChooseDiets->indexOf(QStringLiteral("Default"), 1);
        intDefaultPosition = row >= 0 ? qint16(row + 1) : qint16(-1);
        // The grid opens on the first diet, not on the default one.
        rsChooseDiets->moveFirst();
    });
}

void frmChooseDiet::BindGrid()
{
    trap("BindGrid", [this](ErrorScope& scope) {
        scope.step(10);
        Adodc1->setCursor(rsChooseDiets);
        m_model = new RecordTableModel(rsChooseDiets, this);
        m_model->setColumns(kShown);
        DataGrid1->setModel(m_model);
        followCursor(DataGrid1, rsChooseDiets);
    });
}

void frmChooseDiet::FormatGrid()
{
    trap("FormatGrid", [this](ErrorScope& scope) {
        scope.step(10);
        m_model->setHeaderText(0, QStringLiteral("Diet Name"));
        m_model->setHeaderText(1, QStringLiteral("Default"));
        m_model->setHeaderText(2, QStringLiteral("Goal"));
        m_model->setHeaderText(3, QStringLiteral("Loss"));
        // A name read as far as its line shows it, shown as the whole name's line would be.
        m_model->setFormatter(0, [](const QVariant& v) { return LongText::line(v.toString()); });
        m_model->setFormatter(
            1, [](const QVariant& v) { return Values::boolean(v) ? QStringLiteral("Yes") : QStringLiteral("No"); });
        m_model->setFormatter(
            2, [](const QVariant& v) { return Dates::shown(Dates::fromValue(v), QLocale::ShortFormat); });
        DataGrid1->setItemDelegateForColumn(kDefaultColumn, new DefaultButtonDelegate(DataGrid1));
        // Widths are in twips at 15 per pixel with integer division: 3125 gives 208 pixels, 800
        // gives 53, 1570 gives 104 and 1225 gives 81; rows are 300 / 15 = 20 pixels high.
        const int widths[] = {3125, 800, 1570, 1225};  // twips
        QHeaderView* header = DataGrid1->horizontalHeader();
        for (int column = 0; column < 4; ++column) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            DataGrid1->setColumnWidth(column, widths[column] / 15);
        }
        DataGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        DataGrid1->verticalHeader()->setDefaultSectionSize(300 / 15);
    });
}

void frmChooseDiet::DataGrid1_ButtonClick(int row)
{
    trap("DataGrid1_ButtonClick", [&](ErrorScope& scope) {
        scope.step(10);
        // A row out of range, or a move the cursor refuses, ends the press without touching the
        // mark.
        if (row < 0 || row >= rsChooseDiets->count()) return;
        if (rsChooseDiets->index() != row && !rsChooseDiets->moveTo(row)) return;
        scope.step(20);
        // The default diet's own button cannot clear its mark, so some row always keeps it.
        if (Values::boolean(rsChooseDiets->value(QStringLiteral("Default")))) {
            frmMessage::Show(QStringLiteral("There must be one default diet in the system.,1"));
            return;
        }
        scope.step(30);
        // previous is the 0-based row of the old mark, or -1 when no row had it or it is this row;
        // with the mark on row 2 (position 3) and row 0 pressed, previous is 2 and the position
        // becomes 1.
        const int previous = intDefaultPosition > 0 && intDefaultPosition - 1 != row ? intDefaultPosition - 1 : -1;
        const qint32 code = Values::int32(rsChooseDiets->value(QStringLiteral("Diet_Code")));
        std::optional<qint32> previousCode;
        if (previous >= 0) previousCode = Values::int32(rsChooseDiets->valueAt(previous, QStringLiteral("Diet_Code")));
        // Written first: the grid shows a mark only once the table holds it.
        DietStore::setDefaultDiet(code, previousCode);
        scope.step(40);
        intDefaultPosition = qint16(row + 1);
        // The cursor then follows the table: the old row is cleared, and the cursor returns to the
        // pressed row to set its mark, so the current row ends where the press was.
        if (previous >= 0) {
            rsChooseDiets->moveTo(previous);
            rsChooseDiets->setValue(QStringLiteral("Default"), 0);
            rsChooseDiets->commitEdit();
            rsChooseDiets->moveTo(row);
        }
        rsChooseDiets->setValue(QStringLiteral("Default"), 1);
        rsChooseDiets->commitEdit();
        rsChooseDiets->moveRelative(0);
    });
}

void frmChooseDiet::cmdChoose_Click()
{
    trap("cmdChoose_Click", [this](ErrorScope& scope) {
        scope.step(10);
        if (!rsChooseDiets->onRow()) return;
        scope.step(20);
        // The chooser's diet takes no reminder switches: both reminders are on again.
        DietStore::MakeCurrent how;
        how.reminderSwitches = false;
        // The list holds each name only as far as its line shows it; the diet made current takes its
        // whole name.
        const QVariant name = DietStore::wholeName(rsChooseDiets->value(QStringLiteral("Diet_Code")));
        // Every column but Diet_Name comes from the cursor's current row; the name comes from
        // wholeName unless that is Null, when the cut name in the list is used.
        const DietStore::MadeCurrent made = DietStore::makeDietCurrent(
            [this, &name](const QString& column) {
                return column == QLatin1String("Diet_Name") && !name.isNull() ? name : rsChooseDiets->value(column);
            },
            how);
        if (!made.damaged.isEmpty()) {
            // The diet that was current stays so; the person may choose another or close.
            frmMessage::Show(made.damaged);
            return;
        }
        // A message from the goal computation is shown before closing; it does not keep the window
        // open.
        if (!made.message.isEmpty()) frmMessage::Show(made.message);
        scope.step(70);
        close();
    });
}

void frmChooseDiet::cmdCancel_Click() { close(); }

void frmChooseDiet::DataGrid1_MouseMove(const QPoint& position)
{
    trap("DataGrid1_MouseMove", [this, &position](ErrorScope& scope) {
        scope.step(10);
        if (rsChooseDiets->count() == 0) {
            DataGrid1->setToolTip(QString());
            DataGrid1->viewport()->setToolTip(QString());
            return;
        }
        scope.step(20);
        const QModelIndex index = DataGrid1->indexAt(position);
        if (!index.isValid() || !m_model) return;  // below the last row the tooltip stays as it was
        // cursorColumn maps the grid column to the cursor's column, because the grid shows only
        // the four kShown columns of the wider row set.
        const QVariant value = rsChooseDiets->valueAt(index.row(), m_model->cursorColumn(index.column()));
        QString text;
        // The tooltip repeats the cell's value: Default as True or False rather than the cell's
        // Yes or No, the goal as a short date, and the name and Loss as one line of text.
        if (index.column() == kDefaultColumn)
            text = Values::boolean(value) ? QStringLiteral("True") : QStringLiteral("False");
        else if (index.column() == 2)
            text = Dates::shown(Dates::fromValue(value), QLocale::ShortFormat);
        else
            text = LongText::line(value.toString());
        DataGrid1->setToolTip(text);
        DataGrid1->viewport()->setToolTip(text);
    });
}

bool frmChooseDiet::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only watches: name resizes refit the shown diet name, grid mouse moves update the
    // tooltip, and every event still goes on to QDialog.
    if (watched == DietName && event->type() == QEvent::Resize) WindowParts::setFittedText(DietName, m_presentDiet);
    if (watched == DataGrid1->viewport() && event->type() == QEvent::MouseMove)
        DataGrid1_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QDialog::eventFilter(watched, event);
}
