/*
 * Builds the controls most windows share, such as backdrop, buttons, labels, swatches, frames and
 * lists, setting their names, geometry and palettes. It also holds helpers that set tab order,
 * show and read stored text in either kind of text box, cut a label's text to its box and keep a
 * grid's name column fitted. A NameColumnFit object, a child of the grid, does the column fitting:
 * it reacts to viewport resizes, to resizes of the other columns and to vertical scrolling.
 * fitNameColumn finds it again by its object name, so repeated calls reuse one.
 */
#include "platform/WindowParts.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/HiddenRest.h"
#include "platform/LongText.h"
#include "platform/ReadableColour.h"
#include "platform/StoredTextBox.h"

namespace WindowParts {

QWidget* addBackdrop(QWidget* window, const QColor& colour)
{
    // A layout with zero margins makes the backdrop fill the window edge to edge.
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* backdrop = new QWidget(window);
    backdrop->setObjectName(QStringLiteral("Picture1"));
    backdrop->setAutoFillBackground(true);
    QPalette background = backdrop->palette();
    background.setColor(QPalette::Window, colour);
    backdrop->setPalette(background);
    outer->addWidget(backdrop);
    return backdrop;
}

QPushButton* addButton(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry, const QColor& colour)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text shows a name holding markup characters as it is, not as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    // The default, invalid colour leaves the label's inherited palette alone.
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

QLabel* addSwatch(QWidget* parent, const QString& name, const QRect& geometry, const QColor& colour,
                  const QColor& ground)
{
    auto* square = new QLabel(parent);
    if (!name.isEmpty()) square->setObjectName(name);
    square->setGeometry(geometry);
    square->setAutoFillBackground(true);
    QPalette palette = square->palette();
    palette.setColor(QPalette::Window, colour);
    // Only a valid edge colour gives the swatch a frame. A plain Box frame paints in WindowText,
    // so the edge is drawn in that colour.
    const QColor edge = ReadableColour::edgeFor(colour, ground, ReadableColour::kSwatchMinimum);
    if (edge.isValid()) {
        palette.setColor(QPalette::WindowText, edge);
        square->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    square->setPalette(palette);
    return square;
}

QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& title, const QRect& geometry)
{
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    return frame;
}

QComboBox* addList(QWidget* parent, const QString& name, const QRect& geometry, QLabel* label)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    // The label's shortcut key then moves the focus to the list.
    label->setBuddy(list);
    return list;
}

void setTextColour(QWidget* control, const QColor& colour)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    control->setPalette(p);
}

void tabThrough(const QList<QWidget*>& groups)
{
    if (groups.isEmpty()) return;
    // A group is either a single control or an ancestor of the controls it holds.
    const auto inGroup = [](QWidget* group, QWidget* w) { return w == group || group->isAncestorOf(w); };
    QList<QWidget*> order;
    for (QWidget* group : groups) {
        // The chain is a ring: it is read once round from the group on.
        QWidget* w = group;
        do {
            // Only widgets that take Tab focus enter the order, and that includes the group widget
            // itself if it does.
            if (inGroup(group, w) && w->focusPolicy() & Qt::TabFocus) order << w;
            w = w->nextInFocusChain();
        } while (w != group);
    }
    // Links neighbouring pairs: for [a, b, c] it sets a→b, then b→c. An order of zero or one
    // widget sets nothing.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void showStoredText(StoredTextBox* box, const QString& text) { box->showStored(text); }
void showStoredText(QLineEdit* box, const QString& text) { HiddenRest::show(box, text); }
QString storedText(const StoredTextBox* box) { return box->stored(); }
QString storedText(const QLineEdit* box) { return HiddenRest::storedText(box); }

void setFittedText(QLabel* label, const QString& whole)
{
    // A name of any length is laid out only as far as a line holds.
    const QString text = LongText::line(whole);
    const QFontMetrics fm(label->font());
    // The room the label draws its text in: inside its margin, and after its indent on the text's side.
    const int m = label->margin();
    // contentsRect already leaves out the frame; the margin is taken off every side.
    QRect box = label->contentsRect().adjusted(m, m, -m, -m);
    if (label->indent() > 0) {
        if (label->alignment() & Qt::AlignRight)
            box.setRight(box.right() - label->indent());
        else
            box.setLeft(box.left() + label->indent());
    }
    // The label's own alignment and wrapping are used, so boundingRect measures the text as the
    // label draws it.
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const auto fits = [&](const QString& shown) {
        const QRect drawn = fm.boundingRect(QRect(0, 0, box.width(), box.height()), flags, shown);
        return drawn.width() <= box.width() && drawn.height() <= box.height();
    };
    if (fits(text)) {
        label->setText(text);
        label->setToolTip(QString());
        return;
    }
    // The longest beginning that fits with the ellipsis after it, found by halving.
    const QChar ellipsis(0x2026);
    // Trimming keeps a space that would fall just before the ellipsis out of the cut.
    const auto cut = [&](qsizetype length) { return text.left(length).trimmed() + ellipsis; };
    // Binary search over the prefix length: low is the longest length known to fit and high the
    // longest still possible. mid rounds up so the loop ends, for example with low 3 and high 4,
    // mid is 4, and then either low or high becomes 4 or 3.
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fits(cut(mid)))
            low = mid;
        else
            high = mid - 1;
    }
    // Ended at a word where one ends in the last third.
    qsizetype length = low;
    // Searching the first low+1 characters also counts a space right after the cut. For example,
    // with low 30 a space at 24 (past 20) ends the text at 24 characters, while a space at 15
    // leaves the cut mid-word at 30.
    const qsizetype space = text.left(low + 1).lastIndexOf(QLatin1Char(' '));
    if (space > low * 2 / 3) length = space;
    label->setText(cut(length));
    // The tooltip carries the line-limited text, not the whole original.
    label->setToolTip(text);
}

namespace {
// Keeps one grid's column of names fitted; a child of the grid, found again by its name.
class NameColumnFit : public QObject {
public:
    explicit NameColumnFit(QTableView* grid) : QObject(grid), m_grid(grid)
    {
        // The name is how fitNameColumn finds this object among the grid's children.
        setObjectName(QStringLiteral("halvoraNameColumnFit"));
        grid->viewport()->installEventFilter(this);
        // A resize of any other section changes the room left. The fitted column's own resizes,
        // including those from setColumnWidth, are ignored.
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section) {
            if (section != m_column) fit(false);
        });
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fit(true); });
    }

    void set(int column, int designWidth)
    {
        m_column = column;
        m_designWidth = designWidth;
        fit(false);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) fit(false);
        return false;
    }

private:
    // `growOnly`: rows scrolled into view widen the column but never narrow it, so it holds still
    // while the person scrolls.
    void fit(bool growOnly)
    {
        QHeaderView* header = m_grid->horizontalHeader();
        // m_fitting stops the resize this call makes from fitting again. A missing or hidden
        // column leaves the grid alone.
        if (m_fitting || m_column < 0 || m_column >= header->count() || header->isSectionHidden(m_column)) return;
        int others = 0;
        for (int section = 0; section < header->count(); ++section)
            if (section != m_column && !header->isSectionHidden(section)) others += header->sectionSize(section);
        // For example, a viewport of 600 with others at 450 gives room 150, so width is 200 for a
        // design width of 200. Since 650 is more than 600, the width grows to the longest name in
        // view, say 260.
        const int room = m_grid->viewport()->width() - others;
        int width = std::max(m_designWidth, room);
        if (others + m_designWidth > m_grid->viewport()->width()) width = std::max(width, longestInView());
        if (growOnly) width = std::max(width, header->sectionSize(m_column));
        // An unchanged width sets nothing, so no resize signal fires for it.
        if (width == header->sectionSize(m_column)) return;
        m_fitting = true;
        m_grid->setColumnWidth(m_column, width);
        m_fitting = false;
    }

    // The width the longest name among the rows in view needs, inside the margins a cell keeps.
    int longestInView() const
    {
        const QAbstractItemModel* model = m_grid->model();
        if (!model || model->rowCount() == 0) return 0;
        // rowAt answers -1 for a point below the last row. The first row is clamped to 0, and a
        // missing last row becomes the model's final row.
        const int first = std::max(0, m_grid->rowAt(0));
        int last = m_grid->rowAt(m_grid->viewport()->height() - 1);
        if (last < 0) last = model->rowCount() - 1;
        const QFontMetrics metrics(m_grid->font());
        // Each side keeps the style's focus-frame margin plus one pixel.
        const int margin = m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1;
        int longest = 0;
        for (int row = first; row <= last; ++row)
            longest = std::max(longest, metrics.horizontalAdvance(model->index(row, m_column).data().toString()));
        return longest + 2 * margin;
    }

    QTableView* m_grid;
    int m_column = -1;
    int m_designWidth = 0;
    bool m_fitting = false;
};
}  // namespace

void fitNameColumn(QTableView* grid, int column, int designWidth)
{
    QObject* kept = grid->findChild<QObject*>(QStringLiteral("halvoraNameColumnFit"), Qt::FindDirectChildrenOnly);
    // The cast depends on this object name being given only to NameColumnFit.
    auto* fit = kept ? static_cast<NameColumnFit*>(kept) : new NameColumnFit(grid);
    fit->set(column, designWidth);
}

}  // namespace WindowParts
