#include "platform/BarText.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include "platform/WindowParts.h"

BarText::BarText(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void BarText::setInks(const QRect& bar, const QRect& marker, const QColor& onBar, const QColor& onMark,
                      const QColor& onGround)
{
    const QRegion mark = QRegion(marker.translated(-pos())) & rect();
    const QRegion overBar = (QRegion(bar.translated(-pos())) & rect()) - mark;
    m_inks = {{QRegion(rect()) - overBar - mark, onGround}, {overBar, onBar}, {mark, onMark}};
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
    // The text once per ink, clipped to its part.
    QPainter painter(this);
    for (const Ink& ink : m_inks) {
        if (ink.area.isEmpty()) continue;
        painter.setClipRegion(ink.area);
        painter.setPen(ink.colour);
        painter.drawText(contentsRect(), int(alignment()), text());
    }
}
