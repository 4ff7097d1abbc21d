#pragma once
// The program's bar painter, used by the servings editor, the meal journal and the menu generator.
// The caller names a fixed canvas by a target code ("PY", "MJPY", "MJNT", "PYDT", anything else for
// the generator's nutrient bars). The targets differ on purpose in colour and fill direction, since
// the callers' graphs are laid out around them. Lines drawn before a failure stay.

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
