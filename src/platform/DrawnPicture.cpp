/*
 * Builds decorative widgets painted in code and keeps the anchored ones in step with the widget
 * they decorate. The constructor sets each picture's place and stacking. The static makers
 * (backdrop, edge, around) also set an anchor and a target, install the picture as an event filter
 * on that target and call follow to size it. eventFilter re-runs follow whenever the target
 * resizes, moves, shows or hides. paintEvent turns the fill colours, direction, outline and shape
 * into a single QPainter pass. fill and outline return the picture so they can be chained after a
 * maker.
 */
#include "platform/DrawnPicture.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace {
// The inside of a frame: below its caption and within its border, which stay visible.
QRect inside(QWidget* frame)
{
    // A widget that is not a group box is covered whole. For a group box the style is asked for
    // its contents rectangle, with frame and caption named as subcontrols, so the result lies
    // below the caption and inside the border.
    auto* box = qobject_cast<QGroupBox*>(frame);
    if (!box) return frame->rect();
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isFlat()) option.features |= QStyleOptionFrame::Flat;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
}
}  // namespace

DrawnPicture::DrawnPicture(QWidget* parent, const QString& name, const QRect& place, Shape shape)
    : QWidget(parent), m_shape(shape)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(place);
    // Above the pictures drawn before it, below every control.
    for (QObject* sibling : parent->children()) {
        // Stacks under the first sibling widget in the parent's child list that is not itself a
        // drawn picture. With no such sibling the picture keeps its default place.
        auto* control = qobject_cast<QWidget*>(sibling);
        if (control && control != this && !qobject_cast<DrawnPicture*>(control)) {
            stackUnder(control);
            break;
        }
    }
}

DrawnPicture* DrawnPicture::fill(const QColor& from, const QColor& to, Direction direction)
{
    m_from = from;
    m_to = to;
    m_direction = direction;
    update();
    return this;
}

DrawnPicture* DrawnPicture::outline(const QColor& colour, int width)
{
    m_outline = colour;
    m_outlineWidth = width;
    update();
    return this;
}

DrawnPicture* DrawnPicture::rule(QWidget* parent, const QString& name, int left, int right, int top,
                                 const QColor& colour, int thickness)
{
    // The width is right minus left: left 10 and right 110 give a strip 100 pixels wide. It gets a
    // single colour, so it is solid.
    return (new DrawnPicture(parent, name, QRect(left, top, right - left, thickness)))->fill(colour);
}

DrawnPicture* DrawnPicture::line(QWidget* parent, const QString& name, const QPoint& from, const QPoint& to,
                                 const QColor& colour)
{
    // The widget covers the line's box, a pixel larger on every side for the smoothed edge.
    const QRect box = QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
    auto* picture = new DrawnPicture(parent, name, box, Shape::Line);
    // The line is stored relative to the widget. From (10,20) to (30,25), the box's top-left is
    // (9,19), so the line runs (1,1)–(21,6).
    picture->m_line = QLineF(from - box.topLeft(), to - box.topLeft());
    return picture->fill(colour);
}

DrawnPicture* DrawnPicture::backdrop(QWidget* frame, const QString& name, const QColor& from, const QColor& to,
                                     Direction direction)
{
    auto* picture = new DrawnPicture(frame, name, inside(frame));
    picture->m_anchor = Anchor::Inside;
    picture->m_target = frame;
    // Without this filter the backdrop would keep the frame's inside as it was at creation.
    frame->installEventFilter(picture);
    return picture->fill(from, to, direction);
}

void DrawnPicture::ground(QWidget* window, const QColor& from, const QColor& to)
{
    QLinearGradient gradient(QPointF(0, 0), QPointF(0, 1));
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    QPalette palette = window->palette();
    palette.setBrush(QPalette::Window, gradient);
    window->setPalette(palette);
    window->setBackgroundRole(QPalette::Window);
    window->setAutoFillBackground(true);
}

DrawnPicture* DrawnPicture::edge(QWidget* parent, const QString& name, Qt::Edge side, int thickness)
{
    // An empty place, which follow replaces at once from the parent's size.
    auto* picture = new DrawnPicture(parent, name, QRect());
    picture->m_anchor = Anchor::Edge;
    picture->m_target = parent;
    picture->m_side = side;
    picture->m_size = thickness;
    parent->installEventFilter(picture);
    picture->follow();
    return picture;
}

DrawnPicture* DrawnPicture::around(QWidget* target, const QString& name, int margin, Shape shape)
{
    auto* picture = new DrawnPicture(target->parentWidget(), name, QRect(), shape);
    picture->m_anchor = Anchor::Around;
    picture->m_target = target;
    picture->m_size = margin;
    // The picture is a sibling of the target, so it is stacked directly beneath it.
    picture->stackUnder(target);
    target->installEventFilter(picture);
    picture->follow();
    return picture;
}

void DrawnPicture::follow()
{
    const QRect whole = m_target->rect();
    switch (m_anchor) {
        // Pictures made by the constructor, rule or line have no anchor and never move.
        case Anchor::None:
            break;
        case Anchor::Inside:
            setGeometry(inside(m_target));
            break;
        case Anchor::Edge:
            // With a 400×300 parent, BottomEdge at thickness 4 gives QRect(0,296,400,4). Any side
            // other than top, bottom or left is taken as the right edge.
            setGeometry(m_side == Qt::TopEdge      ? QRect(0, 0, whole.width(), m_size)
                        : m_side == Qt::BottomEdge ? QRect(0, whole.height() - m_size, whole.width(), m_size)
                        : m_side == Qt::LeftEdge   ? QRect(0, 0, m_size, whole.height())
                                                   : QRect(whole.width() - m_size, 0, m_size, whole.height()));
            break;
        case Anchor::Around:
            // The target's geometry is in the shared parent's coordinates, so it only needs
            // widening by the margin.
            setGeometry(m_target->geometry().adjusted(-m_size, -m_size, m_size, m_size));
            // Follows the target's own hidden flag, not whether an ancestor is shown.
            setVisible(!m_target->isHidden());
            break;
    }
}

bool DrawnPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide) follow();
    }
    // Never consumes the event; the target still gets it.
    return QWidget::eventFilter(watched, event);
}

void DrawnPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A plain box stays unsmoothed so its edges stay on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, m_shape != Shape::Box);
    // Half the pen width is inset so the stroke stays inside the widget: a 2-pixel outline is
    // drawn 1 pixel in.
    const qreal inset = m_outlineWidth / 2.0;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);

    QBrush brush(Qt::NoBrush);
    // A gradient needs both colours; a single valid colour fills solid, and with none nothing is
    // filled.
    if (m_from.isValid() && m_to.isValid()) {
        const QPointF end = m_direction == Direction::Down     ? QPointF(0, 1)
                            : m_direction == Direction::Across ? QPointF(1, 0)
                                                               : QPointF(1, 1);
        QLinearGradient gradient(QPointF(0, 0), end);
        // ObjectMode stretches the 0–1 end point over the shape's own bounds, whatever its size.
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, m_from);
        gradient.setColorAt(1, m_to);
        brush = QBrush(gradient);
    } else if (m_from.isValid()) {
        brush = QBrush(m_from);
    }
    painter.setBrush(brush);
    // A zero outline width means no pen at all.
    painter.setPen(m_outlineWidth > 0 ? QPen(m_outline, m_outlineWidth) : QPen(Qt::NoPen));
    switch (m_shape) {
        case Shape::Box:
            painter.drawRect(area);
            break;
        case Shape::RoundedBox:
            painter.drawRoundedRect(area, 6, 6);
            break;
        case Shape::Ellipse:
            painter.drawEllipse(area);
            break;
        case Shape::Line:
            // Through the middles of the end pixels.
            painter.setPen(QPen(m_from, 1));
            painter.drawLine(m_line.translated(0.5, 0.5));
            break;
    }
}
