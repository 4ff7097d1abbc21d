#pragma once
// Decoration drawn in code rather than loaded from picture files: gradients, solid strips, rules and
// outlined shapes, each a widget named as its window names it. A drawn picture stays behind the
// controls it shares its parent with and lets the mouse through, so that a click on it is a click on
// the background beneath (the windows that re-check a box on a background click rely on that).

#include <QColor>
#include <QLineF>
#include <QWidget>

class DrawnPicture : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Box, RoundedBox, Ellipse, Line };
    enum class Direction { Down, Across, Diagonal };

    // A picture named `name` on `parent`, at `place` (pixels of the parent), behind the controls there.
    DrawnPicture(QWidget* parent, const QString& name, const QRect& place, Shape shape = Shape::Box);

    // Solid when `to` is not given; otherwise a gradient from `from` to `to`, stretched to the size.
    DrawnPicture* fill(const QColor& from, const QColor& to = QColor(), Direction direction = Direction::Down);
    // An outline of `width` pixels; none until set.
    DrawnPicture* outline(const QColor& colour, int width = 1);

    Shape shape() const { return m_shape; }
    QColor fillFrom() const { return m_from; }
    QColor fillTo() const { return m_to.isValid() ? m_to : m_from; }
    // A line's ends, in pixels of the parent (a null line for the other shapes).
    QLineF drawnLine() const { return m_line.translated(pos()); }

    // A horizontal rule `thickness` pixels high from x `left` to `right` at y `top` of `parent`.
    static DrawnPicture* rule(QWidget* parent, const QString& name, int left, int right, int top, const QColor& colour,
                              int thickness = 1);
    // A straight line, slanted as its ends lie, from `from` to `to` (pixels of `parent`), drawn
    // smooth in `colour`, one pixel wide.
    static DrawnPicture* line(QWidget* parent, const QString& name, const QPoint& from, const QPoint& to,
                              const QColor& colour);
    // A gradient stretched over the inside of `frame` (within its border, below its caption), behind
    // its controls: a frame's backdrop. It follows the frame's size.
    static DrawnPicture* backdrop(QWidget* frame, const QString& name, const QColor& from, const QColor& to,
                                  Direction direction = Direction::Down);
    // Paints `window`'s own ground with a gradient from `from` at the top to `to` at the bottom,
    // stretched to whatever size it has (for a background that is itself the window's picture box).
    static void ground(QWidget* window, const QColor& from, const QColor& to);
    // A strip `thickness` pixels deep along one edge of `parent`, following its size (for windows laid
    // out by a layout, whose margins leave that much room).
    static DrawnPicture* edge(QWidget* parent, const QString& name, Qt::Edge side, int thickness);
    // A shape behind `target`, `margin` pixels larger on every side, following the target wherever
    // its layout moves it.
    static DrawnPicture* around(QWidget* target, const QString& name, int margin, Shape shape = Shape::RoundedBox);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    enum class Anchor { None, Inside, Edge, Around };
    Anchor m_anchor = Anchor::None;
    QWidget* m_target = nullptr;
    Qt::Edge m_side = Qt::TopEdge;
    int m_size = 0;
    Shape m_shape;
    QColor m_from;
    QColor m_to;
    Direction m_direction = Direction::Down;
    QColor m_outline;
    int m_outlineWidth = 0;
    QLineF m_line;
};
