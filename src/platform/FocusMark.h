#pragma once
// The focus mark: where the keyboard is, at a glance, on every control and in every window.
// - The control with the focus gets a ring along the inside of its edge: a dark outer band and a light
//   inner one, so that on any ground (a white box, a grey button, a dark backdrop) one band stands out
//   at 3 : 1 or more. Drawn inside the control, it covers no neighbour; a control keeps its text clear
//   of its edge, so the ring covers none of it. A label reached by the keyboard (an information mark)
//   has no such margin: its ring runs just outside it. It follows the focus from window to window, and
//   an inactive window shows none.
// - A focused grid or list also rings its current cell, black or white, whichever stands out on the
//   cell's ground (its own colour, or the selection's), in the cell's margin.
// Installed once on the application with the desktop behaviour (DesktopBehaviour::install), so the
// program, the tests and the benchmarks draw the same mark.

#include <QColor>
#include <QRect>

class QWidget;

namespace FocusMark {
// Wraps the application style and starts following the focus (once; later calls do nothing).
void install();

constexpr int kOuterWidth = 2;  // the dark band, at the control's edge
constexpr int kInnerWidth = 1;  // the light band inside it
constexpr int kCellWidth = 2;   // the ring of a grid's current cell
QColor outerColour();
QColor innerColour();

// The rectangle the ring runs along, in the control's coordinates: its own edge, or for a label the
// edge just outside it, so that the ring covers none of its text.
QRect ringArea(const QWidget* control);

// The control that shows the mark now: the focused control, or the control whose part has the focus
// (a spin box for its editor); null when no window is active.
QWidget* markedControl();
}  // namespace FocusMark
