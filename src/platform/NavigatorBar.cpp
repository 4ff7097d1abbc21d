#include "platform/NavigatorBar.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <memory>

#include "platform/AppError.h"
#include "platform/RecordCursor.h"

namespace {
QToolButton* makeButton(const QString& name, const QString& glyph, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(glyph);
    button->setToolTip(tip);
    button->setAutoRaise(false);
    // Tab reaches the buttons as any other (Space or Enter then presses them); a click leaves the
    // focus in the box being edited, as before.
    button->setFocusPolicy(Qt::TabFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
}

// A move started from a control ends there: a failure is reported, never thrown into Qt.
void guarded(const char* procedure, const QString& owner, const std::function<void()>& move)
{
    trapErrors(QString::fromLatin1(procedure), owner, ErrorScope::NoLog, move);
}
}  // namespace

NavigatorBar* NavigatorBar::inLayout(const QString& name, QWidget* parent)
{
    auto* bar = new NavigatorBar(name, parent);
    bar->setMinimumHeight(26);
    return bar;
}

NavigatorBar::NavigatorBar(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    First = makeButton(QStringLiteral("First"), QStringLiteral("|\u25C0"), tr("First"), this);
    Previous = makeButton(QStringLiteral("Previous"), QStringLiteral("\u25C0"), tr("Previous"), this);
    Next = makeButton(QStringLiteral("Next"), QStringLiteral("\u25B6"), tr("Next"), this);
    Last = makeButton(QStringLiteral("Last"), QStringLiteral("\u25B6|"), tr("Last"), this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Caption"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFrameShape(QFrame::StyledPanel);
    m_label->setAutoFillBackground(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);  // a pixel between the buttons and the caption, which a focused button's mark keeps clear
    layout->addWidget(First);
    layout->addWidget(Previous);
    layout->addWidget(m_label, 1);
    layout->addWidget(Next);
    layout->addWidget(Last);

    connect(First, &QToolButton::clicked, this, [this] {
        if (m_cursor) guarded("First_Click", objectName(), [this] { m_cursor->moveFirst(); });
    });
    connect(Last, &QToolButton::clicked, this, [this] {
        if (m_cursor) guarded("Last_Click", objectName(), [this] { m_cursor->moveLast(); });
    });
    connect(Previous, &QToolButton::clicked, this, [this] { step(-1); });
    connect(Next, &QToolButton::clicked, this, [this] { step(1); });
}

void NavigatorBar::step(int delta)
{
    if (!m_cursor || m_cursor->count() == 0) return;
    guarded(delta < 0 ? "Previous_Click" : "Next_Click", objectName(), [this, delta] {
        const int target = m_cursor->index() + delta;
        if (target < 0 || target >= m_cursor->count()) return;  // the bar keeps the cursor on a row
        m_cursor->moveTo(target);
    });
}

void NavigatorBar::setCursor(RecordCursor* cursor)
{
    disconnect(m_moved);
    disconnect(m_reset);
    m_cursor = cursor;
    if (cursor) {
        m_moved = connect(cursor, &RecordCursor::moveComplete, this, &NavigatorBar::refresh);
        m_reset = connect(cursor, &RecordCursor::rowsReset, this, &NavigatorBar::refresh);
        connect(cursor, &QObject::destroyed, this, [this, cursor] {
            if (m_cursor == cursor) m_cursor = nullptr;
        });
    }
    refresh();
}

void NavigatorBar::setCaptionPrefix(const QString& prefix)
{
    m_prefix = prefix;
    refresh();
}

void NavigatorBar::setCaption(Caption caption)
{
    m_caption = std::move(caption);
    refresh();
}

QString NavigatorBar::text() const { return m_label->text(); }

void NavigatorBar::refresh()
{
    if (!m_cursor) {
        m_label->setText(QString());
        return;
    }
    if (m_caption) {
        m_label->setText(m_caption(*m_cursor));
        return;
    }
    int position = 0;
    int count = m_cursor->count();
    if (m_cursor->isAdding()) {
        ++count;
        position = count;
    } else if (m_cursor->onRow()) {
        position = m_cursor->index() + 1;
    }
    m_label->setText(m_prefix + QString::number(position) + QStringLiteral(" out of ") + QString::number(count));
}

void followCursor(QTableView* grid, RecordCursor* cursor)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QPointer<QTableView> view(grid);
    // Set while the grid is being made to show the cursor's row, so that doing so moves nothing.
    auto syncing = std::make_shared<bool>(false);
    auto showCurrent = [view, cursor, syncing] {
        if (!view || !view->selectionModel() || !view->model()) return;
        *syncing = true;
        QItemSelectionModel* selection = view->selectionModel();
        if (cursor->onRow() && !cursor->isAdding() && cursor->index() < view->model()->rowCount()) {
            // The column of the current cell stays, so a cell that acted keeps the focus ring; else the
            // first shown column (scrolling to a hidden one would not move the grid).
            const QModelIndex before = view->currentIndex();
            int column = before.isValid() && !view->isColumnHidden(before.column()) ? before.column() : 0;
            while (column + 1 < view->model()->columnCount() && view->isColumnHidden(column)) ++column;
            const QModelIndex index = view->model()->index(cursor->index(), column);
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view->scrollTo(index);
        } else {
            selection->clear();
        }
        *syncing = false;
    };
    QObject::connect(cursor, &RecordCursor::moveComplete, grid, showCurrent);
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, showCurrent);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [view, cursor, showCurrent, syncing](const QModelIndex& current) {
                         if (*syncing || !current.isValid() || current.row() == cursor->index()) return;
                         guarded("DataGrid_RowColChange", view->window()->objectName(), [&] {
                             if (!cursor->moveTo(current.row()))
                                 showCurrent();  // vetoed: the grid shows where the cursor stayed
                         });
                     });
    showCurrent();
}
