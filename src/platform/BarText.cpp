#include "platform/BarText.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "platform/WindowParts.h"

BarText::BarText(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

QPoint BarText::textOrigin() const
{
    if (!m_inks.isEmpty()) return m_origin;
    // As a label draws it.
    const QFontMetrics fm(font());
    const QRect drawn =
        QStyle::alignedRect(layoutDirection(), alignment(), fm.size(Qt::TextSingleLine, text()), contentsRect());
    return {drawn.left(), drawn.top() + fm.ascent()};
}

void BarText::place(const Scene& scene)
{
    m_scene = scene;
    m_placed = true;
    const QString shown = text();
    const QFontMetrics fm(font());
    if (shown.isEmpty()) {
        m_inks.clear();
        setGeometry(scene.home);
        update();
        return;
    }
    // The text's baseline as a label of the home box draws it, and the plate round the letters' ink.
    int baseline = scene.home.top() + (scene.home.height() - fm.height()) / 2 + fm.ascent();
    const QRect ink = fm.tightBoundingRect(shown);
    const int inkLeft = std::min(0, ink.left()) - kPad;
    const int inkRight = std::max(fm.horizontalAdvance(shown) - 1, ink.right()) + kPad;
    // The plate holds the letters' line whole, as a label's box does, moved up or down into the room.
    const QRect line = fm.boundingRect(QRect(0, 0, 0xFFFF, 0xFFFF), Qt::AlignLeft | Qt::AlignTop, shown);
    const int above = std::max(kPad - ink.top(), fm.ascent());  // from the plate's top to the baseline
    const int height = above + std::max(ink.bottom() + kPad, line.height() - 1 - fm.ascent()) + 1;
    baseline = std::max(baseline, scene.room.top() + above);
    baseline = std::min(baseline, scene.room.bottom() + 1 - height + above);
    const int top = baseline - above;
    const auto plateAt = [&](int textLeft) { return QRect(textLeft + inkLeft, top, inkRight - inkLeft + 1, height); };
    // Its own place first, then just past the marker, then just before it: the first that keeps
    // clear of the marker within the room.
    const QRect keepClear = scene.marker.adjusted(-kGap, -kGap, kGap, kGap);
    const int candidates[] = {scene.home.left(), scene.marker.right() + 1 + kGap - inkLeft,
                              scene.marker.left() - 1 - kGap - inkRight};
    QRect plate = plateAt(scene.home.left());
    for (const int left : candidates) {
        const QRect at = plateAt(left);
        if (at.left() >= scene.room.left() && at.right() <= scene.room.right() &&
            (scene.marker.isEmpty() || !at.intersects(keepClear))) {
            plate = at;
            break;
        }
    }
    const bool overBar = !scene.bar.isEmpty() && plate.intersects(scene.bar);
    m_plate = overBar ? scene.barPlate : scene.groundPlate;
    const QColor colour = overBar ? scene.onBar : scene.onGround;
    setGeometry(plate);
    m_origin = QPoint(-inkLeft, baseline - top);
    m_inks = {{QRegion(rect()), colour}};
    WindowParts::setTextColour(this, colour);
    update();
}

void BarText::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A font that changes (the window's, once it is shown) changes the plate round the letters.
    if (event->type() == QEvent::FontChange && m_placed) place(m_scene);
}

void BarText::paintEvent(QPaintEvent* event)
{
    if (m_inks.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), m_plate);
    painter.setPen(m_inks.first().colour);
    painter.drawText(m_origin, text());
}
