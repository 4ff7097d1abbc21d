#pragma once
// The program's bar painter. Every bar graph (the servings editor's, the meal journal's and the menu
// generator's food-group and nutrient bars) draws its bars through DrawRectangle (the outline) and
// ColorMe (the filling). Neither receives a surface: the caller passes a target code, which names one
// fixed canvas of one fixed window:
//
//   "PY"    menu generator, food-group bars     "MJPY"  meal journal, food-group bars
//   "MJNT"  meal journal, nutrient bars         "PYDT"  servings editor, servings bars
//   any other text (the generator passes "NT")  menu generator, nutrient bars
//
// Codes are compared whole and case-sensitively. The targets differ on purpose (the callers' graphs
// are laid out around them): "MJNT" and "PYDT" outlines set the canvas's foreground colour and draw in
// it, the catch-all draws in the colour passed, "PY" and "MJPY" draw in whatever foreground colour the
// canvas has; fillings run downwards from y for "MJNT" and the catch-all, upwards from y for "PYDT",
// and stand on the canvas's height (y unused) for "PY" and "MJPY".
//
// Each window attaches its canvases when it builds them. A window that may be drawn into before it is
// open registers a loader that creates and loads it hidden. The module keeps nothing else between
// calls. Failures (an argument out of range, a canvas that cannot be had) are reported as
// "Error <n> (<description>) in procedure DrawRectangle of Module rectangles at <step>" (or ColorMe),
// not logged; lines drawn before the failure stay, and the caller goes on.

#include <QString>
#include <functional>

class BarCanvas;

namespace rectangles {

enum class Target { GeneratorPyramid, JournalPyramid, JournalNutrients, ServingsPyramid, GeneratorNutrients };

Target targetOf(const QString& code);

// The window that owns a target's canvas hands it over here; it is forgotten when destroyed.
void attachCanvas(Target target, BarCanvas* canvas);
// Creates and loads, without showing, the window behind a target; that window attaches its canvas.
void setWindowLoader(Target target, std::function<void()> loader);
// The canvas of a target: the attached one, else the one its loader attaches; null when neither.
BarCanvas* canvasFor(Target target);

// A colour as the platform packs it: red in the low byte, then green, then blue.
constexpr qint32 RGB(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

// Outlines the rectangle whose lower-left corner is (left, bottom), `height` high and `width` wide.
// Left, bottom and height may be fractional; each corner's coordinates are taken to the nearest whole
// number, halves to even.
void DrawRectangle(double left, double bottom, double height, qint16 width, const QString& code, qint32 colour);

// Fills a bar with height + 1 horizontal lines from x = left to x = left + width, the colour passing
// from the start colour towards the end colour (the last line one step short of it).
void ColorMe(qint16 left, qint16 y, qint32 height, qint16 width, qint16 startRed, qint16 startGreen, qint16 startBlue,
             qint16 endRed, qint16 endGreen, qint16 endBlue, const QString& code);

}  // namespace rectangles
