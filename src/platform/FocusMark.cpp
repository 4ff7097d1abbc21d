#include "platform/FocusMark.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>

#include "platform/ReadableColour.h"

namespace {

// A band of the given width along the inside of the rectangle.
void band(QPainter& painter, const QRect& r, int width, const QColor& colour)
{
    if (r.width() < 2 * width || r.height() < 2 * width) return;
    painter.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
    painter.fillRect(QRect(r.left(), r.top() + width, width, r.height() - 2 * width), colour);
    painter.fillRect(QRect(r.right() - width + 1, r.top() + width, width, r.height() - 2 * width), colour);
}

// The ring over the focused control: a child of its window, above every other control and letting
// every click through, over the part of the control that shows (a scrolled frame or a neighbour
// laid over its edge hides no band of it). `whole` is the control's full rectangle in the ring's
// coordinates: an edge scrolled out of sight shows no band.
class Ring : public QWidget {
public:
    explicit Ring(QWidget* window) : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    QRect whole;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int outer = FocusMark::kOuterWidth;
        band(painter, whole, outer, FocusMark::outerColour());
        band(painter, whole.adjusted(outer, outer, -outer, -outer), FocusMark::kInnerWidth, FocusMark::innerColour());
    }
};

// The control a person sees as focused: a part that is another control's focus proxy (the editor of
// a spin box or of an editable drop-down list) stands for that control.
QWidget* markable(QWidget* focus)
{
    if (!focus || focus->isWindow()) return nullptr;
    QWidget* control = focus;
    for (QWidget* parent = control->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget()) {
        QWidget* proxy = parent->focusProxy();
        while (proxy && proxy != control && proxy->focusProxy()) proxy = proxy->focusProxy();
        if (proxy != control) break;
        control = parent;
    }
    return control;
}

class Follower : public QObject {
public:
    using QObject::QObject;
    QPointer<QWidget> target;

    void follow(QWidget* focus)
    {
        QWidget* control = markable(focus);
        if (control == target && m_ring && m_ring->isVisible()) return;
        unwatch();
        target = control;
        if (!control) return;
        QWidget* window = control->window();
        if (!m_ring)
            m_ring = new Ring(window);
        else if (m_ring->parentWidget() != window)
            m_ring->setParent(window);
        // The control and every frame it lies in: a move or resize of any of them moves the mark.
        for (QWidget* w = control; w; w = w->parentWidget()) {
            w->installEventFilter(this);
            m_watched << w;
            if (w->isWindow()) break;
        }
        m_gone = connect(control, &QObject::destroyed, this, [this] {
            unwatch();
            target = nullptr;
        });
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::LayoutRequest:
                if (watched != m_ring) place();
                break;
            case QEvent::ChildAdded:
                // A control the window adds later stays below the mark.
                if (m_ring && watched == m_ring->parentWidget()) m_ring->raise();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void unwatch()
    {
        for (const QPointer<QWidget>& w : std::as_const(m_watched))
            if (w) w->removeEventFilter(this);
        m_watched.clear();
        disconnect(m_gone);
        if (m_ring) m_ring->hide();
    }

    // Lays the ring over the part of the control that shows in its window.
    void place()
    {
        if (!m_ring || !target) return;
        QWidget* window = m_ring->parentWidget();
        if (!target->isVisibleTo(window)) {
            m_ring->hide();
            return;
        }
        QRect shown = FocusMark::ringArea(target);
        QRect whole = shown;
        for (QWidget* w = target; w && w != window; w = w->parentWidget()) {
            shown.translate(w->pos());
            whole.translate(w->pos());
            if (QWidget* parent = w->parentWidget()) shown = shown.intersected(parent->rect());
        }
        if (shown.isEmpty()) {
            m_ring->hide();
            return;
        }
        m_ring->setGeometry(shown);
        m_ring->whole = whole.translated(-shown.topLeft());
        m_ring->raise();
        m_ring->show();
        m_ring->update();
    }

    QPointer<Ring> m_ring;  // deleted with the window it was on; made again for the next one
    QList<QPointer<QWidget>> m_watched;
    QMetaObject::Connection m_gone;
};

// The application style, with the current cell of a focused grid or list ringed in its margin and
// the style's own faint focus outline left out (the ring above marks the control).
class Style : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (element != CE_ItemViewItem || !item || !drawPlainCell(*item, painter, widget))
            QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_ItemViewItem || !item || !(item->state & State_HasFocus)) return;
        QColor ground = item->palette.color(QPalette::Base);
        if (item->state & State_Selected)
            ground = item->palette.color(QPalette::Highlight);
        else if (item->backgroundBrush.style() != Qt::NoBrush)
            ground = item->backgroundBrush.color();
        painter->save();
        band(*painter, item->rect, FocusMark::kCellWidth, ReadableColour::plainOn(ground));
        painter->restore();
    }

private:
    // A cell of one line of text that fits it, centred from top to bottom as every grid's cells are,
    // with no check box, picture or open editor: its ground and its text, placed and coloured as the
    // base style places them. The base style lays such a cell's text out several times over (to find
    // its parts, to elide it, to draw it); a grid paints every cell on screen each time it is shown,
    // so that is most of what opening a list costs. Any other cell (and text that would wrap or be
    // cut short) is left to the base style.
    bool drawPlainCell(const QStyleOptionViewItem& item, QPainter* painter, const QWidget* widget) const
    {
        if (item.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
            return false;
        if (item.state & State_Editing) return false;
        if ((item.displayAlignment & Qt::AlignVertical_Mask) != Qt::AlignVCenter) return false;
        const QString& text = item.text;
        for (const QChar c : text)
            if (c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QChar::LineSeparator ||
                c == QChar::ParagraphSeparator)
                return false;
        const int margin = proxy()->pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRectF textRect = QRectF(item.rect).adjusted(margin, 0, -margin, 0);
        const QFontMetricsF metrics(item.font);
        const qreal advance = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
        if (advance > textRect.width() || (!text.isEmpty() && text.back().isSpace())) return false;
        painter->save();
        painter->setClipRect(item.rect);
        proxy()->drawPrimitive(PE_PanelItemViewItem, &item, painter, widget);
        if (!text.isEmpty()) {
            QPalette::ColorGroup group = (item.state & State_Enabled) ? QPalette::Normal : QPalette::Disabled;
            if (group == QPalette::Normal && !(item.state & State_Active)) group = QPalette::Inactive;
            painter->setPen(
                item.palette.color(group, (item.state & State_Selected) ? QPalette::HighlightedText : QPalette::Text));
            painter->setFont(item.font);
            // Placed as the base style places one line: across by the alignment, and down in the
            // middle, the line being as tall as the font's ascent and descent.
            const Qt::Alignment align = QStyle::visualAlignment(item.direction, item.displayAlignment);
            qreal x = textRect.x();
            if (align & Qt::AlignRight)
                x += textRect.width() - advance;
            else if (align & Qt::AlignHCenter)
                x += (textRect.width() - advance) / 2;
            const qreal y = textRect.y() + (textRect.height() - metrics.ascent() - metrics.descent()) / 2;
            painter->drawText(QPointF(x, y + metrics.ascent()), text);
        }
        painter->restore();
        return true;
    }
};

Follower* g_follower = nullptr;

}  // namespace

QColor FocusMark::outerColour() { return QColor(0, 32, 96); }
QColor FocusMark::innerColour() { return QColor(255, 255, 255); }

void FocusMark::install()
{
    if (g_follower) return;
    QApplication::setStyle(new Style(QStyleFactory::create(QApplication::style()->name())));
    g_follower = new Follower(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, g_follower,
                     [](QWidget*, QWidget* now) { g_follower->follow(now); });
    g_follower->follow(QApplication::focusWidget());
}

QRect FocusMark::ringArea(const QWidget* control)
{
    const int width = kOuterWidth + kInnerWidth;
    return qobject_cast<const QLabel*>(control) ? control->rect().adjusted(-width, -width, width, width)
                                                : control->rect();
}

QWidget* FocusMark::markedControl() { return g_follower ? g_follower->target.data() : nullptr; }
