// The readability checks look at their own faults: for every kind of finding they report, a tiny
// window made to have that fault, which the check must report, and the same window mended, which it
// must pass. A check that stays silent on a window that plainly shows its fault is a check that proves
// nothing about the real windows it passes.
// (A window where no control takes the focus, "focus mark unseen", is tst_readability's
// focusMarksLookAtSomething.)

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPainter>
#include <QPieSeries>
#include <QProxyStyle>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QValueAxis>
#include <QtTest>
#include <functional>

#include "Readability.h"
#include "TestSupport.h"
#include "platform/AppFont.h"
#include "platform/BarCanvas.h"
#include "platform/BarText.h"
#include "platform/DateEdit.h"
#include "platform/DesktopBehaviour.h"
#include "platform/DrawnPicture.h"
#include "platform/FocusMark.h"
#include "platform/ValidatedField.h"
#include "platform/WindowParts.h"

using Readability::Finding;

namespace {

// A line drawn smooth and far thinner than a pixel, as a scale that shrinks a hairline does: its
// pixels keep a trace of its colour, no more.
class HairLine : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // Paints only this line and never calls QFrame::paintEvent, so the frame style set on it is
    // not drawn. The pen is 0.02 px wide and antialiased, so the pixels it crosses pick up about a
    // fiftieth of the text colour and look nearly empty.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 0.02));
        // The +0.5 puts the line on the middle of a pixel row. For a frame 3 px high,
        // frameRect().center().y() is (0 + 2) / 2 = 1, so the line runs along y = 1.5, the centre
        // of row 1.
        const double middle = frameRect().center().y() + 0.5;
        // QRect::right() is width − 1, so the +1 carries the line across the full width: from 0 to
        // 160 for the 160 px rule.
        painter.drawLine(QPointF(frameRect().left(), middle), QPointF(frameRect().right() + 1, middle));
    }
};

// A cell whose text the delegate draws itself, `inset` pixels from the cell's left edge, after the
// style drew the cell without it: the ring the style draws knows nothing of the letters. At an inset of
// 1 the text starts where the current cell's ring runs, as a delegate that ignores the style's margin
// would draw it; at 4 it stands where the style puts it.
class TextDelegate : public QStyledItemDelegate {
public:
    // The inset is kept for every cell this delegate paints; cells are not measured.
    TextDelegate(int inset, QObject* parent) : QStyledItemDelegate(parent), m_inset(inset) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Works on a copy, because the option passed in is const and is used again by the view.
        QStyleOptionViewItem cell = option;
        // Fills in the cell's text, palette and state, so the style can draw the current cell's
        // ring and its selection.
        initStyleOption(&cell, index);
        const QString text = cell.text;
        // The text is taken out before the style draws, so the style draws the ground, selection
        // and ring with no letters, and knows nothing of where they will go.
        cell.text.clear();
        // Uses the view's own style when the cell has a widget, so a view given a style of its own
        // draws its cells with that style.
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        // save/restore keeps the pen set here from leaking into whatever the view paints after
        // this cell.
        painter->save();
        painter->setPen(cell.palette.color(QPalette::Text));
        // The letters start m_inset px right of the cell's left edge, left-aligned and centred
        // vertically, whatever margin the style keeps.
        painter->drawText(cell.rect.adjusted(m_inset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->restore();
    }

private:
    int m_inset;
};

// A list of rows one line high, its first row current; its delegate draws the text itself when `own`.
QListWidget* rowList(QWidget* w, const QStringList& rows, bool own)
{
    auto* list = new QListWidget(w);
    list->setObjectName(QStringLiteral("lstFoods"));
    // Only a list built with `own` gets the delegate at inset 4, where the style would put the
    // text. A list without it keeps the view's default delegate.
    if (own) list->setItemDelegate(new TextDelegate(4, list));
    // Each row is exactly one font line high, so descenders and the accents of the row below reach
    // the ring of the current row.
    const int line = list->fontMetrics().height();
    // Each item is made with the list as its parent, which adds it as a row.
    for (const QString& row : rows) (new QListWidgetItem(row, list))->setSizeHint(QSize(200, line));
    list->setGeometry(10, 10, 240, 100);
    // Makes the first row current, so the ring is drawn round it.
    list->setCurrentRow(0);
    return list;
}

// A button that draws a mark of its own (a drop arrow) at its right, `room` px in from its edge.
class ArrowButton : public QPushButton {
public:
    // The caption is always "Month"; `room` is how far the arrow's right tip stays from the right
    // edge.
    ArrowButton(int room, QWidget* parent) : QPushButton(QStringLiteral("Month"), parent), m_room(room) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The button is painted first, with its bevel, caption and focus mark, and the arrow goes
        // over it. Painting the other way round would hide the arrow under the bevel.
        QPushButton::paintEvent(event);
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        // The triangle is 8 px wide and 5 px tall, pointing down. On the 110 px button, a room of
        // 2 puts it at x 100..108, against the edge where the mark runs; a room of 8 puts it at x
        // 94..102.
        const int right = width() - m_room;
        const int middle = height() / 2;
        painter.drawPolygon(
            QPolygon({QPoint(right - 8, middle - 2), QPoint(right, middle - 2), QPoint(right - 4, middle + 3)}));
    }

private:
    int m_room;
};

// Builds a table for the grid cases. The model has one row per entry and one column per header,
// and the window owns it; short rows leave their last cells empty. The view is named grdFoods and
// has no row numbers.
QTableView* grid(QWidget* window, const QStringList& headers, const QList<QStringList>& rows, const QRect& place)
{
    auto* model = new QStandardItemModel(int(rows.size()), int(headers.size()), window);
    model->setHorizontalHeaderLabels(headers);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) model->setItem(r, c, new QStandardItem(rows[r][c]));
    auto* view = new QTableView(window);
    view->setObjectName(QStringLiteral("grdFoods"));
    view->setModel(model);
    // With the row header hidden, the first column starts at the view's left edge, so the column
    // widths set by the cases are the only widths in play.
    view->verticalHeader()->hide();
    // Each cell keeps to one line; the "cut at its first break" case turns wrapping back on for
    // itself.
    view->setWordWrap(false);
    view->setGeometry(place);
    return view;
}

// Puts one series in a chart with no legend, in a view named chtGraph placed at `place`. The chart
// takes the series, and the view takes the chart.
QChartView* chart(QWidget* window, QAbstractSeries* series, const QRect& place)
{
    auto* c = new QChart;
    c->addSeries(series);
    c->legend()->hide();
    auto* view = new QChartView(c, window);
    view->setObjectName(QStringLiteral("chtGraph"));
    view->setGeometry(place);
    return view;
}

// The bar's fill colour. It is also the plate colour handed to BarText::place, and, darkened, the
// pale ink of the "pale value on its plate" case.
const QColor kBarFill(250, 210, 80);

// A value over a painted bar, a marker at its end: drawn as a plain label (`plain`), its letters' middle
// on the bar's top edge, or placed on its plate as the bar panels place it; in `ink`.
void valueOverBar(QWidget* w, bool plain, const QColor& ink)
{
    // A dark ground, given to the window and again to place().
    const QColor ground(40, 40, 56);
    DrawnPicture::ground(w, ground, ground);
    // The bar is 200×14 at (10, 30), so its right edge is x 209 and its top is y 30.
    const QRect bar(10, 30, 200, 14);
    (new DrawnPicture(w, QStringLiteral("shpBar"), bar))->fill(kBarFill);
    auto* marker = new QFrame(w);
    marker->setObjectName(QStringLiteral("shpMarker"));
    // The 8×8 marker sits just past the bar's end, at x 210, level with the bar's top.
    marker->setGeometry(QRect(QPoint(bar.right() + 1, bar.top()), QSize(8, 8)));
    marker->setAutoFillBackground(true);
    QPalette p = marker->palette();
    p.setColor(QPalette::Window, QColor(200, 40, 40));
    marker->setPalette(p);
    auto* value = new BarText(w);
    value->setObjectName(QStringLiteral("lblAmount"));
    value->setText(QStringLiteral("1234.00kcal/2000"));
    // Starting the label 9 px above the bar's top, with a height of 18, puts the label's middle
    // exactly on the bar's top edge: 30 − 9 = 21, and 21 + 9 = 30.
    const QRect home(20, bar.top() - 9, 130, 18);
    value->setGeometry(home);
    // A plain value only gets its colour and stays on the bar's edge. Otherwise the label places
    // itself as the bar panels do, given its home, the area (10, 4, 220, 60), the bar, the marker,
    // the fill, the ink, the ground and white.
    if (plain)
        WindowParts::setTextColour(value, ink);
    else
        value->place({home, QRect(10, 4, 220, 60), bar, marker->geometry(), kBarFill, ink, ground, Qt::white});
}

// A needle from the bottom middle up to the top left, as a dial draws it, and over it the plates
// (in the dial's coordinates) that figures written over the dial stand on.
class Needle : public QWidget {
public:
    using QWidget::QWidget;
    // Rectangles in the needle's own coordinates that are filled with the window colour after the
    // needle is drawn, so the needle passes beneath them.
    QList<QRect> plates;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(40, 90, 40), 3));
        // For the 120×60 dial the needle runs from (60, 60) to (0, 0): the line y = x, 3 px wide.
        painter.drawLine(QPointF(width() / 2.0, height()), QPointF(0, 0));
        // The plates are filled after the line, so they cover it wherever they lie.
        for (const QRect& plate : plates) painter.fillRect(plate, palette().color(QPalette::Window));
    }
};

// One fixture per kind of finding. `build` makes the window with its fault or mended, and `check`
// runs the one readability check that must catch it.
struct Case {
    // Used as the test row's name; a mended row adds ", mended".
    const char* name;
    const char* what;     // the kind of finding the faulty window shows
    const char* control;  // and the control it names
    // Builds the window's controls: with the fault, or mended.
    std::function<void(QWidget*, bool faulty)> build;
    // Returns the findings for the whole window; most cases pass a Readability check directly.
    std::function<QList<Finding>(QWidget*)> check;
};

// The list is built once, on first use, and shared by the data function and the test. A row's
// index is its position in this list, so the order of entries must stay fixed between the two
// calls.
const QList<Case>& cases()
{
    static const QList<Case> list = {
        {"label cut", "text cut", "lblName",
         [](QWidget* w, bool faulty) {
             // "Carbohydrate, by difference" is far wider than 70 px, but fits in 200.
             WindowParts::addLabel(w, QStringLiteral("lblName"), QStringLiteral("Carbohydrate, by difference"),
                                   QRect(10, 10, faulty ? 70 : 200, 16));
         },
         Readability::textFits},
        {"button cut", "text cut", "cmdSave",
         [](QWidget* w, bool faulty) {
             // At 50 px "Save the changes" is cut; at 140 it fits.
             WindowParts::addButton(w, QStringLiteral("cmdSave"), QStringLiteral("Save the changes"),
                                    QRect(10, 10, faulty ? 50 : 140, 26));
         },
         Readability::textFits},
        {"drop-down list cut", "text cut", "cboGroup",
         [](QWidget* w, bool faulty) {
             auto* combo = new QComboBox(w);
             combo->setObjectName(QStringLiteral("cboGroup"));
             combo->addItem(QStringLiteral("Finfish and Shellfish Products"));
             // At 80 px the item's text is cut; 240 holds it with room for the arrow.
             combo->setGeometry(10, 10, faulty ? 80 : 240, 22);
         },
         Readability::textFits},
        {"frame title cut", "text cut", "fraTotals",
         [](QWidget* w, bool faulty) {
             // A 40 px frame cannot show its title, "Totals of the day"; a 160 px frame can.
             WindowParts::addFrame(w, QStringLiteral("fraTotals"), QStringLiteral("Totals of the day"),
                                   QRect(10, 10, faulty ? 40 : 160, 60));
         },
         Readability::textFits},
        {"text over text", "overlap", "lblProtein × lblFat",
         [](QWidget* w, bool faulty) {
             WindowParts::addLabel(w, QStringLiteral("lblProtein"), QStringLiteral("Protein"), QRect(10, 10, 60, 16));
             // Protein spans x 10..70 and y 10..26. Fat at x 40 shares x 40..70 and y 14..26 with
             // it; at x 90 it clears Protein by 20 px.
             WindowParts::addLabel(w, QStringLiteral("lblFat"), QStringLiteral("Fat"),
                                   QRect(faulty ? 40 : 90, 14, 40, 16));
         },
         Readability::textOverlaps},
        {"control outside its parent", "outside", "cmdToday",
         [](QWidget* w, bool faulty) {
             auto* frame =
                 WindowParts::addFrame(w, QStringLiteral("fraDay"), QStringLiteral("Day"), QRect(10, 10, 160, 80));
             // The coordinates are the frame's own. At x 120 the 70 px button runs to 190, past
             // the frame's 160 px width; at x 10 it ends at 80, inside.
             WindowParts::addButton(frame, QStringLiteral("cmdToday"), QStringLiteral("Today"),
                                    QRect(faulty ? 120 : 10, 30, 70, 26));
         },
         Readability::controlsInsideParents},
        {"pale text", "contrast", "lblHint",
         [](QWidget* w, bool faulty) {
             // Mid-grey text against the window ground is the faulty hint; black is the mended
             // one.
             WindowParts::addLabel(w, QStringLiteral("lblHint"), QStringLiteral("Type a name"), QRect(10, 10, 160, 16),
                                   faulty ? QColor(170, 170, 170) : QColor(Qt::black));
         },
         Readability::contrast},
        {"bar edge across a value", "edge over letters", "lblAmount",
         [](QWidget* w, bool faulty) { valueOverBar(w, faulty, Qt::black); }, Readability::barValues},
        {"value half over a bar", "letters over mark", "lblAmount",
         [](QWidget* w, bool faulty) { valueOverBar(w, faulty, Qt::black); }, Readability::lettersOverMarks},
        {"pale value on its plate", "letters over mark", "lblAmount",
         [](QWidget* w, bool faulty) { valueOverBar(w, false, faulty ? kBarFill.darker(130) : QColor(Qt::black)); },
         Readability::lettersOverMarks},
        {"figure over a needle", "letters over mark", "lblNutAmount",
         [](QWidget* w, bool faulty) {
             // A dial's needle drawn across the figure written over it: the figure drawn on the
             // needle, or on a ground of its own that the needle passes beneath.
             auto* dial = new Needle(w);
             // In window coordinates the dial covers (10, 10)..(130, 70). Its needle still lies on
             // y = x, so it crosses the label box at about (40, 40).
             dial->setGeometry(10, 10, 120, 60);
             const QRect box(40, 30, 60, 16);
             // The label is made after the dial, so it is stacked above it.
             WindowParts::addLabel(w, QStringLiteral("lblNutAmount"), QStringLiteral("547.57"), box, Qt::black);
             // The plate is the label's box grown 3 px on every side and moved into the dial's
             // coordinates: (40, 30, 60, 16) becomes (37, 27, 66, 22), then (27, 17, 66, 22).
             if (!faulty) dial->plates << box.adjusted(-3, -3, 3, 3).translated(-dial->pos());
         },
         [](QWidget* w) { return Readability::lettersReadWhole(w, w->findChildren<QLabel*>()); }},
        {"entry box narrower than its longest value", "entry too narrow", "txtWeight",
         [](QWidget* w, bool faulty) {
             auto* edit = new QLineEdit(w);
             edit->setObjectName(QStringLiteral("txtWeight"));
             // The property gives the check the longest value the field accepts; the text shown is
             // set to the same value.
             edit->setProperty(ValidatedField::kLongestAccepted, QStringLiteral("100000.00"));
             // "100000.00" cannot fit in 40 px and fits in 100.
             edit->setGeometry(10, 10, faulty ? 40 : 100, 22);
             edit->setText(QStringLiteral("100000.00"));
         },
         Readability::entriesHoldLongest},
        {"colour square cut by its frame", "cut by frame", "shpProtein",
         [](QWidget* w, bool faulty) {
             auto* frame = WindowParts::addFrame(w, QStringLiteral("fraLegend"), QStringLiteral("Legend"),
                                                 QRect(10, 10, 200, 100));
             // A picture drawn in the frame behind its contents; the swatch lies over it.
             DrawnPicture::backdrop(frame, QStringLiteral("Picture2"), QColor(255, 255, 240), QColor(230, 230, 255));
             // At x 1 the 12 px square sits on the frame's left border; at x 12 it is well inside.
             WindowParts::addSwatch(frame, QStringLiteral("shpProtein"), QRect(faulty ? 1 : 12, 40, 12, 12),
                                    QColor(0, 0, 160), QColor(255, 255, 240));
         },
         Readability::insideFrames},
        {"grid header cut", "header cut", "grdFoods",
         [](QWidget* w, bool faulty) {
             auto* view =
                 grid(w, {QStringLiteral("Carbohydrate")}, {{QStringLiteral("12.0")}}, QRect(10, 10, 200, 100));
             // "Carbohydrate" does not fit in a 30 px column and does in 120.
             view->setColumnWidth(0, faulty ? 30 : 120);
         },
         Readability::gridHeaders},
        {"last column cut", "column cut", "grdFoods",
         [](QWidget* w, bool faulty) {
             auto* view = grid(w, {QStringLiteral("Name"), QStringLiteral("Grams")},
                               {{QStringLiteral("Apples"), QStringLiteral("120.5")}}, QRect(10, 10, 200, 100));
             view->setColumnWidth(0, 120);
             // The view is 200 px wide. Columns of 120 and 90 make 210, so the last one runs past
             // the view's edge; 120 and 60 make 180, which fits.
             view->setColumnWidth(1, faulty ? 90 : 60);
         },
         Readability::gridColumns},
        {"chart title shortened", "chart label cut", "chtGraph",
         [](QWidget* w, bool faulty) {
             auto* series = new QLineSeries;
             series->append({{0, 1}, {1, 3}, {2, 2}});
             // The same title fits a 300 px chart but not a 120 px one.
             chart(w, series, QRect(10, 10, faulty ? 120 : 300, 160))
                 ->chart()
                 ->setTitle(QStringLiteral("Calories burned by week"));
         },
         Readability::chartLabels},
        {"bar value on a grid line", "value crossed by a line", "chtGraph",
         [](QWidget* w, bool faulty) {
             // With an empty name, only the value labels are text in the chart.
             auto* set = new QBarSet(QString());
             *set << (faulty ? 440 : 300);
             set->setLabelColor(Qt::black);
             auto* series = new QBarSeries;
             series->append(set);
             series->setLabelsVisible(true);
             series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
             // The bar's label stands outside its end, just above the top of the bar.
             QChart* c = chart(w, series, QRect(10, 10, 300, 220))->chart();
             auto* axis = new QValueAxis;
             // A fixed range keeps the grid lines where the tick count puts them, at 0, 500 and
             // 1000, whatever the bar's value. The label of 300 then sits far from any line.
             axis->setRange(0, 1000);
             axis->setTickCount(3);  // a grid line at 500, through the letters of 440 above its bar
             c->addAxis(axis, Qt::AlignLeft);
             series->attachAxis(axis);
         },
         Readability::chartValuesClearOfLines},
        {"pale series", "series contrast", "chtGraph",
         [](QWidget* w, bool faulty) {
             auto* series = new QLineSeries;
             series->append({{0, 1}, {1, 3}, {2, 2}});
             series->setName(QStringLiteral("Weight"));
             // A near-white grey line against the dark blue of the mended series.
             series->setColor(faulty ? QColor(225, 225, 225) : QColor(0, 0, 160));
             chart(w, series, QRect(10, 10, 300, 160));
         },
         Readability::chartSeries},
        {"pie label on its slice", "pie label contrast", "chtGraph",
         [](QWidget* w, bool faulty) {
             auto* pie = new QPieSeries;
             // A pie filling 95% of the plot leaves the slices large enough to hold their labels
             // inside.
             pie->setPieSize(0.95);
             for (const auto& [label, value] : {std::pair{"Fat 40%", 40.0}, {"Carbs 60%", 60.0}}) {
                 QPieSlice* slice = pie->append(QString::fromLatin1(label), value);
                 slice->setColor(QColor(40, 70, 160));
                 slice->setLabelVisible(true);
                 slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
                 // The faulty label colour is only a little lighter than the slice's (40, 70, 160)
                 // blue; white stands clear of it.
                 slice->setLabelColor(faulty ? QColor(60, 90, 170) : QColor(Qt::white));
             }
             chart(w, pie, QRect(10, 10, 320, 220));
         },
         Readability::pieLabels},
        {"pale legend square", "mark edge", "shpFat",
         [](QWidget* w, bool faulty) {
             auto* frame = WindowParts::addFrame(w, QStringLiteral("fraLegend"), QStringLiteral("Legend"),
                                                 QRect(10, 10, 200, 100));
             // The frame's own ground colour. The square is filled with a colour only 4% lighter,
             // too close to it to be seen by its fill alone.
             const QColor ground = frame->palette().color(QPalette::Window);
             const QColor pale = ground.lighter(104);
             if (!faulty) {
                 // The mended square goes through addSwatch, given the ground it stands on; the
                 // early return keeps the bare square from being built too.
                 WindowParts::addSwatch(frame, QStringLiteral("shpFat"), QRect(20, 40, 14, 14), pale, ground);
                 return;
             }
             // The faulty square is a bare label filled with the pale colour, with nothing drawn
             // at its edge.
             auto* square = new QLabel(frame);
             square->setObjectName(QStringLiteral("shpFat"));
             square->setGeometry(20, 40, 14, 14);
             square->setAutoFillBackground(true);
             QPalette p = square->palette();
             p.setColor(QPalette::Window, pale);
             square->setPalette(p);
         },
         Readability::markEdges},
        {"pale pie slice", "mark edge", "chtGraph",
         [](QWidget* w, bool faulty) {
             auto* pie = new QPieSeries;
             for (const auto& [colour, value] : {std::pair{QColor(0, 0, 160), 50.0}, {QColor(252, 252, 250), 50.0}}) {
                 QPieSlice* slice = pie->append(QString(), value);
                 slice->setColor(colour);
                 // One dark blue slice and one near-white slice on a white chart. With the border
                 // in the slice's own colour and a width of 0, nothing separates the pale slice
                 // from the ground; a 1 px dark grey border does.
                 slice->setBorderColor(faulty ? colour : QColor(60, 60, 60));
                 slice->setBorderWidth(faulty ? 0 : 1);
             }
             auto* view = chart(w, pie, QRect(10, 10, 240, 200));
             view->chart()->setBackgroundBrush(Qt::white);
         },
         Readability::markEdges},
        {"names cut beside room", "cut beside room", "grdFoods",
         [](QWidget* w, bool faulty) {
             auto* view = grid(w, {QStringLiteral("Name"), QStringLiteral("Grams")},
                               {{QStringLiteral("BEVERAGES,CARBONATED,LOW-CALORIE"), QStringLiteral("355")}},
                               QRect(10, 10, 300, 100));
             // The grid is 300 px wide. Columns of 80 and 50 leave about 170 px of empty room
             // beside the cut name; a first column of 240 holds it.
             view->setColumnWidth(0, faulty ? 80 : 240);
             view->setColumnWidth(1, 50);
         },
         [](QWidget* w) {
             // Only column 0, the name column, is checked.
             return Readability::cellsCutBesideRoom(w, w->findChild<QTableView*>(QStringLiteral("grdFoods")), 0);
         }},
        {"name cut at its first break", "cut short", "grdFoods",
         [](QWidget* w, bool faulty) {
             auto* view = grid(w, {QStringLiteral("Name"), QStringLiteral("Grams")},
                               {{QStringLiteral("CHICKEN,BROILER OR FRYER,MEAT&SKN&GIBLETS&NECK,FRIED,BATTER"),
                                 QStringLiteral("355")}},
                               QRect(10, 10, 300, 100));
             // 180 px holds the name only up to one of its breaks; the rest would need more lines.
             view->setColumnWidth(0, 180);
             view->setColumnWidth(1, 50);
             // A grid that wraps, its row one line high: drawn by the style under the program's own,
             // it ends the name with "…" at its first break and leaves the rest of the line empty.
             view->setWordWrap(true);
             // Rows are 20 px high, one line, so wrapped text has no second line to go to.
             view->verticalHeader()->setDefaultSectionSize(20);
             // The application style is taken to be a QProxyStyle. The faulty view gets the style
             // beneath it, so its cells are drawn without the program's own style.
             if (faulty) view->setStyle(qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle());
         },
         [](QWidget* w) {
             return Readability::cellsCutShort(w, w->findChild<QTableView*>(QStringLiteral("grdFoods")), 0);
         }},
        {"mark across a check box's text", "focus mark crossing", "chkValues",
         [](QWidget* w, bool faulty) {
             auto* box = new QCheckBox(QStringLiteral("Show the values on the bars"), w);
             box->setObjectName(QStringLiteral("chkValues"));
             // At 90 px the check box's text runs to the right edge and is cut there, where its
             // focus mark goes; 220 px holds all of it.
             box->setGeometry(10, 10, faulty ? 90 : 220, 22);
         },
         Readability::focusMarks},
        {"mark on a dark picture", "focus mark contrast", "cmdOK",
         [](QWidget* w, bool faulty) {
             // The mark takes its colours from the window's ground; a picture drawn under the
             // button shows another.
             if (faulty) (new DrawnPicture(w, QStringLiteral("Picture1"), w->rect()))->fill(QColor(0, 30, 90));
             // The button is added after the picture, so it lies on the picture. The picture fills
             // w->rect(), which is already the full 340×240, because the test resizes the window
             // before building it.
             WindowParts::addButton(w, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(20, 20, 80, 26));
         },
         Readability::focusMarks},
        {"mark on the button beside", "focus mark on neighbour", "cmdOK",
         [](QWidget* w, bool faulty) {
             WindowParts::addButton(w, QStringLiteral("cmdOK"), QStringLiteral("OK"), QRect(10, 10, 80, 26));
             // OK spans x 10..90. Cancel at 90 touches it with no gap, so one button's mark lands
             // on the other; at 96 there are 6 px between them.
             WindowParts::addButton(w, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"),
                                    QRect(faulty ? 90 : 96, 10, 80, 26));
         },
         Readability::focusMarks},
        {"mark on a box's letters", "focus mark on text", "txtName",
         [](QWidget* w, bool faulty) {
             // The box's text set out onto its edge, where the mark runs.
             auto* edit = new QLineEdit(QStringLiteral("Wholemeal bread"), w);
             edit->setObjectName(QStringLiteral("txtName"));
             edit->setGeometry(10, 10, 140, 22);
             // A left margin of −3 moves the text 3 px onto the box's edge.
             if (faulty) edit->setTextMargins(-3, 0, 0, 0);
             // Puts the cursor at the end of the text, as it is after typing.
             edit->setCursorPosition(int(edit->text().size()));
         },
         Readability::focusMarks},
        {"cell text at the cell ring", "focus mark on text", "grdFoods",
         [](QWidget* w, bool faulty) {
             auto* view =
                 grid(w, {QStringLiteral("Name")}, {{QStringLiteral("ÉCLAIRS,jelly")}, {QStringLiteral("Apples")}},
                      QRect(10, 10, 200, 100));
             view->setColumnWidth(0, 180);
             // At inset 1 the letters start on the ring of the current cell. The mended grid keeps
             // the view's default delegate.
             if (faulty) view->setItemDelegate(new TextDelegate(1, view));
             // Makes the cell with the accent and descenders the current one, so its ring is
             // drawn.
             view->setCurrentIndex(view->model()->index(0, 0));
         },
         Readability::focusMarks},
        {"mark on a button's own arrow", "focus mark on ink", "cmdMonth",
         [](QWidget* w, bool faulty) {
             // A room of 2 puts the arrow against the edge where the mark runs; a room of 8 keeps
             // it clear.
             auto* button = new ArrowButton(faulty ? 2 : 8, w);
             button->setObjectName(QStringLiteral("cmdMonth"));
             button->setGeometry(10, 10, 110, 26);
         },
         Readability::focusMarks},
        {"date box scrolled to its year", "focus mark on text", "dtpDay",
         [](QWidget* w, bool faulty) {
             // Too narrow for its text, the box scrolls it under the mark when the year is chosen.
             auto* date = new DateEdit(w);
             date->setObjectName(QStringLiteral("dtpDay"));
             date->setDisplayFormat(QStringLiteral("d MMM yyyy"));
             date->setCalendarPopup(true);
             date->setDate(QDate(2026, 12, 12));
             // The width is taken from the box's own size hint: 6 px short of it makes the box
             // scroll its text, and 10 px over it does not.
             date->setGeometry(10, 10, date->sizeHint().width() + (faulty ? -6 : 10), date->sizeHint().height());
         },
         Readability::focusMarks},
        // Rows one line high: the current row's ring leaves a gap where a letter comes near it, its
        // own descenders or the accents of the row below; a ring drawn blind to the letters runs on them.
        {"list row's ring on a descender", "focus mark on text", "lstFoods",
         [](QWidget* w, bool faulty) {
             // The faulty list draws its own text, so the ring ignores the descenders of the first
             // row, whose text has a "g".
             rowList(w, {QStringLiteral("Eggs, large 96 gr"), QStringLiteral("Apples 120 gr")}, faulty);
         },
         Readability::focusMarks},
        {"list row's ring on the accents below", "focus mark on text", "lstFoods",
         [](QWidget* w, bool faulty) {
             // The second row starts with capitals that carry accents, which reach up to the ring
             // of the current first row above it.
             rowList(w, {QStringLiteral("Apples 120 ml"), QString::fromUtf8("\u00c5\u00c9\u00ce\u00d5\u00dc Eclairs")},
                     faulty);
         },
         Readability::focusMarks},
        {"box edge in the ground's colour", "edge lost", "fraBox",
         [](QWidget* w, bool faulty) {
             auto* frame = new QFrame(w);
             frame->setObjectName(QStringLiteral("fraBox"));
             frame->setFrameStyle(QFrame::Box | QFrame::Plain);
             frame->setGeometry(10, 10, 120, 60);
             QPalette p = frame->palette();
             // The faulty box is drawn in its own ground colour, so its edge cannot be seen; black
             // can.
             p.setColor(QPalette::WindowText, faulty ? p.color(QPalette::Window) : QColor(Qt::black));
             frame->setPalette(p);
         },
         Readability::frameEdges},
        // A marker outlined in white on a pale bar reads by its fill; filled in its ground's colour it
        // is lost.
        {"marker filled in its ground's colour", "edge lost", "shpMarker",
         [](QWidget* w, bool faulty) {
             auto* bar = new QWidget(w);
             bar->setGeometry(10, 10, 200, 30);
             bar->setAutoFillBackground(true);
             QPalette ground = bar->palette();
             // A white bar, so a white outline on the marker shows nothing, and only its fill can
             // set it apart.
             ground.setColor(QPalette::Window, Qt::white);
             bar->setPalette(ground);
             auto* marker = new QFrame(bar);
             marker->setObjectName(QStringLiteral("shpMarker"));
             marker->setGeometry(180, 10, 10, 10);
             marker->setFrameStyle(QFrame::Box | QFrame::Plain);
             marker->setAutoFillBackground(true);
             QPalette p = marker->palette();
             p.setColor(QPalette::WindowText, Qt::white);
             // Filled white, the marker matches its white outline and the bar; filled pink, it
             // reads by its fill.
             p.setColor(QPalette::Window, faulty ? QColor(Qt::white) : QColor(230, 140, 140));
             marker->setPalette(p);
         },
         Readability::frameEdges},
        {"title on a bar's frame", "letters on drawing", "lblTitle",
         [](QWidget* w, bool faulty) {
             // A panel's title over its first bar: on the bar's frame, or three pixels above it.
             auto* panel = new BarCanvas(240, 80, 1, w);
             panel->move(10, 10);
             // A dark red ground behind the pale title and outline.
             panel->setBackground(QColor(42, 0, 0));
             auto* title = new QLabel(QStringLiteral("N u t r i e n t s"), panel);
             title->setObjectName(QStringLiteral("lblTitle"));
             WindowParts::setTextColour(title, QColor(255, 224, 192));
             // Sizes the label to its text, so its height below is one text line.
             title->adjustSize();
             // The faulty top is one pixel above the baseline, so the outline's top runs through
             // the letters of the title placed at y 0. The mended top is the title's height plus
             // 3, three pixels below the title.
             const int top = faulty ? title->fontMetrics().ascent() - 1 : title->height() + 3;
             title->move(60, 0);
             // A closed rectangle 220 px wide and 18 px tall, starting at `top`; the title at x 60
             // lies within its width.
             panel->outline(
                 {QPoint(10, top + 18), QPoint(10, top), QPoint(230, top), QPoint(230, top + 18), QPoint(10, top + 18)},
                 QColor(255, 224, 123));
         },
         Readability::lettersClearOfDrawings},
        {"name against a bar's marker", "letters on drawing", "lblName",
         [](QWidget* w, bool faulty) {
             // A full bar's end marker, edged in white, and the nutrient's name beside it.
             auto* panel = new BarCanvas(240, 80, 1, w);
             panel->move(10, 10);
             panel->setBackground(QColor(44, 44, 52));
             auto* marker = new QFrame(panel);
             // The marker covers x 150..159 and y 20..29 in the panel, with a white box edge round
             // a blue fill.
             marker->setGeometry(150, 20, 10, 10);
             marker->setFrameStyle(QFrame::Box | QFrame::Plain);
             marker->setAutoFillBackground(true);
             QPalette p = marker->palette();
             p.setColor(QPalette::Window, QColor(37, 63, 237));
             p.setColor(QPalette::WindowText, Qt::white);
             marker->setPalette(p);
             auto* name = new QLabel(QStringLiteral("Protein"), panel);
             name->setObjectName(QStringLiteral("lblName"));
             WindowParts::setTextColour(name, QColor(102, 181, 255));
             // At x 159 the name's first column lies on the marker's last column, its white edge.
             // At 162 two columns, x 160 and 161, lie between them.
             name->setGeometry(faulty ? 159 : 162, 18, 60, 13);
         },
         Readability::lettersClearOfDrawings},
        {"line thinner than a pixel", "edge lost", "linRule",
         [](QWidget* w, bool faulty) {
             // The faulty rule is a HairLine, which paints its own sub-pixel line and ignores the
             // frame style set below. The mended rule is a plain horizontal line frame.
             QFrame* line = faulty ? new HairLine(w) : new QFrame(w);
             line->setObjectName(QStringLiteral("linRule"));
             line->setFrameStyle(QFrame::HLine | QFrame::Plain);
             // The rule is 3 px high, so HairLine's line falls on row 1, the middle row.
             line->setGeometry(10, 20, 160, 3);
             QPalette p = line->palette();
             p.setColor(QPalette::WindowText, Qt::black);
             line->setPalette(p);
         },
         Readability::frameEdges},
    };
    return list;
}

}  // namespace

// Runs every case twice, once built with its fault, where the check must report it, and once
// mended, where the check must report nothing.
class TestCheckFindings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Installed once, before any row is built, so every fixture is made and measured with
        // them.
        AppFont::install();
        // Installed with an empty callback.
        DesktopBehaviour::install([] {});
    }

    void checkReportsItsFault_data()
    {
        // Each row names a case by its index in cases() and says whether to build it faulty.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("faulty");
        for (int i = 0; i < cases().size(); ++i) {
            // Each case gives two rows with the same index: its name for the faulty build and
            // "name, mended" for the mended one.
            QTest::addRow("%s", cases()[i].name) << i << true;
            QTest::addRow("%s, mended", cases()[i].name) << i << false;
        }
    }

    void checkReportsItsFault()
    {
        QFETCH(int, index);
        QFETCH(bool, faulty);
        const Case& c = cases()[index];
        // A fresh top-level window for each row, so no control or state from another case is left
        // in it.
        QWidget window;
        // Every finding the test accepts must name this window.
        window.setObjectName(QStringLiteral("fixture"));
        // Sized before the case builds into it, since cases such as the dark picture read the
        // window's rect.
        window.resize(340, 240);
        c.build(&window, faulty);
        TestSupport::activate(&window);
        // The window must be on screen before it is grabbed or checked.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Lets posted events run, so the check sees the window as drawn.
        QCoreApplication::processEvents();
        // With READABILITY_PICTURES set to a folder, each fixture's picture is saved there.
        if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty())
            window.grab().save(folder +
                               QStringLiteral("/check %1%2.png")
                                   .arg(QString::fromLatin1(c.name), faulty ? QString() : QStringLiteral(" mended")));
        // The check runs on the whole window.
        const QList<Finding> findings = c.check(&window);
        if (!faulty) {
            // A mended window must give no finding at all from this check, not just none of this
            // case's kind; the findings found make up the failure message.
            QVERIFY2(findings.isEmpty(), qPrintable(Readability::describe(findings)));
            return;
        }
        // Faulty findings are logged even when the row passes, so each run shows what the check
        // reported.
        qInfo("%s", qPrintable(Readability::describe(findings)));
        // Other findings may come with it, but one must match the case's kind, its control and the
        // fixture window exactly. The control is read as UTF-8, because a name such as "lblProtein
        // × lblFat" is not plain ASCII.
        const bool reported = std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.what == QLatin1String(c.what) && f.control == QString::fromUtf8(c.control) &&
                   f.window == QLatin1String("fixture");
        });
        // The failure message names the expected kind and control and lists everything that was
        // found.
        QVERIFY2(reported, qPrintable(QStringLiteral("no \"%1\" of %2 among: %3")
                                          .arg(QString::fromLatin1(c.what), QString::fromUtf8(c.control),
                                               Readability::describe(findings))));
    }
};

// Makes the QApplication and runs this test object's slots.
QTEST_MAIN(TestCheckFindings)
#include "tst_checkfindings.moc"
