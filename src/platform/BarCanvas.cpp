/*
 * Implements the canvas by keeping two things in step: each drawing call appends its lines, in the
 * surface's own units, to m_lines, then paintLines() paints only those new lines onto the backing
 * image in pixels, and paintEvent() copies that image to the widget. clear() resets the image, the
 * record and the current position together, so lines() always matches what the image shows since
 * the last clear.
 */
#include "platform/BarCanvas.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>

namespace {
// Integer division truncates towards zero: at 15 units to the pixel, 29 twips gives pixel 1 and
// -14 gives pixel 0.
QPoint toPixels(const QPoint& units, int unitsPerPixel)
{
    return QPoint(units.x() / unitsPerPixel, units.y() / unitsPerPixel);
}

int channel(float value)
{
    // Halves go to the even neighbour; channels outside 0..255 are held to the range.
    const float whole = std::nearbyint(value);
    return whole < 0.0f ? 0 : whole > 255.0f ? 255 : int(whole);
}
}  // namespace

BarCanvas::BarCanvas(int widthTwips, int heightTwips, QWidget* parent)
    : BarCanvas(widthTwips, heightTwips, TwipsPerPixel, parent)
{
}

// The units per pixel are held to at least 1 so that no division by it fails, and the image to at
// least one pixel each way: a width of 10 twips at 15 to the pixel gives 0 and becomes 1.
BarCanvas::BarCanvas(int width, int height, int unitsPerPixel, QWidget* parent)
    : QWidget(parent),
      m_widthTwips(width),
      m_heightTwips(height),
      m_unitsPerPixel(qMax(1, unitsPerPixel)),
      m_image(qMax(1, width / m_unitsPerPixel), qMax(1, height / m_unitsPerPixel), QImage::Format_RGB32)
{
    // The widget takes the image's exact size, so paintEvent() covers it whole with one drawImage
    // call.
    setFixedSize(m_image.size());
    setFocusPolicy(Qt::NoFocus);
    m_image.fill(m_background);
}

void BarCanvas::setBackground(const QColor& color)
{
    m_background = color;
    clear();
}

void BarCanvas::clear()
{
    m_image.fill(m_background);
    m_lines.clear();
    m_position = QPoint();
    update();
}

void BarCanvas::lineTo(const QPoint& to) { lineTo(to, m_foreColor); }

void BarCanvas::lineTo(const QPoint& to, const QColor& color) { line(m_position, to, color); }

void BarCanvas::line(const QPoint& from, const QPoint& to, const QColor& color)
{
    // The index of the first new line lets paintLines() paint only what this call adds, leaving
    // earlier lines as they were painted.
    const int first = m_lines.size();
    m_lines.append({from, to, color});
    m_position = to;
    paintLines(first);
}

void BarCanvas::outline(const QVector<QPoint>& path) { outline(path, m_foreColor); }

void BarCanvas::outline(const QVector<QPoint>& path, const QColor& color)
{
    // An empty path changes nothing; a single point moves the current position without recording a
    // line.
    if (path.isEmpty()) return;
    const int first = m_lines.size();
    for (int i = 1; i < path.size(); ++i) m_lines.append({path[i - 1], path[i], color});
    m_position = path.last();
    paintLines(first);
}

void BarCanvas::gradientFill(int left, int right, int yFirst, int yLast, const QColor& start, const QColor& end)
{
    // Both ends are included whichever way the fill runs: from 10 to 12 or from 12 to 10 gives 3
    // lines, with a step of -1 for the second. From red 0 to red 255 over 3 lines, each step is
    // 85, so the lines get 0, 85 and 170.
    const int count = std::abs(yLast - yFirst) + 1;
    const int direction = yLast >= yFirst ? 1 : -1;
    // The division is done in double and the step kept in single precision.
    const float steps[3] = {float(double(end.red() - start.red()) / count),
                            float(double(end.green() - start.green()) / count),
                            float(double(end.blue() - start.blue()) / count)};
    float value[3] = {float(start.red()), float(start.green()), float(start.blue())};
    const int first = m_lines.size();
    m_lines.reserve(first + count);
    for (int k = 0, y = yFirst; k < count; ++k, y += direction) {
        m_lines.append(
            {QPoint(left, y), QPoint(right, y), QColor(channel(value[0]), channel(value[1]), channel(value[2]))});
        for (int c = 0; c < 3; ++c) value[c] += steps[c];
    }
    paintLines(first);
}

void BarCanvas::paintLines(int firstIndex)
{
    QPainter painter(&m_image);
    for (int i = firstIndex; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        const QPoint from = toPixels(l.from, m_unitsPerPixel);
        const QPoint to = toPixels(l.to, m_unitsPerPixel);
        // A filling records a line per twip, many to a pixel row: a line the next one paints over
        // exactly is skipped, which leaves the image as it would be.
        if (i + 1 < m_lines.size() && toPixels(m_lines[i + 1].from, m_unitsPerPixel) == from &&
            toPixels(m_lines[i + 1].to, m_unitsPerPixel) == to)
            continue;
        // A pen width of 0 is Qt's cosmetic one-pixel pen, so a line is one pixel thick whatever
        // the scale.
        painter.setPen(QPen(l.color, 0));
        if (from == to)
            painter.drawPoint(from);
        else
            painter.drawLine(from, to);
    }
    painter.end();
    // The widget is only scheduled for repainting here; the image already holds the new lines.
    update();
}

void BarCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}
