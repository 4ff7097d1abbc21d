#pragma once
// The focus mark: where the keyboard is, at a glance, on every control and in every window.
// - The control with the focus gets a ring of two bands: the outer one borders the ground around the
//   control, the inner one the control's face. Each band is dark or light, whichever stands out more
//   against what it borders (the palette's colours of the frame that fills the ground and of the
//   control's face), so that on a white button over a dark window, a grey button over a grey one or a
//   white box the mark stands at 3 : 1 or more against both.
// - It runs where it covers none of what the control shows (ringArea): along the inside of a
//   button's or a box's edge, which keeps its text clear of it; around a list's or grid's frame,
//   reaching out past a frame narrower than the ring, so that no cell lies under it; around an
//   option's or a check box's indicator and text, a pixel clear of both; a pixel outside a label
//   reached by the keyboard, or round the picture it shows (an information mark). It is laid above
//   every other control of its window over the part of the control that shows, follows the focus
//   from window to window, and an inactive window shows none.
// - A focused grid or list also rings its current cell, black or white, whichever stands out on the
//   cell's ground (its own colour, or the selection's), along the inside of the cell, drawn on the
//   ground under the text; a delegate that draws a cell itself rings it with drawCurrentCell. A cell
//   with room above and below its line of text (a grid's row) takes the full ring a pixel clear of
//   the text; a row of a list, one line of text high, takes a ring of one pixel from its top pixel
//   down to the first pixel of the row below (the line's ascent keeps that one clear of letters),
//   so that its letters keep a pixel clear of the ring, descenders included, in a row no taller
//   than its line; the row below draws that pixel row again when it is drawn after it.
// - Text keeps a pixel clear of the marks: the wrapped style sets a box's text a pixel further in
//   from its edge (and widens the box it sizes by as much), and a cell's text a pixel past the
//   ring at its sides.
// - A scroll bar shows a handle however short it is (a list of four rows): the style's least handle
//   gives way to half the track.
// - The application style is wrapped for the cell ring and to leave out the style's own faint focus
//   outline. It draws a plain one-line cell itself, laid out once, pixel for pixel as the base style
//   draws it (any other cell is the base style's), and a control's frame or line, a box's panel, a
//   drop-down list and a spin box on the whole device pixels the control owns, so that no scale loses
//   an edge of it.
// Installed once on the application with the desktop behaviour (DesktopBehaviour::install), so the
// program, the tests and the benchmarks draw the same mark.

#include <QColor>
#include <QRect>

class QAbstractItemView;
class QPainter;
class QStyleOptionViewItem;
class QWidget;

namespace FocusMark {
// Wraps the application style and starts following the focus (once; later calls do nothing).
void install();

constexpr int kOuterWidth = 2;     // the band that borders the ground
constexpr int kInnerWidth = 1;     // the band inside it, bordering the face
constexpr int kCellWidth = 2;      // the ring of a grid's current cell
constexpr int kThinCellWidth = 1;  // the ring of a current cell with no room for that one beside its text
// The colours of the bands of the mark now shown.
QColor outerColour();
QColor innerColour();

// Rings the cell when it is the current cell of a focused grid or list: for a delegate that draws a
// cell without the style's item panel.
void drawCurrentCell(QPainter& painter, const QStyleOptionViewItem& item);
// How wide the ring of that cell is: kCellWidth where the cell holds it and a clear pixel above and
// below its text, else kThinCellWidth.
int cellRingWidth(const QStyleOptionViewItem& item);

// A grid whose current row is not the one chosen now (a portion list whose fixed first row, drawn
// beside the grid, is chosen) rings no cell while `marked` is false: what is chosen is ringed where
// it is drawn, with drawCurrentCell.
void setCurrentCellMarked(QAbstractItemView* view, bool marked);
bool currentCellMarked(const QAbstractItemView* view);

// The rectangle the ring runs along (its outer edge), in the control's coordinates; see above.
QRect ringArea(const QWidget* control);

// The control that shows the mark now: the focused control, or the control whose part has the focus
// (a spin box for its editor); null when no window is active.
QWidget* markedControl();
}  // namespace FocusMark
