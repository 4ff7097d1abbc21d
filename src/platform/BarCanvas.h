#pragma once
// A fixed-size drawing surface for bar graphs, measured in twips (15 to the pixel), used through the
// bar painter and the pyramids. Every line is also recorded in twips with its colour, so callers and
// tests can read back exactly what was drawn. Never fails: drawing outside the surface is clipped.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QVector>
#include <QWidget>

class BarCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int TwipsPerPixel = 15;

    // One straight line as drawn, in twips; `from` == `to` for a single point.
    struct Line {
        QPoint from;
        QPoint to;
        QColor color;
    };

    BarCanvas(int widthTwips, int heightTwips, QWidget* parent = nullptr);
    // A surface measured in other units: `unitsPerPixel` of them to the pixel (1 for a surface that
    // its window measures in pixels). Sizes and coordinates are then in those units throughout.
    BarCanvas(int width, int height, int unitsPerPixel, QWidget* parent = nullptr);
    int unitsPerPixel() const { return m_unitsPerPixel; }

    // The surface's outer size in twips (the height is what the graphs call the box's Height).
    int widthTwips() const { return m_widthTwips; }
    int heightTwips() const { return m_heightTwips; }

    // The colour clear() paints; white until set. Setting it clears the surface.
    void setBackground(const QColor& color);
    QColor background() const { return m_background; }

    // Erases the drawing and the record of lines; the foreground colour stays, the current position
    // goes back to (0, 0).
    void clear();

    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor& color) { m_foreColor = color; }

    QPoint currentPosition() const { return m_position; }
    void moveTo(const QPoint& point) { m_position = point; }

    // A line from the current position to `to`, which becomes the current position.
    void lineTo(const QPoint& to);                       // in the foreground colour
    void lineTo(const QPoint& to, const QColor& color);  // in a colour of its own
    // A line between two points in a colour of its own; the current position becomes `to`.
    void line(const QPoint& from, const QPoint& to, const QColor& color);

    // The outlined bar: moves to path[0], then draws a side to each following point in turn. Without
    // a colour the sides take the foreground colour. The current position ends at the last point.
    void outline(const QVector<QPoint>& path);
    void outline(const QVector<QPoint>& path, const QColor& color);

    // The gradient fill: one horizontal line from x = left to x = right at every y from yFirst to
    // yLast, both included, stepping towards yLast. With n lines, each channel starts at the start
    // colour and grows by (end - start) / n per line, kept in single precision and taken to the
    // nearest whole number (halves to even) for each line; so the first line has the start colour and
    // the last one stops a step short of the end colour. Lines carry their own colours; the
    // foreground colour and the current position are left as they were.
    void gradientFill(int left, int right, int yFirst, int yLast, const QColor& start, const QColor& end);

    // Every line drawn since the last clear(), in drawing order.
    const QVector<Line>& lines() const { return m_lines; }
    const QImage& image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintLines(int firstIndex);

    int m_widthTwips;
    int m_heightTwips;
    int m_unitsPerPixel = TwipsPerPixel;
    QImage m_image;
    QColor m_background = Qt::white;
    QColor m_foreColor = Qt::black;
    QPoint m_position;
    QVector<Line> m_lines;
};
