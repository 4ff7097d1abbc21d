#include "platform/BarText.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include "platform/ReadableColour.h"
#include "platform/WindowParts.h"

BarText::BarText(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void BarText::setInks(const QRect& bar, const QRect& marker, const QColor& onBar, const QColor& onMark,
                      const QColor& onGround)
{
    // The marker's part reaches a little past the marker, so that a letter running off its edge keeps
    // the marker's ink and its outline up to where it stands clear of it.
    const QRect markPart =
        marker.isEmpty() ? QRect() : marker.adjusted(-kMarkReach, -kMarkReach, kMarkReach, kMarkReach);
    const QRegion mark = QRegion(markPart.translated(-pos())) & rect();
    const QRegion overBar = (QRegion(bar.translated(-pos())) & rect()) - mark;
    m_inks = {{QRegion(rect()) - overBar - mark, onGround}, {overBar, onBar}, {mark, onMark}};
    m_markArea = mark;
    m_edge = ReadableColour::plainOn(onMark);
    // The label's colour: the ink that covers most of the drawn text.
    const QRect drawn = QStyle::alignedRect(layoutDirection(), alignment(),
                                            fontMetrics().size(Qt::TextSingleLine, text()), contentsRect());
    qint64 most = -1;
    QColor main = onGround;
    for (const Ink& ink : m_inks) {
        qint64 covered = 0;
        for (const QRect& r : ink.area& drawn) covered += qint64(r.width()) * r.height();
        if (covered > most) {
            most = covered;
            main = ink.colour;
        }
    }
    WindowParts::setTextColour(this, main);
    update();
}

void BarText::paintEvent(QPaintEvent* event)
{
    if (m_inks.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Over the marker the letters get an outline in the opposite of their ink: a marker of middle
    // lightness, where the smoothed pixels of thin strokes blend into it, then still sets every
    // letter apart. The outline is the text drawn shifted all round, under the letters.
    if (!m_markArea.isEmpty()) {
        painter.setClipRegion(m_markArea);
        painter.setPen(m_edge);
        const QRectF box = contentsRect();
        for (qreal dx = -kEdge; dx <= kEdge; dx += 0.5)
            for (qreal dy = -kEdge; dy <= kEdge; dy += 0.5)
                if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= kEdge * kEdge)
                    painter.drawText(box.translated(dx, dy), int(alignment()), text());
    }
    // The text once per ink, clipped to its part.
    for (const Ink& ink : m_inks) {
        if (ink.area.isEmpty()) continue;
        painter.setClipRegion(ink.area);
        painter.setPen(ink.colour);
        painter.drawText(contentsRect(), int(alignment()), text());
    }
}
