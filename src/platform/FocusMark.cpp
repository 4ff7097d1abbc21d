#include "platform/FocusMark.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGradient>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSlider>
#include <QStyleOptionToolButton>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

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
// laid over its edge hides no band of it). `whole` is the ring's full rectangle (ringArea) in its own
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
    QColor outer;
    QColor inner;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int width = FocusMark::kOuterWidth;
        band(painter, whole, width, outer);
        band(painter, whole.adjusted(width, width, -width, -width), FocusMark::kInnerWidth, inner);
    }
};

const QColor kDark(0, 32, 96);
const QColor kLight(255, 255, 255);

// The colours of a brush: its own, or a gradient's every stop.
QList<QColor> coloursOf(const QBrush& brush)
{
    QList<QColor> out;
    if (const QGradient* gradient = brush.gradient())
        for (const QGradientStop& stop : gradient->stops()) out << stop.second;
    if (out.isEmpty()) out << brush.color();
    return out;
}

// The colours drawn around the control: those of the nearest frame that fills its ground.
QList<QColor> groundOf(const QWidget* control)
{
    for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow()) return coloursOf(w->palette().brush(w->backgroundRole()));
    return {control->palette().color(QPalette::Window)};
}

// The colours the inner band borders: the control's face (a button's, a box's, a list's cells and
// its header), or the ground for a control that has none (an option, a check box, a label).
QList<QColor> facesOf(const QWidget* control, const QList<QColor>& ground)
{
    const QPalette& palette = control->palette();
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(control)) {
        const QWidget* viewport = area->viewport();
        QList<QColor> faces = coloursOf(viewport->palette().brush(viewport->backgroundRole()));
        const auto* view = qobject_cast<const QAbstractItemView*>(control);
        if (view && view->viewport()->geometry() != area->contentsRect()) faces << palette.color(QPalette::Button);
        return faces;
    }
    if (control->autoFillBackground()) return coloursOf(palette.brush(control->backgroundRole()));
    if (qobject_cast<const QLineEdit*>(control) || qobject_cast<const QAbstractSpinBox*>(control))
        return {palette.color(QPalette::Base)};
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return {palette.color(combo->isEditable() ? QPalette::Base : QPalette::Button)};
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const auto* push = qobject_cast<const QPushButton*>(control);
    if (button && !qobject_cast<const QCheckBox*>(control) && !qobject_cast<const QRadioButton*>(control) &&
        !(push && push->isFlat()))
        return {palette.color(QPalette::Button)};
    return ground;
}

// The least contrast of the colour against any of the others.
double least(const QColor& colour, const QList<QColor>& others)
{
    double out = 21.0;
    for (const QColor& other : others) out = std::min(out, ReadableColour::contrast(colour, other));
    return out;
}

// The colours of the outer and the inner band. One colour for the whole ring where one stands out
// against the ground and the face alike: the dark one, the light one, or a tint of the dark one's hue
// between them; with room for the style's shading of a face. Else (a light face on a ground not quite
// dark enough) the inner band is the dark or the light one, whichever stands out against the face,
// and the outer band the tint that stands out against the ground and is furthest from the face, so
// that it reads as a mark, not as the control's edge.
std::pair<QColor, QColor> bandColoursOn(const QList<QColor>& ground, const QList<QColor>& face)
{
    const QList<QColor> both = ground + face;
    constexpr double kWithShading = ReadableColour::kMarkMinimum * 1.05;
    static const QList<QColor> tints = [] {
        QList<QColor> out;
        const QColor hsl = kDark.toHsl();
        for (int lightness = 0; lightness <= 255; ++lightness)
            out << QColor(QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).rgb());  // whole channel values
        return out;
    }();
    for (const QColor& one : {kDark, kLight, ReadableColour::clearestOn(tints, both)})
        if (least(one, both) >= kWithShading) return {one, one};
    QColor outer = ReadableColour::clearestOn({kDark, kLight}, ground);
    for (const QColor& tint : tints)
        if (least(tint, ground) >= kWithShading && least(tint, face) > least(outer, face)) outer = tint;
    return {outer, ReadableColour::clearestOn({kDark, kLight}, face)};
}

// The ring is placed again at every move, resize or layout of the control and its frames (a slider
// dragged, a list refilled): the few grounds and faces a program has are worked out once each.
std::pair<QColor, QColor> bandColours(const QWidget* control)
{
    const QList<QColor> ground = groundOf(control);
    const QList<QColor> face = facesOf(control, ground);
    QList<QRgb> key{QRgb(ground.size())};  // how many of the colours that follow are the ground's
    for (const QColor& c : ground) key << c.rgba();
    for (const QColor& c : face) key << c.rgba();
    static QHash<QList<QRgb>, std::pair<QColor, QColor>> known;
    auto found = known.constFind(key);
    if (found != known.cend()) return found.value();
    if (known.size() >= 1024) known.clear();
    return known.insert(key, bandColoursOn(ground, face)).value();
}

// The control a person sees as focused: a part that is another control's focus proxy (the editor of
// a spin box or of an editable drop-down list) stands for that control. A button is a control of its
// own wherever it stands: a row of buttons that hands the focus on to one of them (a message box's)
// is no control to the eye, and a ring round the row would run into the buttons.
QWidget* markable(QWidget* focus)
{
    if (!focus || focus->isWindow()) return nullptr;
    if (qobject_cast<QAbstractButton*>(focus)) return focus;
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
        cellsFocused(target);
        target = control;
        if (!control) return;
        cellsFocused(control);
        if (auto* view = qobject_cast<QAbstractItemView*>(control); view && view->selectionModel())
            m_current = connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                                [view](const QModelIndex& now, const QModelIndex& before) {
                                    for (const QModelIndex& row : {before, now}) ringedRowChanged(view, row);
                                });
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
            case QEvent::PaletteChange:  // the bands' colours follow the face and the ground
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
        disconnect(m_current);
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
        std::tie(m_ring->outer, m_ring->inner) = bandColours(target);
        m_ring->raise();
        m_ring->show();
        m_ring->update();
    }

public:
    QPointer<Ring> m_ring;  // deleted with the window it was on; made again for the next one

private:
    QList<QPointer<QWidget>> m_watched;
    QMetaObject::Connection m_gone;
    QMetaObject::Connection m_current;

    // The ring of a list's current row reaches the top of the row below (a pixel, and at most one more
    // where a scale puts the row's edge inside a device pixel), which the view repaints neither when the row takes or
    // loses the current place nor when the view takes or loses the focus.
    static void ringedRowChanged(QAbstractItemView* view, const QModelIndex& row)
    {
        if (row.isValid())
            view->viewport()->update(view->visualRect(row).adjusted(0, 0, 0, 2 * FocusMark::kThinCellWidth));
    }
    static void cellsFocused(QWidget* control)
    {
        if (auto* view = qobject_cast<QAbstractItemView*>(control)) ringedRowChanged(view, view->currentIndex());
    }
};

// A view's row one line high has no pixel to spare above and below its letters (a capital's top and
// a descender's foot) for a ring and a clear pixel on each side: its ring runs from its own top pixel
// down to the first whole device pixels past it, the top of the row below, and leaves a gap wherever
// a letter (an accent on a capital of the row or of the row below, a descender of the row) comes
// within a pixel of it. (A row drawn outside a view keeps its ring inside, where it is painted.)
bool ringReachesBelow(const QStyleOptionViewItem& item)
{
    return FocusMark::cellRingWidth(item) == FocusMark::kThinCellWidth &&
           qobject_cast<const QAbstractItemView*>(item.widget);
}

// Set while a cell's letters are drawn alone, to find where they lie: no ring is drawn then.
bool g_lettersOnly = false;

// The row below the cell in its view, as the view draws it: its place, its text, its ground.
std::optional<QStyleOptionViewItem> rowBelow(const QStyleOptionViewItem& item)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(item.widget);
    if (!view || !item.index.isValid()) return std::nullopt;
    const QModelIndex below = item.index.sibling(item.index.row() + 1, item.index.column());
    if (!below.isValid()) return std::nullopt;
    QStyleOptionViewItem out(item);
    out.index = below;
    out.rect = view->visualRect(below);
    out.text = below.data(Qt::DisplayRole).toString();
    if (const QVariant font = below.data(Qt::FontRole); font.isValid()) out.font = font.value<QFont>();
    if (const QVariant align = below.data(Qt::TextAlignmentRole); align.isValid())
        out.displayAlignment = Qt::Alignment(align.toInt());
    return out;
}

// Where the letters of a cell lie, in the device pixels of `region` as the painter's device transform
// `device` places them: the text drawn alone, without its ground or selection, in one colour.
QImage lettersOf(const QStyleOptionViewItem& cell, const QTransform& device, const QRect& region)
{
    QImage ink(region.size(), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    if (cell.text.isEmpty()) return ink;
    QStyleOptionViewItem alone(cell);
    alone.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    alone.backgroundBrush = QBrush();
    alone.features &= ~QStyleOptionViewItem::Alternate;
    alone.palette.setColor(QPalette::Text, Qt::black);
    alone.palette.setColor(QPalette::HighlightedText, Qt::black);
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    QPainter painter(&ink);
    painter.setWorldTransform(device * QTransform::fromTranslate(-region.left(), -region.top()));
    painter.setFont(cell.font);
    const bool before = std::exchange(g_lettersOnly, true);
    style->drawControl(QStyle::CE_ItemViewItem, &alone, &painter, cell.widget);
    g_lettersOnly = before;
    return ink;
}

// A rectangle on the device's whole pixels: each edge at the pixel boundary nearest to it (right and
// bottom past the last column and row), and how many whole pixels a band `width` wide covers across
// and down (one at least).
struct PixelEdges {
    int left;
    int top;
    int right;
    int bottom;
    int across;
    int down;
};

PixelEdges pixelEdges(const QTransform& device, const QRect& r, int width)
{
    const QRectF exact = device.mapRect(QRectF(r));
    const auto nearest = [](double v) { return int(std::floor(v + 0.5)); };
    return {nearest(exact.left()),
            nearest(exact.top()),
            nearest(exact.right()),
            nearest(exact.bottom()),
            std::max(1, int(std::floor(device.m11() * width + 1e-6))),
            std::max(1, int(std::floor(device.m22() * width + 1e-6)))};
}

// That ring on whole device pixels, so that no scale spreads it over a pixel it should keep clear:
// its top along the cell's first pixel row, its sides along the cell's outermost pixel columns, and
// its foot on the first pixel row wholly below the cell; each band as many pixels as its width covers
// whole (one at least). Its top and foot leave out the columns where a letter of the row, or of the
// row below for the foot, lies within a pixel of them. With `footOnly`, its foot alone (drawn again by
// the row below). Drawn plainly where the painter is turned or sheared.
void drawThinRing(QPainter& painter, const QStyleOptionViewItem& item, const QColor& colour, bool footOnly)
{
    const QRect& cell = item.rect;
    const int width = FocusMark::kThinCellWidth;
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        const QRect foot(cell.left(), cell.bottom() + 1, cell.width(), width);
        painter.fillRect(foot, colour);
        if (!footOnly) band(painter, cell.united(foot), width, colour);
        return;
    }
    // The pixels the cell's ground fills; its foot on the first pixel row wholly below the cell.
    const PixelEdges edges = pixelEdges(device, cell, width);
    const int left = edges.left;
    const int right = edges.right;
    const int top = edges.top;
    const int foot = int(std::ceil(device.mapRect(QRectF(cell)).bottom() - 1e-6));
    const int across = edges.across;
    const int down = edges.down;
    const int clear = std::max(1, int(std::floor(device.m22() + 1e-6)));  // a pixel, in device pixels
    const QTransform back = device.inverted();
    const auto fill = [&](int x, int y, int w, int h) { painter.fillRect(back.mapRect(QRectF(x, y, w, h)), colour); };
    // The letters near the top and the foot, the row's own and the row below's.
    const QRect region(left - clear, top, right - left + 2 * clear, foot + down + clear - top);
    const QImage own = lettersOf(item, device, region);
    const std::optional<QStyleOptionViewItem> below = rowBelow(item);
    const QImage next = below ? lettersOf(*below, device, region) : QImage();
    // A band along the row `y` (device), `h` high, drawn where no letter lies within `clear` pixels.
    const auto bandClear = [&](int y, int h) {
        int from = left;
        for (int x = left; x <= right; ++x) {
            bool near = x == right;
            for (int dy = -clear; !near && dy < h + clear; ++dy)
                for (int dx = -clear; !near && dx <= clear; ++dx) {
                    const QPoint p(x + dx - region.left(), y + dy - region.top());
                    if (!own.rect().contains(p)) continue;
                    near = qAlpha(own.pixel(p)) > 0 || (!next.isNull() && qAlpha(next.pixel(p)) > 0);
                }
            if (!near) continue;
            if (x > from) fill(from, y, x - from, h);
            from = x + 1;
        }
    };
    bandClear(foot, down);
    if (footOnly) return;
    bandClear(top, down);
    fill(left, top, across, foot - top);
    fill(right - across, top, across, foot - top);
}

// A band along the inside of the rectangle on whole device pixels, so that no scale between whole ones
// blurs its edges into the cell: each edge at the pixel boundary nearest to it, the band as many
// pixels as its width covers whole (one at least). Drawn plainly where the painter is turned or sheared.
void bandOnPixels(QPainter& painter, const QRect& r, int width, const QColor& colour)
{
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) {
        band(painter, r, width, colour);
        return;
    }
    const auto [left, top, right, bottom, across, down] = pixelEdges(device, r, width);
    if (right - left < 2 * across || bottom - top < 2 * down) return;
    const QTransform back = device.inverted();
    const auto fill = [&](int x, int y, int w, int h) { painter.fillRect(back.mapRect(QRectF(x, y, w, h)), colour); };
    fill(left, top, right - left, down);
    fill(left, bottom - down, right - left, down);
    fill(left, top + down, across, bottom - top - 2 * down);
    fill(right - across, top + down, across, bottom - top - 2 * down);
}

// The ground a cell is drawn on: its own colour, or the selection's.
QColor cellGround(const QStyleOptionViewItem& item)
{
    if (item.state & QStyle::State_Selected) return item.palette.color(QPalette::Highlight);
    if (item.backgroundBrush.style() != Qt::NoBrush) return item.backgroundBrush.color();
    return item.palette.color(QPalette::Base);
}

// The colour of a current cell's ring: black or white, whichever stands out on the cell's ground,
// and on the ground of the row below where the ring reaches into it.
QColor cellRingColour(const QStyleOptionViewItem& item)
{
    QList<QColor> grounds{cellGround(item)};
    const auto* view = qobject_cast<const QAbstractItemView*>(item.widget);
    if (ringReachesBelow(item) && view && item.index.isValid()) {
        QStyleOptionViewItem below(item);
        below.index = item.index.sibling(item.index.row() + 1, item.index.column());
        below.state = {};
        below.backgroundBrush = QBrush();
        if (below.index.isValid()) {
            if (view->selectionModel() && view->selectionModel()->isSelected(below.index))
                below.state |= QStyle::State_Selected;
            below.backgroundBrush = below.index.data(Qt::BackgroundRole).value<QBrush>();
        }
        grounds << cellGround(below);
    }
    return ReadableColour::clearestOn({QColor(Qt::black), QColor(Qt::white)}, grounds);
}

// A row drawn after the current row above it (its ground filled over the ring's foot, or painted
// again alone) draws that ring's foot again along its top.
void drawRingAbove(QPainter& painter, const QStyleOptionViewItem& item)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(item.widget);
    if (!view || !item.index.isValid() || item.index.row() == 0 || !FocusMark::currentCellMarked(view)) return;
    const QModelIndex above = item.index.sibling(item.index.row() - 1, item.index.column());
    if (view->currentIndex() != above || !(view->hasFocus() || view->viewport()->hasFocus())) return;
    QStyleOptionViewItem current(item);
    current.index = above;
    current.rect = view->visualRect(above);
    current.text = above.data(Qt::DisplayRole).toString();
    if (const QVariant font = above.data(Qt::FontRole); font.isValid()) current.font = font.value<QFont>();
    current.state = QStyle::State_HasFocus;
    if (view->selectionModel() && view->selectionModel()->isSelected(above)) current.state |= QStyle::State_Selected;
    current.backgroundBrush = above.data(Qt::BackgroundRole).value<QBrush>();
    if (!ringReachesBelow(current)) return;
    painter.save();
    painter.setClipRect(item.rect, Qt::IntersectClip);
    drawThinRing(painter, current, cellRingColour(current), true);
    painter.restore();
}

// The application style, with the current cell of a focused grid or list ringed on its ground and
// the style's own faint focus outline left out (the ring above marks the control).
class Style : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect) return;
        if (element == PE_PanelLineEdit || element == PE_FrameLineEdit) {
            onDevicePixels(*painter, *option, [&](QPainter& on, const QStyleOption& scaled) {
                QProxyStyle::drawPrimitive(element, &scaled, &on, widget);
            });
            return;
        }
        if (element == PE_IndicatorRadioButton || element == PE_IndicatorCheckBox) {
            // Its round or square edge on the whole pixels it owns: at a scale between whole ones a
            // softened edge would spill into the pixel the focus mark keeps clear.
            painter->save();
            onWholePixels(*painter, option->rect);
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->restore();
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // The current cell's ring goes on the cell's ground, under its text; a row first draws again the
        // foot of the ring of the current row above it, which its ground may have covered.
        if (element == PE_PanelItemViewItem && !g_lettersOnly)
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
                drawRingAbove(*painter, *item);
                FocusMark::drawCurrentCell(*painter, *item);
            }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        if (control == CC_GroupBox && captionOnLine(option)) {
            drawFrameThroughCaption(*qstyleoption_cast<const QStyleOptionGroupBox*>(option), painter, widget);
            return;
        }
        if (control == CC_ToolButton && dropsMenu(option)) {
            drawWithWholeArrow(*qstyleoption_cast<const QStyleOptionToolButton*>(option), painter, widget);
            return;
        }
        if (control != CC_ComboBox && control != CC_SpinBox) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        painter->save();
        onWholePixels(*painter, option->rect);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        painter->restore();
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_ShapedFrame) {
            onDevicePixels(*painter, *option, [&](QPainter& on, const QStyleOption& scaled) {
                QProxyStyle::drawControl(element, &scaled, &on, widget);
            });
            return;
        }
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (element != CE_ItemViewItem || !item || !drawPlainCell(*item, painter, widget))
            QProxyStyle::drawControl(element, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override
    {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        // A caption on its frame's line starts past the line's corner.
        if (control == CC_GroupBox && sub == SC_GroupBoxLabel && captionOnLine(option)) r.translate(kCaptionIndent, 0);
        return r;
    }

    // A box's text and a list's rows keep a pixel clear of the marks drawn along their edges: the
    // box's ring runs inside its edge, a current row's ring inside the row.
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        const QRect r = QProxyStyle::subElementRect(element, option, widget);
        if (element == SE_LineEditContents) return r.adjusted(kBoxTextInset, 0, -kBoxTextInset, 0);
        return r;
    }

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        // A cell's text starts a pixel past the ring of the current cell (the margin is this and one).
        if (metric == PM_FocusFrameHMargin && qobject_cast<const QAbstractItemView*>(widget))
            return std::max(base, FocusMark::kCellWidth + 1);
        // A scroll bar too short for the style's least handle beside its two arrows still shows one:
        // at most half its track long, so that the track shows beside it and where it stands reads.
        if (metric == PM_ScrollBarSliderMin)
            if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
                const int extent = proxy()->pixelMetric(PM_ScrollBarExtent, option, widget);
                const int length = bar->orientation == Qt::Horizontal ? bar->rect.width() : bar->rect.height();
                return std::clamp((length - 2 * extent) / 2, 1, base);
            }
        return base;
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        QSize out = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_LineEdit || type == CT_SpinBox) out.rwidth() += 2 * kBoxTextInset;
        // A button showing only a picture keeps it a pixel clear of the ring along the inside of its edge.
        if (type == CT_ToolButton)
            if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
                tool && tool->text.isEmpty() && !tool->icon.isNull()) {
                const int room = 2 * (FocusMark::kOuterWidth + FocusMark::kInnerWidth + 1);
                out = out.expandedTo(tool->iconSize + QSize(room, room));
            }
        if (type == CT_ToolButton && dropsMenu(option)) out.rwidth() += arrowRoom(option) + ringRoom();
        return out;
    }

private:
    static constexpr int kBoxTextInset = 1;
    static constexpr int kCaptionIndent = 6;  // the frame's line before its caption
    static constexpr int kCaptionGap = 2;     // between the line and the caption, on either side

    // A tool button whose menu drops at a click (the calendar's month): the base style tucks a small
    // arrow into its bottom corner, over the end of the text and in the window's text colour. Here the
    // arrow stands whole beside the text, in the text's own colour, in room kept for it on the right.
    static bool dropsMenu(const QStyleOption* option)
    {
        const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        return button && (button->features & QStyleOptionToolButton::HasMenu) &&
               !(button->features & QStyleOptionToolButton::MenuButtonPopup);
    }

    // The arrow's side and the room it takes: half the text's height, and a gap of a quarter each side.
    static int arrowSide(const QStyleOption* option) { return std::max(5, option->fontMetrics.height() / 2); }
    static int arrowRoom(const QStyleOption* option) { return arrowSide(option) * 3 / 2; }
    // The arrow keeps a pixel clear of the focus mark along the inside of the button's edge.
    static int ringRoom() { return FocusMark::kOuterWidth + FocusMark::kInnerWidth + 1; }

    void drawWithWholeArrow(const QStyleOptionToolButton& button, QPainter* painter, const QWidget* widget) const
    {
        const int room = arrowRoom(&button);
        QStyleOptionToolButton plain = button;
        plain.features &= ~QStyleOptionToolButton::HasMenu;
        plain.rect.setRight(button.rect.right() - room - ringRoom());
        QProxyStyle::drawComplexControl(CC_ToolButton, &plain, painter, widget);
        const int side = arrowSide(&button);
        QRect arrow(0, 0, side, side);
        arrow.moveCenter(QPoint(button.rect.right() - ringRoom() - room / 2, button.rect.center().y()));
        const QColor ink = button.palette.color(QPalette::ButtonText);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        const double top = arrow.top() + side / 4.0;
        painter->drawPolygon(QPolygonF({QPointF(arrow.left(), top), QPointF(arrow.right() + 1, top),
                                        QPointF(arrow.left() + (side + 1) / 2.0, top + side / 2.0 + 0.5)}));
        painter->restore();
    }

    // A frame with a caption (and no check box) has its line through the middle of the caption, as
    // the windows' frames are designed: the controls placed from a frame's top stand clear below it.
    static bool captionOnLine(const QStyleOptionComplex* option)
    {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        return box && !box->text.isEmpty() && !(box->subControls & SC_GroupBoxCheckBox) &&
               !(box->features & QStyleOptionFrame::Flat);
    }

    // The line is drawn there, broken where the caption stands, and the caption over the gap.
    void drawFrameThroughCaption(const QStyleOptionGroupBox& box, QPainter* painter, const QWidget* widget) const
    {
        if (box.subControls & SC_GroupBoxFrame) {
            const QRect caption = proxy()->subControlRect(CC_GroupBox, &box, SC_GroupBoxLabel, widget);
            QStyleOptionFrame frame;
            frame.QStyleOption::operator=(box);
            frame.features = box.features;
            frame.lineWidth = box.lineWidth;
            frame.midLineWidth = box.midLineWidth;
            frame.rect = box.rect;
            frame.rect.setTop(box.rect.top() + caption.center().y() - frameDrop(frame, widget));
            painter->save();
            painter->setClipRegion(QRegion(box.rect) - QRegion(caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0)),
                                   Qt::IntersectClip);
            proxy()->drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
            painter->restore();
        }
        QStyleOptionGroupBox rest(box);
        rest.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(CC_GroupBox, &rest, painter, widget);
    }

    // How far below the top of the rectangle it is given the base style draws a captioned frame's
    // line (under the caption, in its own look): found once a font size by drawing one.
    int frameDrop(const QStyleOptionFrame& frame, const QWidget* widget) const
    {
        static QHash<int, int> known;
        const int key = frame.fontMetrics.height();
        if (const auto found = known.constFind(key); found != known.cend()) return found.value();
        QImage probe(64, 4 * key + 32, QImage::Format_ARGB32_Premultiplied);
        probe.fill(Qt::transparent);
        QStyleOptionFrame at(frame);
        at.rect = probe.rect();
        {
            QPainter painter(&probe);
            proxy()->drawPrimitive(PE_FrameGroupBox, &at, &painter, widget);
        }
        int top = 0;
        const auto drawn = [&](int y) {
            for (int x = 0; x < probe.width(); ++x)
                if (qAlpha(probe.pixel(x, y)) > 0) return true;
            return false;
        };
        while (top < probe.height() / 2 && !drawn(top)) ++top;
        return known.insert(key, top).value();
    }

    // A cell of one line of text with no check box, picture or open editor: its ground and its text,
    // laid out once. The base style lays such a cell's text out five times over (three times to find
    // where its parts go, once to see whether it must be shortened, once to draw it), and a grid paints
    // every cell on screen after each relist. Placed as the base style places it: the line's box set
    // in the cell by the cell's alignment, its text shortened as the base style shortens it, the
    // caller's clip narrowed to the cell. A text that wraps in a row too low for a second line is
    // shown as a grid that does not wrap shows it: as much as the line holds, then "…" (the base style
    // would end it with "…" at its first break, however much room the line has after it). Any other
    // cell (text the row has room to wrap included) is left to the base style.
    bool drawPlainCell(const QStyleOptionViewItem& item, QPainter* painter, const QWidget* widget) const
    {
        if (item.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration))
            return false;
        if ((item.state & State_Editing) || (item.decorationPosition != QStyleOptionViewItem::Left &&
                                             item.decorationPosition != QStyleOptionViewItem::Right))
            return false;
        for (const QChar c : item.text)
            if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
                c == QChar(0x9c))  // a line break, or the mark between a text's shorter variants
                return false;
        const int margin = proxy()->pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = item.rect.adjusted(margin, 0, -margin, 0);
        QTextOption option;
        option.setWrapMode((item.features & QStyleOptionViewItem::WrapText) ? QTextOption::WordWrap
                                                                            : QTextOption::ManualWrap);
        option.setTextDirection(item.direction);
        option.setAlignment(QStyle::visualAlignment(item.direction, item.displayAlignment));
        // Lays the text out in one line; false when it takes more.
        const auto lay = [&](QTextLayout& text) {
            text.setTextOption(option);
            text.beginLayout();
            QTextLine line = text.createLine();
            if (line.isValid()) {
                line.setLineWidth(textRect.width());
                line.setPosition(QPointF(0, 0));
            }
            const bool one = !text.createLine().isValid();
            text.endLayout();
            return one;
        };
        QTextLayout wrapped(item.text, item.font);
        std::optional<QTextLayout> unwrapped;
        QTextLayout* layout = &wrapped;
        if (!item.text.isEmpty() && !lay(wrapped)) {
            if (textRect.height() >= 2 * wrapped.lineAt(0).height()) return false;
            option.setWrapMode(QTextOption::ManualWrap);
            layout = &unwrapped.emplace(item.text, item.font);
            lay(*layout);
        }
        painter->save();
        painter->setClipRect(item.rect, Qt::IntersectClip);
        proxy()->drawPrimitive(PE_PanelItemViewItem, &item, painter, widget);
        if (!item.text.isEmpty()) {
            QPalette::ColorGroup group = (item.state & State_Enabled) ? QPalette::Normal : QPalette::Disabled;
            if (group == QPalette::Normal && !(item.state & State_Active)) group = QPalette::Inactive;
            painter->setPen(
                item.palette.color(group, (item.state & State_Selected) ? QPalette::HighlightedText : QPalette::Text));
            const QRect box = QStyle::alignedRect(Qt::LayoutDirectionAuto, item.displayAlignment,
                                                  layout->boundingRect().size().toSize(), textRect);
            const QPointF at(textRect.x(), box.top());
            if (layout->lineAt(0).naturalTextWidth() > textRect.width()) {
                QTextLayout shortened(
                    QFontMetrics(item.font).elidedText(item.text, item.textElideMode, textRect.width(), 0), item.font);
                lay(shortened);
                shortened.draw(painter, at);
            } else {
                layout->draw(painter, at);
            }
        }
        painter->restore();
        return true;
    }

    // The whole device pixels a control owns whose rectangle lies at `exact` on the device: from the
    // nearest whole pixel to each of its edges.
    static QRectF ownedPixels(const QRectF& exact)
    {
        return QRectF(QPointF(std::round(exact.left()), std::round(exact.top())),
                      QPointF(std::round(exact.right()), std::round(exact.bottom())));
    }

    // A drop-down list or a spin box drawn at a scale that puts its edge between two device pixels: its
    // frame is drawn from a picture of the style's own at that scale, blurred across the pixels it falls
    // on. The painter is set so that the control's rectangle fills exactly the whole device pixels it owns.
    static void onWholePixels(QPainter& painter, const QRect& rect)
    {
        const QTransform device = painter.deviceTransform();
        if (device.type() > QTransform::TxScale || rect.isEmpty()) return;
        const QRectF exact = device.mapRect(QRectF(rect));
        const QRectF whole = ownedPixels(exact);
        if (whole == exact || whole.width() < 1 || whole.height() < 1) return;
        const QTransform fit = QTransform::fromTranslate(-exact.left(), -exact.top()) *
                               QTransform::fromScale(whole.width() / exact.width(), whole.height() / exact.height()) *
                               QTransform::fromTranslate(whole.left(), whole.top());
        // The world transform that makes the device transform `device * fit`.
        const QTransform toDevice = painter.worldTransform().inverted() * device;
        painter.setWorldTransform(device * fit * toDevice.inverted());
    }

    // A frame, a line or a box's panel drawn at a scale between whole ones: the base style draws its
    // one-pixel lines a fraction of a device pixel wide where its own rounding puts them, and the control's
    // area starts and ends on whole device pixels while its parts (a list's cells, a scroll bar, a header)
    // end on theirs: a bottom or right edge falls under those parts or outside the control, a shading line
    // blurs into the face. It is drawn instead on the whole device pixels the control owns, each of the
    // style's pixels a whole number of device pixels (one below 200 %), so its outermost lines lie on the
    // control's outermost pixels, which no part of it covers. It is drawn on a picture of its own at that
    // whole scale (the style's plain and shaded rectangles round to the device's own scale) and laid there
    // pixel for pixel. At a whole scale the style draws it as it is.
    template <typename Draw>
    static void onDevicePixels(QPainter& painter, const QStyleOption& option, Draw draw)
    {
        const QTransform device = painter.deviceTransform();
        const double sx = device.m11();
        const double sy = device.m22();
        const auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
        if (device.type() > QTransform::TxScale || option.rect.isEmpty() || (whole(sx) && whole(sy))) {
            draw(painter, option);
            return;
        }
        const QRect pixels = ownedPixels(device.mapRect(QRectF(option.rect))).toRect();
        const int unit = std::max(1, int(std::floor(std::min(sx, sy) + 1e-6)));
        if (pixels.width() < unit || pixels.height() < unit) {
            draw(painter, option);
            return;
        }
        // Only the part being painted (a control over the frame repainted, say) is drawn.
        QRect painted = pixels;
        if (const QPaintEngine* engine = painter.paintEngine(); engine && !engine->systemClip().isEmpty())
            painted &= engine->systemClip().boundingRect();
        if (painter.hasClipping()) painted &= device.mapRect(painter.clipBoundingRect()).toAlignedRect();
        if (painted.isEmpty()) return;
        // From a whole style pixel: the style's pixels stay where they lie in the whole picture.
        painted.setTopLeft(QPoint(pixels.left() + (painted.left() - pixels.left()) / unit * unit,
                                  pixels.top() + (painted.top() - pixels.top()) / unit * unit));
        QImage picture(painted.size(), QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(unit);
        picture.fill(Qt::transparent);
        {
            QPainter on(&picture);
            on.setRenderHints(painter.renderHints());
            on.setFont(painter.font());
            on.translate(QPointF(pixels.topLeft() - painted.topLeft()) / unit);
            // Past the last whole style pixel where the device pixels are not a whole number of them:
            // the far edges' lines still reach the control's last device pixels.
            const QRect rect(0, 0, (pixels.width() + unit - 1) / unit, (pixels.height() + unit - 1) / unit);
            // A copy of the option of its own type (a frame's, with its line widths and features).
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option)) {
                QStyleOptionFrame scaled(*frame);
                scaled.rect = rect;
                draw(on, scaled);
            } else {
                QStyleOption scaled(option);
                scaled.rect = rect;
                draw(on, scaled);
            }
        }
        picture.setDevicePixelRatio(1);
        painter.save();
        // The world transform that makes the device transform a move to the first whole pixel painted.
        const QTransform toDevice = painter.worldTransform().inverted() * device;
        painter.setWorldTransform(QTransform::fromTranslate(painted.left(), painted.top()) * toDevice.inverted());
        painter.drawImage(QPoint(0, 0), picture);
        painter.restore();
    }
};

Follower* g_follower = nullptr;

}  // namespace

QColor FocusMark::outerColour()
{
    return g_follower && g_follower->m_ring && g_follower->target ? g_follower->m_ring->outer : kDark;
}

QColor FocusMark::innerColour()
{
    return g_follower && g_follower->m_ring && g_follower->target ? g_follower->m_ring->inner : kLight;
}

int FocusMark::cellRingWidth(const QStyleOptionViewItem& item)
{
    const int text = QFontMetrics(item.font).height();
    return item.rect.height() >= text + 2 * (kCellWidth + 1) ? kCellWidth : kThinCellWidth;
}

namespace {
const char* const kUnmarked = "halvoraCurrentCellUnmarked";
}

void FocusMark::setCurrentCellMarked(QAbstractItemView* view, bool marked)
{
    if (currentCellMarked(view) == marked) return;
    view->setProperty(kUnmarked, !marked);
    view->viewport()->update();
}

bool FocusMark::currentCellMarked(const QAbstractItemView* view) { return !view->property(kUnmarked).toBool(); }

void FocusMark::drawCurrentCell(QPainter& painter, const QStyleOptionViewItem& item)
{
    if (!(item.state & QStyle::State_HasFocus) || g_lettersOnly) return;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(item.widget); view && !currentCellMarked(view))
        return;
    painter.save();
    if (ringReachesBelow(item)) {
        // Its foot past the cell is drawn where the cell's own clip would leave it out.
        painter.setClipRect(item.rect.adjusted(0, 0, 0, 2 * kThinCellWidth), Qt::ReplaceClip);
        drawThinRing(painter, item, cellRingColour(item), false);
    } else {
        bandOnPixels(painter, item.rect, cellRingWidth(item), cellRingColour(item));
    }
    painter.restore();
}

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
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // A pixel clear of its text, inside the margins set round it, or round the picture it shows
        // (an information mark).
        QRect around = label->rect().marginsRemoved(label->contentsMargins());
        if (const QPixmap pixmap = label->pixmap(); !pixmap.isNull()) {
            const int m = label->margin();
            around = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                         pixmap.deviceIndependentSize().toSize(),
                                         label->contentsRect().adjusted(m, m, -m, -m));
        }
        return around.adjusted(-width - 1, -width - 1, width + 1, width + 1);
    }
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    const bool check = qobject_cast<const QCheckBox*>(control);
    if (button && (check || qobject_cast<const QRadioButton*>(control))) {
        // Around the indicator and the text, a pixel clear of both.
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QStyle* style = button->style();
        QRect shown = style->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                                            &option, button);
        if (!button->text().isEmpty()) {
            const QRect contents = style->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
            const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            shown |= QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, text, contents)
                         .intersected(control->rect());
        }
        return shown.adjusted(-width - 1, -width - 1, width + 1, width + 1);
    }
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(control)) {
        // Over the frame, and out beyond it where it is narrower than the ring: the cells stay clear.
        const int out = std::max(0, width - area->frameWidth());
        return control->rect().adjusted(-out, -out, out, out);
    }
    // A frame of parts standing for the one that takes the focus: round it, clear of its parts.
    if (control->focusProxy()) return control->rect().adjusted(-width, -width, width, width);
    return control->rect();
}

QWidget* FocusMark::markedControl() { return g_follower ? g_follower->target.data() : nullptr; }
