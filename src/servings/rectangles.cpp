/*
 * Keeps a registry of drawing targets, each holding a BarCanvas and an optional loader, and draws
 * outlined bars and gradient fills on them. Callers pick a target with a text code, and any code
 * other than the four named ones means GeneratorNutrients. Windows attach their canvas; when no
 * live canvas is attached, a registered loader is run to provide one. Both drawing functions run
 * inside the module's error trap and raise an error when no surface can be found.
 */
#include "servings/rectangles.h"

#include <QHash>
#include <QPointer>

#include "platform/AppError.h"
#include "platform/BarCanvas.h"
#include "platform/Numbers.h"

namespace rectangles {

namespace {
const QString kModule = QStringLiteral("rectangles");
const ErrorTrap trap{kModule, ErrorScope::Module};
constexpr int kNoSurface = 91;

// The QPointer turns null when its canvas is destroyed, so a closed window's canvas is not drawn
// on and the loader can be asked for a new one.
struct Slot {
    QPointer<BarCanvas> canvas;
    std::function<void()> loader;
};

QHash<int, Slot>& surfaces()
{
    // The function-local static is built on first use, so windows can attach canvases from their
    // constructors.
    static QHash<int, Slot> map;
    return map;
}

BarCanvas* requireCanvas(Target target, const QString& code)
{
    if (BarCanvas* canvas = canvasFor(target)) return canvas;
    throw AppError(kNoSurface, QStringLiteral("No drawing surface for the target \"%1\"").arg(code));
}

// Reads a packed colour with red in the low byte, then green, then blue: 0x0000FF is pure red.
QColor colourOf(qint32 rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// Adds in double, so the sum cannot overflow an int before Numbers::toInt16 converts it.
qint16 sum16(int a, int b) { return Numbers::toInt16(double(a) + double(b)); }

// Components beyond a byte are held to 0..255, as the platform's colour function does.
QColor channels(int red, int green, int blue)
{
    return QColor(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
}
}  // namespace

Target targetOf(const QString& code)
{
    if (code == QLatin1String("PY")) return Target::GeneratorPyramid;
    if (code == QLatin1String("MJPY")) return Target::JournalPyramid;
    if (code == QLatin1String("MJNT")) return Target::JournalNutrients;
    if (code == QLatin1String("PYDT")) return Target::ServingsPyramid;
    return Target::GeneratorNutrients;
}

// operator[] creates the slot when the target is new and replaces any canvas attached earlier.
void attachCanvas(Target target, BarCanvas* canvas) { surfaces()[int(target)].canvas = canvas; }

void setWindowLoader(Target target, std::function<void()> loader)
{
    surfaces()[int(target)].loader = std::move(loader);
}

BarCanvas* canvasFor(Target target)
{
    Slot& slot = surfaces()[int(target)];
    // The loader may insert into the hash and invalidate the slot reference, which is why the
    // lookup below is done again rather than reading slot.
    if (!slot.canvas && slot.loader) slot.loader();
    return surfaces()[int(target)].canvas.data();
}

void DrawRectangle(double left, double bottom, double height, qint16 width, const QString& code, qint32 colour)
{
    trap("DrawRectangle", [&](ErrorScope& scope) {
        scope.step(10);
        // The sums are formed before rounding, in double, so a right edge beyond 16 bits is no failure.
        const qint32 x0 = Numbers::toInt32(left);
        const qint32 x1 = Numbers::toInt32(left + width);
        const qint32 yBottom = Numbers::toInt32(bottom);
        const qint32 yTop = Numbers::toInt32(bottom - height);
        // A closed path of five points. Y grows downward, so the top is bottom minus height: left
        // 10, width 500, bottom 3065 and height 2975 give x from 10 to 510 and y from 3065 up to
        // 90.
        const QVector<QPoint> path = {QPoint(x0, yBottom), QPoint(x0, yTop), QPoint(x1, yTop), QPoint(x1, yBottom),
                                      QPoint(x0, yBottom)};
        scope.step(20);
        const Target target = targetOf(code);
        BarCanvas* canvas = requireCanvas(target, code);
        scope.step(30);
        switch (target) {
            case Target::JournalNutrients:
            case Target::ServingsPyramid:
                // Only these two targets take the given colour as the canvas's fore colour;
                // GeneratorNutrients passes it to outline alone, and the pyramid targets ignore
                // it.
                canvas->setForeColor(colourOf(colour));
                canvas->outline(path);
                break;
            case Target::GeneratorNutrients:
                canvas->outline(path, colourOf(colour));
                break;
            case Target::GeneratorPyramid:
            case Target::JournalPyramid:
                canvas->outline(path);
                break;
        }
    });
}

void ColorMe(qint16 left, qint16 y, qint32 height, qint16 width, qint16 startRed, qint16 startGreen, qint16 startBlue,
             qint16 endRed, qint16 endGreen, qint16 endBlue, const QString& code)
{
    trap("ColorMe", [&](ErrorScope& scope) {
        scope.step(10);
        // The channel differences are 16-bit sums, like the arguments; the steps divide by the number
        // of lines, which is zero for a height of -1.
        sum16(endRed, -startRed);
        sum16(endGreen, -startGreen);
        sum16(endBlue, -startBlue);
        if (qint64(height) + 1 == 0) throw AppError(ErrNo::DivisionByZero, QStringLiteral("Division by zero"));

        scope.step(20);
        const Target target = targetOf(code);
        BarCanvas* canvas = requireCanvas(target, code);
        qint64 first = 0;
        qint64 last = 0;
        switch (target) {
            case Target::GeneratorPyramid:
            case Target::JournalPyramid: {
                // The filling stands on the canvas's height; y is not used.
                const double h = canvas->heightTwips();
                // For h = 3075 and height 1000, the fill runs from 2075 to 3075, the bottom of the
                // canvas.
                first = Numbers::toInt32(h - height);
                last = Numbers::toInt32(h);
                if (first > last) return;
                break;
            }
            case Target::ServingsPyramid:
                // Fills upward from y: y 3065 and height 1000 give 3065 down to 2065, and a
                // negative height returns without drawing.
                first = y;
                last = sum16(y, -height);
                if (first < last) return;
                break;
            case Target::JournalNutrients:
            case Target::GeneratorNutrients:
                first = y;
                // Fills downward from y to y + height, and draws nothing when the height is
                // negative.
                last = sum16(y, height);
                if (first > last) return;
                break;
        }

        scope.step(30);
        const qint16 right = sum16(left, width);
        // Channels beyond a byte are clamped by channels(), and the right edge is left + width.
        canvas->gradientFill(left, right, int(first), int(last), channels(startRed, startGreen, startBlue),
                             channels(endRed, endGreen, endBlue));
    });
}

}  // namespace rectangles
