#pragma once
// Checks that a shown window reads at a glance, as a person sees it on screen:
// - text wider or taller than its box (labels, buttons, check and option boxes, line edits, the item a
//   combo box shows, group box titles), word wrap taken into account;
// - two text controls whose text covers the other's;
// - a control that lies (partly) outside its parent;
// - text under 4.5 : 1 contrast against what is drawn behind it (read from a picture of the window,
//   so backdrops drawn by other controls count);
// - a value written over a bar whose bar or marker ends inside the letters' height, drawing its edge
//   across them;
// - a name or title laid on a drawn panel whose letters come within a pixel of what the panel draws
//   or of a mark laid on it;
// - a letter of such a value that does not read whole, read back from the picture letter by letter:
//   its ground of more than one colour, its ink of more than one, or ink and ground under 4.5 : 1;
// - an entry box narrower than the longest text its check accepts (the box's kLongestAccepted
//   property, see ValidatedField);
// - a colour square (named or not) of a frame with a drawn inside that reaches past that inside or
//   runs flush into its edge;
// - a grid header whose text is wider than its column;
// - a grid column that does not end inside the grid (cut, reached only by scrolling);
// - a chart text shortened to an ellipsis;
// - a chart series under 3 : 1 against the ground it is plotted on;
// - a pie label under 4.5 : 1 against its slice (or the chart, for a label outside its slice);
// - a value written in a chart's plot whose letters a grid line (or an axis line along the plot) crosses;
// - a legend's colour square or a pie's slice too pale for its ground, without an edge round it;
// - a focus mark (moved to each control that takes the focus) that runs across an option's or a check
//   box's indicator or text, or into a list's or grid's cells, or whose bands stand under 3 : 1
//   against the ground outside it or the control's face inside it; that comes within a pixel of
//   another control beside it (what it shows: an option's indicator and text, a framed or filled
//   control's rectangle), of the ink of any text, or of what the control draws inside the mark (an
//   arrow, a picture, a mark, an outline), all read from a picture without the mark, a date box also
//   with its last part chosen (its text scrolled to the end) and a calendar's year box as its click
//   shows it; ink being whatever stands 1.5 : 1 from the ground beside it, a letter's softened edge
//   included; or a grid's or list's current-cell ring that is not drawn, stands under 3 : 1 against
//   the cell, lies over or under what the cell shows (its text, a button drawn in it, a descender)
//   or comes within a pixel of it on any side;
// - a control lying over a line of the frame (group box) it stands in, and a focus mark within a
//   pixel of such a line;
// - a list, grid or text box holding more than it shows whose scroll bar is missing, or shows no handle
//   shorter than its track;
// - a frame edge or line (a framed box, list or picture, a group box, an entry box, a drop-down list, a
//   spin or date box, a button, a rail's line) that the scale loses: along most of the side no pixel
//   stands apart from both sides of it.
// Each finding names the window, the control and the figure. Call check() on a window that is shown
// and laid out, after its main action ran.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTableView;
class QWidget;

namespace Readability {

struct Finding {
    QString window;   // the window's objectName
    QString control;  // the control's objectName (the nearest named ancestor for unnamed parts)
    QString what;     // "text cut", "overlap", "outside", "contrast", "edge over letters", "letters over mark",
                      // "entry too narrow", "cut by frame", "header cut", "column cut", "chart label cut",
                      // "series contrast", "pie label contrast", "focus mark crossing", "focus mark contrast",
                      // "focus mark unseen", "focus mark on neighbour", "focus mark on text",
                      // "focus mark on ink", "edge lost",
                      // "cut beside room", "cut short", "mark edge", "scroll bar without handle",
                      // "over frame line", "value crossed by a line",
                      // "letters on drawing"
    QString figure;   // the measure, e.g. "text 84 px in 60 px"

    QString toString() const;
};

// Every check over the window and its child windows.
QList<Finding> check(QWidget* window);

// The checks one by one, for a test that wants only some.
QList<Finding> textFits(QWidget* window);
QList<Finding> textOverlaps(QWidget* window);
QList<Finding> controlsInsideParents(QWidget* window);
QList<Finding> contrast(QWidget* window);
QList<Finding> barValues(QWidget* window);
QList<Finding> lettersOverMarks(QWidget* window);
QList<Finding> entriesHoldLongest(QWidget* window);
QList<Finding> insideFrames(QWidget* window);
QList<Finding> gridHeaders(QWidget* window);
QList<Finding> gridColumns(QWidget* window);
QList<Finding> chartLabels(QWidget* window);
QList<Finding> chartSeries(QWidget* window);
QList<Finding> pieLabels(QWidget* window);
QList<Finding> chartValuesClearOfLines(QWidget* window);
QList<Finding> focusMarks(QWidget* window);
QList<Finding> frameEdges(QWidget* window);
QList<Finding> scrollBars(QWidget* window);
QList<Finding> framesClear(QWidget* window);
// The letters of these labels that do not read whole, read back from the picture as lettersOverMarks
// reads a bar's value: for figures that a drawing moves under (a dial's needle). Not part of check().
QList<Finding> lettersReadWhole(QWidget* window, const QList<QLabel*>& labels);
// A name or title on a drawn panel whose letters come within a pixel of what the panel draws or of a
// mark laid on it. Not part of check(); for the bar panels.
QList<Finding> lettersClearOfDrawings(QWidget* window);

// The shown cells of one column of a grid whose text is cut while the grid has room (its shown
// columns end short of its right edge) or scrolls sideways anyway (they end beyond it), where a wider
// column costs the others nothing. Not part of check(); for the grids whose column of names takes the
// room the others leave.
QList<Finding> cellsCutBesideRoom(QWidget* window, QTableView* grid, int column);

// The shown cells of one column of a grid whose one line of text is shortened before the line ends:
// "…" where more of the text would fit, or a cut with no "…" at all. Read from what the grid draws.
// Not part of check(); for the grids of long names.
QList<Finding> cellsCutShort(QWidget* window, QTableView* grid, int column);

// The lines of text a grid's cell draws, as its painting writes them.
QStringList shownCellText(QTableView* grid, int row, int column);

// A legend's colour square, or a pie's slice, whose colour stands under kSwatchMinimum against its
// ground and whose border shows no edge standing 3 : 1 against that ground.
QList<Finding> markEdges(QWidget* window);

// Under this contrast against its ground a swatch or a slice needs an edge to be seen.
constexpr double kSwatchMinimum = 1.5;

// The least contrast of the focus mark's bands against the ground and the face beside them.
constexpr double kFocusMarkMinimum = 3.0;

// The least contrast of a chart's series (bars, lines, areas) against their plot: a shape, not text.
constexpr double kSeriesMinimum = 3.0;

// The contrast ratio of two colours (1 to 21), as the program measures it.
double contrastRatio(const QColor& a, const QColor& b);

// The share (0 to 1) of a filled mark's pixels (inside its outline, where it has one) that its
// window's picture shows in the mark's own colour: how much of a bar's marker stays in view under
// what is drawn over it.
double shownShare(QWidget* mark);

// All findings as lines, one a finding.
QString describe(const QList<Finding>& findings);

}  // namespace Readability
