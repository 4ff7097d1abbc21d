#include "Readability.h"

#include <QAbstractBarSeries>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QAreaSeries>
#include <QBarSet>
#include <QCalendarWidget>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPieSeries>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionSlider>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeView>
#include <QXYSeries>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

#include "platform/BarCanvas.h"
#include "platform/BarText.h"
#include "platform/DrawnPicture.h"
#include "platform/FocusMark.h"
#include "platform/ReadableColour.h"
#include "platform/ValidatedField.h"

namespace Readability {

namespace {

// A control that shows text, with where that text is drawn (in the control's own coordinates).
struct TextPart {
    QWidget* widget = nullptr;
    QString text;
    QRect box;       // the room the text has
    QRect drawn;     // where the text is (or would be) drawn
    QRect covering;  // what covers another control's text: the text, or the whole box of an opaque one
    QPalette::ColorRole role = QPalette::WindowText;
};

QString windowName(const QWidget* window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// The control's name; an unnamed part is named by its nearest named ancestor and its class.
QString controlName(const QWidget* widget)
{
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
        return widget->objectName();
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (!up->objectName().isEmpty() && !up->objectName().startsWith(QLatin1String("qt_")))
            return up->objectName() + QLatin1Char('/') + QString::fromLatin1(widget->metaObject()->className());
        if (up->isWindow()) break;
    }
    return QString::fromLatin1(widget->metaObject()->className());
}

// The control's name, and for an unnamed one the start of its text, so that its findings tell apart.
QString controlName(const QWidget* widget, const QString& text)
{
    const QString name = controlName(widget);
    if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_"))) return name;
    return name + QStringLiteral(" \"%1\"").arg(text.simplified().left(24));
}

QString size(const QSize& s) { return QStringLiteral("%1×%2").arg(s.width()).arg(s.height()); }
QString rectText(const QRect& r) { return QStringLiteral("(%1,%2 %3)").arg(r.x()).arg(r.y()).arg(size(r.size())); }

// True for the parts of a compound control (a grid's scroll bars, a spin box's editor) and the
// contents of a scrolled area, which their control places itself.
bool insideCompound(const QWidget* widget, const QWidget* window)
{
    const QWidget* parent = widget->parentWidget();
    if (qobject_cast<const QAbstractScrollArea*>(parent) ||
        (parent && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())))
        return true;
    for (const QWidget* up = parent; up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QComboBox*>(up))
            return true;
    }
    return false;
}

// The visible controls of the window, its own child windows left out.
QList<QWidget*> shownControls(QWidget* window)
{
    QList<QWidget*> out;
    std::function<void(QWidget*)> walk = [&](QWidget* parent) {
        for (QObject* child : parent->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (!widget || widget->isWindow() || !widget->isVisible()) continue;
            out << widget;
            walk(widget);
        }
    };
    walk(window);
    return out;
}

QString withoutMnemonic(QString text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// The size of a (possibly multi-line) text in one line a line.
QSize linesSize(const QFontMetrics& fm, const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
    return {width, fm.height() + (int(lines.size()) - 1) * fm.lineSpacing()};
}

std::optional<TextPart> labelPart(QLabel* label)
{
    if (label->text().isEmpty() || !label->pixmap().isNull() || label->movie()) return std::nullopt;
    QString text = label->text();
    const bool rich =
        label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        doc.setHtml(text);
        text = doc.toPlainText();
    } else if (label->buddy()) {
        text = withoutMnemonic(text);
    }
    if (text.trimmed().isEmpty()) return std::nullopt;
    TextPart part;
    part.widget = label;
    part.text = text;
    const int m = label->margin();
    QRect box = label->contentsRect().adjusted(m, m, -m, -m);
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (indent > 0) {
        if (align & Qt::AlignLeft) box.setLeft(box.left() + indent);
        if (align & Qt::AlignRight) box.setRight(box.right() - indent);
        if (align & Qt::AlignTop) box.setTop(box.top() + indent);
        if (align & Qt::AlignBottom) box.setBottom(box.bottom() - indent);
    }
    part.box = box;
    const QFontMetrics fm(label->font());
    int flags = int(align) | Qt::TextExpandTabs;
    if (label->wordWrap()) flags |= Qt::TextWordWrap;
    part.drawn = fm.boundingRect(box, flags, text);
    part.covering = part.drawn.intersected(label->rect());
    if (label->autoFillBackground()) part.covering = label->rect();
    part.role = label->foregroundRole();
    return part;
}

std::optional<TextPart> buttonPart(QAbstractButton* button)
{
    const QString text = withoutMnemonic(button->text());
    if (text.trimmed().isEmpty()) return std::nullopt;
    TextPart part;
    part.widget = button;
    part.text = text;
    const QFontMetrics fm(button->font());
    const QSize need = linesSize(fm, text);
    QStyle* style = button->style();
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
        const bool check = qobject_cast<QCheckBox*>(button);
        part.box =
            style->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, button);
        part.box.setRight(std::min(part.box.right(), button->rect().right()));
        const QRect indicator =
            style->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, button);
        part.drawn = QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, need, part.box);
        part.covering = part.drawn.united(indicator).intersected(button->rect());
        part.role = button->foregroundRole();
        return part;
    }
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        if (push->isFlat()) opt.features |= QStyleOptionButton::Flat;
        part.box = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
    } else {
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, button);
        part.box = button->rect().adjusted(frame, frame, -frame, -frame);
    }
    if (!button->icon().isNull()) {
        auto* tool = qobject_cast<QToolButton*>(button);
        const Qt::ToolButtonStyle toolStyle = tool ? tool->toolButtonStyle() : Qt::ToolButtonTextBesideIcon;
        if (toolStyle == Qt::ToolButtonTextUnderIcon)
            part.box.setTop(part.box.top() + button->iconSize().height() + 2);
        else if (toolStyle != Qt::ToolButtonTextOnly)
            part.box.setLeft(part.box.left() + button->iconSize().width() + 4);
    }
    part.drawn = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, need, part.box);
    part.covering = button->rect();
    part.role = button->foregroundRole();
    return part;
}

// The room a line edit has for its text, in its own coordinates.
QRect lineEditRoom(QLineEdit* edit)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QRect box = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    // The editor keeps two pixels each side and one above and below free of text.
    return box.marginsRemoved(edit->textMargins()).adjusted(2, 1, -2, -1);
}

std::optional<TextPart> lineEditPart(QLineEdit* edit)
{
    const QString text = edit->displayText();
    if (text.isEmpty()) return std::nullopt;
    TextPart part;
    part.widget = edit;
    part.text = text;
    const QRect box = lineEditRoom(edit);
    part.box = box;
    const QFontMetrics fm(edit->font());
    part.drawn = QStyle::alignedRect(edit->layoutDirection(), edit->alignment(),
                                     QSize(fm.horizontalAdvance(text), fm.height()), box);
    part.covering = edit->rect();
    part.role = QPalette::Text;
    return part;
}

std::optional<TextPart> comboPart(QComboBox* combo)
{
    // An editable combo box shows its text in its line edit, checked as one.
    if (combo->isEditable() || combo->currentText().isEmpty()) return std::nullopt;
    TextPart part;
    part.widget = combo;
    part.text = combo->currentText();
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = false;
    opt.frame = combo->hasFrame();
    opt.currentText = combo->currentText();
    opt.currentIcon = combo->itemIcon(combo->currentIndex());
    opt.iconSize = combo->iconSize();
    part.box = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    if (!opt.currentIcon.isNull()) part.box.setLeft(part.box.left() + combo->iconSize().width() + 4);
    const QFontMetrics fm(combo->font());
    part.drawn = QStyle::alignedRect(combo->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                     QSize(fm.horizontalAdvance(part.text), fm.height()), part.box);
    part.covering = combo->rect();
    part.role = QPalette::ButtonText;
    return part;
}

std::optional<TextPart> groupTitlePart(QGroupBox* group)
{
    if (group->title().isEmpty()) return std::nullopt;
    TextPart part;
    part.widget = group;
    part.text = withoutMnemonic(group->title());
    QStyleOptionGroupBox opt;
    opt.initFrom(group);
    opt.text = group->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = Qt::Alignment(group->alignment());
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
    const QFontMetrics fm(group->font());
    part.drawn = QRect(label.topLeft(), linesSize(fm, part.text));
    part.box = label.intersected(group->rect());
    part.covering = part.drawn.intersected(group->rect());
    part.role = QPalette::WindowText;
    return part;
}

std::optional<TextPart> textPart(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget)) return labelPart(label);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return buttonPart(button);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return lineEditPart(edit);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return comboPart(combo);
    if (auto* group = qobject_cast<QGroupBox*>(widget)) return groupTitlePart(group);
    return std::nullopt;
}

// The text parts of the window; the cells of grids and lists are their views' own and left out.
QList<TextPart> textParts(QWidget* window)
{
    QList<TextPart> out;
    for (QWidget* widget : shownControls(window)) {
        bool inView = false;
        for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
            inView = inView || qobject_cast<const QAbstractItemView*>(up);
        if (inView) continue;
        if (auto part = textPart(widget)) out << *part;
    }
    return out;
}

// The part of a rectangle of `widget` that shows in the window: clipped by every ancestor.
QRect visibleInWindow(QWidget* widget, const QRect& rect, QWidget* window)
{
    QRect r = rect.intersected(widget->rect());
    for (QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        r.translate(w->pos());
        if (QWidget* parent = w->parentWidget()) r = r.intersected(parent->rect());
    }
    return r;
}

// A picture of a part of the window as the window shows it: its corner moved up and left onto a
// multiple of 4 px, which falls on whole device pixels at every scale looked at (125 %, 150 %, 175 %,
// 200 %). A picture whose corner falls between device pixels draws every letter and line off by part of
// a pixel: at 150 % a letter a window shows two device pixels from a ring comes within one of it there.
// `area` is moved so.
QImage grabAsShown(QWidget* window, QRect& area)
{
    area.setLeft(area.left() & ~3);
    area.setTop(area.top() & ~3);
    return window->grab(area).toImage();
}

Finding finding(QWidget* window, const QString& control, const char* what, const QString& figure)
{
    return {windowName(window), control, QString::fromLatin1(what), figure};
}

// Two pixels a person tells apart.
bool distinct(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) >= 24;
}

// The colour most of the pixels have (to 4 bits a channel), averaged over those pixels.
std::optional<QColor> mostOf(const QList<QColor>& pixels)
{
    QHash<int, QList<int>> buckets;
    int best = -1;
    int bestCount = 0;
    for (const QColor& c : pixels) {
        const int key = (c.red() >> 4) << 8 | (c.green() >> 4) << 4 | (c.blue() >> 4);
        QList<int>& sum = buckets[key];
        if (sum.isEmpty()) sum = {0, 0, 0, 0};
        sum[0] += c.red();
        sum[1] += c.green();
        sum[2] += c.blue();
        if (++sum[3] > bestCount) {
            bestCount = sum[3];
            best = key;
        }
    }
    if (best < 0) return std::nullopt;
    const QList<int>& sum = buckets[best];
    return QColor(sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3]);
}

// The colour most of the pixels in the area have, colours near those left out (a text's own) not counted.
std::optional<QColor> dominantGround(const QImage& image, const QRegion& area, const QList<QColor>& leftOut)
{
    QList<QColor> pixels;
    for (const QRect& inside : area& image.rect()) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const auto near = [&c](const QColor& other) { return !distinct(c, other); };
                if (std::none_of(leftOut.begin(), leftOut.end(), near)) pixels << c;
            }
        }
    }
    return mostOf(pixels);
}

// The focus mark, looked at on each control that takes the focus.

// What the mark must leave clear on the control, in the control's coordinates: an option's or a
// check box's indicator and text, a list's or grid's cells.
QList<std::pair<QString, QRect>> keptClear(QWidget* control)
{
    QList<std::pair<QString, QRect>> out;
    auto* button = qobject_cast<QAbstractButton*>(control);
    const bool check = qobject_cast<QCheckBox*>(control);
    if (button && (check || qobject_cast<QRadioButton*>(control))) {
        QStyleOptionButton opt;
        opt.initFrom(button);
        opt.text = button->text();
        QStyle* style = button->style();
        out << std::pair{QStringLiteral("indicator"),
                         style->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                                               &opt, button)};
        const QString text = withoutMnemonic(button->text());
        if (!text.trimmed().isEmpty()) {
            const QRect box = style->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, button);
            const QSize need = linesSize(QFontMetrics(button->font()), text);
            out << std::pair{QStringLiteral("text"), QStyle::alignedRect(button->layoutDirection(),
                                                                         Qt::AlignLeft | Qt::AlignVCenter, need, box)};
        }
    } else if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        out << std::pair{QStringLiteral("cells"), view->viewport()->geometry()};
    }
    return out;
}

// How the ring stands against what lies beside it, read from a picture of the window along its sides
// (corners left out): the outer band against the ground just outside it, the inner band against the
// face just inside it, each the colour most of its pixels have (a letter, a neighbour's edge or the
// current cell's ring may touch the mark here and there). Answers the findings for the control.
QList<Finding> markContrast(QWidget* window, QWidget* control, const QRect& ring, const QRect& shown)
{
    QList<Finding> out;
    const int outer = FocusMark::kOuterWidth;
    const int width = FocusMark::kOuterWidth + FocusMark::kInnerWidth;
    QRect area = shown.adjusted(-2, -2, 2, 2).intersected(window->rect());
    const QImage image = grabAsShown(window, area);
    const double ratio = image.devicePixelRatio();
    // The pixel `depth` px in from the ring's edge on `side`, at `along` on that side (window coordinates).
    const auto pixel = [&](int side, int along, double depth, QList<QColor>& into) {
        QPointF p;
        switch (side) {
            case 0:
                p = QPointF(ring.left() + depth, along + 0.5);
                break;
            case 1:
                p = QPointF(ring.right() + 1 - depth, along + 0.5);
                break;
            case 2:
                p = QPointF(along + 0.5, ring.top() + depth);
                break;
            default:
                p = QPointF(along + 0.5, ring.bottom() + 1 - depth);
                break;
        }
        const QPointF logical = p - QPointF(area.topLeft());
        const QPoint device(int(std::floor(logical.x() * ratio)), int(std::floor(logical.y() * ratio)));
        if (image.rect().contains(device)) into << image.pixelColor(device);
    };
    QList<QColor> ground, outerBand, innerBand, face;
    for (int side = 0; side < 4; ++side) {
        const bool upright = side < 2;
        const int from = (upright ? ring.top() : ring.left()) + width;
        const int to = (upright ? ring.bottom() : ring.right()) - width;
        const int edge = side == 0 ? ring.left() : side == 1 ? ring.right() : side == 2 ? ring.top() : ring.bottom();
        for (int along = from; along <= to; ++along) {
            const QPoint onBand = upright ? QPoint(edge, along) : QPoint(along, edge);
            if (!shown.contains(onBand)) continue;  // hidden by a frame the control is scrolled in
            pixel(side, along, -0.5, ground);
            pixel(side, along, outer / 2.0, outerBand);
            pixel(side, along, outer + FocusMark::kInnerWidth / 2.0, innerBand);
            pixel(side, along, width + 0.5, face);
        }
    }
    const auto judge = [&](const QList<QColor>& band, const QList<QColor>& beside, const QString& against) {
        const std::optional<QColor> mark = mostOf(band);
        const std::optional<QColor> other = mostOf(beside);
        if (!mark || !other) return;
        const double value = contrastRatio(*mark, *other);
        if (value + 1e-9 < kFocusMarkMinimum)
            out << finding(window, controlName(control), "focus mark contrast",
                           QStringLiteral("%1 : 1 against the %2 (%3 on %4)")
                               .arg(value, 0, 'f', 2)
                               .arg(against, mark->name(), other->name()));
    };
    judge(outerBand, ground, QStringLiteral("ground"));
    judge(innerBand, face, QStringLiteral("face"));
    return out;
}

// Whether the point (logical, device pixel's centre) lies on the bands of the ring whose outer edge is
// `ring`, or within `clear` px beside them, outside or inside.
bool nearBands(const QPointF& p, const QRect& ring, int width, int clear)
{
    const QRectF outer = QRectF(ring).adjusted(-clear, -clear, clear, clear);
    const QRectF hole = QRectF(ring).adjusted(width + clear, width + clear, -width - clear, -width - clear);
    return outer.contains(p) && !(hole.isValid() && hole.contains(p));
}

// What a neighbour of the focused control shows of itself, in its own coordinates: an option's or a
// check box's indicator and text; a label's frame, ground or picture; any other control's rectangle.
// Empty for what draws nothing of its own (a plain container, a bare label, whose text is looked at
// as ink).
QRect shownOf(QWidget* widget)
{
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
        QRect out;
        for (const auto& part : keptClear(widget)) out |= part.second;
        return out;
    }
    if (widget->autoFillBackground()) return widget->rect();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->frameShape() != QFrame::NoFrame || !label->pixmap().isNull() ? widget->rect() : QRect();
    const QMetaObject* type = widget->metaObject();
    if (type == &QWidget::staticMetaObject) return {};
    if (type == &QFrame::staticMetaObject && static_cast<QFrame*>(widget)->frameShape() == QFrame::NoFrame) return {};
    return widget->rect();
}

// The lines of a group box's frame, found in a picture of the box alone (what it paints itself: its
// frame and caption, none of its controls): the rows and columns along most of which the pixels stand
// apart from the box's inside, beside the caption. Each line in the box's coordinates, with its side.
QList<std::pair<QString, QRect>> frameLines(QGroupBox* box)
{
    QList<std::pair<QString, QRect>> out;
    const int w = box->width();
    const int h = box->height();
    if (w < 32 || h < 32) return out;
    const double ratio = box->devicePixelRatioF();
    QImage image((QSizeF(box->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    box->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const auto at = [&](int x, int y) {
        return image.pixel(std::min(image.width() - 1, int((x + 0.5) * ratio)),
                           std::min(image.height() - 1, int((y + 0.5) * ratio)));
    };
    const QRgb ground = at(w / 2, h / 2);
    const auto apart = [&](QRgb c) {
        return std::abs(qAlpha(c) - qAlpha(ground)) >= 64 || distinct(QColor::fromRgba(c), QColor::fromRgba(ground));
    };
    // The caption's room, where the top line may be broken.
    const int captionEnd =
        box->title().isEmpty() ? 0 : QFontMetrics(box->font()).horizontalAdvance(withoutMnemonic(box->title())) + 16;
    // The lines met going in from one side, to at most a third of the box.
    const auto scan = [&](bool rows, bool fromFar, const QString& side) {
        const int depth = (rows ? h : w) / 3;
        int start = -1;
        int last = -1;
        for (int k = 0; k <= depth; ++k) {
            const int i = fromFar ? (rows ? h : w) - 1 - k : k;
            bool line = false;
            if (k < depth) {
                int seen = 0;
                int standing = 0;
                const int first = rows ? std::max(8, side == QLatin1String("top") ? captionEnd : 0) : h / 3;
                for (int j = first; j < (rows ? w : h) - 8; ++j) {
                    ++seen;
                    if (apart(rows ? at(j, i) : at(i, j))) ++standing;
                }
                line = seen > 8 && standing * 10 >= seen * 8;
            }
            if (line) {
                if (start < 0) start = i;
                last = i;
            } else if (start >= 0) {
                const int a = std::min(start, last);
                const int b = std::max(start, last);
                out << std::pair{side, rows ? QRect(0, a, w, b - a + 1) : QRect(a, 0, b - a + 1, h)};
                start = -1;
            }
        }
    };
    scan(true, false, QStringLiteral("top"));
    scan(true, true, QStringLiteral("bottom"));
    scan(false, false, QStringLiteral("left"));
    scan(false, true, QStringLiteral("right"));
    return out;
}

// The focus mark's own widget over the window: the window's child laid where the ring shows.
QWidget* ringWidget(QWidget* window, const QRect& shown)
{
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->metaObject() == &QWidget::staticMetaObject && w->isVisible() &&
            w->testAttribute(Qt::WA_TransparentForMouseEvents) && w->geometry() == shown)
            return w;
    return nullptr;
}

// Ink: a pixel standing this far from the ground beside it. A letter's or an arrow's softened edge
// reads as a part of it well below text contrast.
constexpr double kInk = 1.5;
constexpr double kPaleInk = 1.15;  // a picture's pale outline, against a shaded face's 1.1 at most

constexpr int kFacePart = 16;  // px

// What the control draws of itself just inside the ring, other than text (an arrow, a picture, an
// outline, a mark): along each side, the pixel line beside the inner band, read from `image` (the
// window at `area`, without the ring), against the colour most of that line shows (a picture's pale
// outline included). Ink that runs on
// along the side for kFacePart px is a part of the face filled in a colour of its own (a calendar's
// month bar), and a thin line that runs from its edge to the control's middle a divider of its frame
// (between a box and its buttons): neither is a drawing beside the ring. The texts are judged as ink of their own.
QList<Finding> drawnBeside(QWidget* window, QWidget* control, const QRect& ring, const QImage& image, const QRect& area,
                           const QList<TextPart>& texts)
{
    const int width = FocusMark::kOuterWidth + FocusMark::kInnerWidth;
    const double ratio = image.devicePixelRatio();
    const QRectF hole = QRectF(ring).adjusted(width, width, -width, -width);
    const QRectF clear = hole.adjusted(1, 1, -1, -1);
    const QRectF self = visibleInWindow(control, control->rect(), window);
    QList<QRectF> lettered;
    for (const TextPart& part : texts)
        lettered << QRectF(visibleInWindow(part.widget, part.drawn.adjusted(-1, -1, 1, 1), window));
    // The device pixels of each side's line (left, right, top, bottom), corners left out.
    QList<QPoint> line[4];
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPointF p = QPointF((x + 0.5) / ratio, (y + 0.5) / ratio) + QPointF(area.topLeft());
            if (!hole.contains(p) || clear.contains(p) || !self.contains(p)) continue;
            const bool left = p.x() < clear.left();
            const bool right = p.x() > clear.right();
            const bool top = p.y() < clear.top();
            const bool bottom = p.y() > clear.bottom();
            if ((left || right) && (top || bottom)) continue;
            line[left ? 0 : right ? 1 : top ? 2 : 3] << QPoint(x, y);
        }
    int touching = 0;
    QPoint first;
    QString colours;
    for (int side = 0; side < 4; ++side) {
        QList<QColor> shown;
        for (const QPoint& d : line[side]) shown << image.pixelColor(d);
        const std::optional<QColor> ground = mostOf(shown);
        if (!ground) continue;
        // Inward from the side, and how far to the control's middle.
        const QPoint step = side == 0   ? QPoint(1, 0)
                            : side == 1 ? QPoint(-1, 0)
                            : side == 2 ? QPoint(0, 1)
                                        : QPoint(0, -1);
        // Ink stands 1.5 : 1 from the line's colour, or a little less and apart from the pixel next
        // inward too (a pale outline, not the slow change of a shaded face).
        const auto ink = [&](const QPoint& d) {
            if (!image.rect().contains(d)) return false;
            const QColor c = image.pixelColor(d);
            const double against = ReadableColour::contrast(c, *ground);
            if (against >= kInk) return true;
            const QPoint in = d + step;
            return against >= kPaleInk && distinct(c, *ground) && image.rect().contains(in) &&
                   distinct(c, image.pixelColor(in));
        };
        // Along the side, in the pixel's own row or column of device pixels.
        const QPoint along = side < 2 ? QPoint(0, 1) : QPoint(1, 0);
        const int face = int(kFacePart * ratio);
        const int half = int((side < 2 ? self.width() : self.height()) * ratio / 2);
        for (const QPoint& d : line[side]) {
            if (!ink(d)) continue;
            // A part of the face filled in a colour of its own runs on along the side.
            int run = 1;
            for (int k = 1; run < face && ink(d + along * k); ++k) ++run;
            for (int k = 1; run < face && ink(d - along * k); ++k) ++run;
            if (run >= face) continue;
            const QPointF p = QPointF((d.x() + 0.5) / ratio, (d.y() + 0.5) / ratio) + QPointF(area.topLeft());
            if (std::any_of(lettered.begin(), lettered.end(), [&](const QRectF& r) { return r.contains(p); })) continue;
            // A thin line on into the control's middle: a divider. Its pixels may be pale along its
            // length (a shaded line) and darker only where it meets the frame.
            const auto onLine = [&](const QPoint& at) {
                return image.rect().contains(at) && ReadableColour::contrast(image.pixelColor(at), *ground) >= kPaleInk;
            };
            int depth = 0;
            while (depth < half && onLine(d + step * depth)) ++depth;
            if (depth >= half && run <= 2 * ratio) continue;
            if (touching++ == 0) {
                first = QPoint(int(p.x()), int(p.y()));
                colours = QStringLiteral("%1 on %2").arg(image.pixelColor(d).name(), ground->name());
            }
        }
    }
    if (touching == 0) return {};
    return {finding(window, controlName(control), "focus mark on ink",
                    QStringLiteral("ring %1 within 1 px of what %2 draws inside it (%3 pixels, first at %4,%5: %6)")
                        .arg(rectText(ring), controlName(control))
                        .arg(touching)
                        .arg(first.x())
                        .arg(first.y())
                        .arg(colours))};
}

// The ring keeps a pixel clear of every other control the window shows beside it, of the ink of every
// text (the control's own included) and of what the control draws of itself inside the ring (an arrow,
// a picture, a mark, an outline), read from a picture of the window without the ring: the pixel beside
// each band shows no ink (a text or a drawing under a band runs on into that pixel).
QList<Finding> markSpace(QWidget* window, QWidget* control, const QRect& ring, const QRect& shown)
{
    QList<Finding> out;
    const int width = FocusMark::kOuterWidth + FocusMark::kInnerWidth;
    // The shown bands and the pixel beside them.
    const QRect reach = shown.adjusted(-1, -1, 1, 1);
    const QRegion zone =
        (QRegion(ring.adjusted(-1, -1, 1, 1)) - QRegion(ring.adjusted(width + 1, width + 1, -width - 1, -width - 1))) &
        reach;
    QWidget* mark = ringWidget(window, shown);
    // What the control shows of itself: a neighbour laid under or over it (a backdrop, the rail a
    // thumb runs on) is the overlap checks' to judge.
    const QRect shownSelf = shownOf(control);
    const QRect self = visibleInWindow(control, shownSelf.isEmpty() ? control->rect() : shownSelf, window);
    for (QWidget* other : shownControls(window)) {
        if (other == control || other == mark || other->isAncestorOf(control) || control->isAncestorOf(other) ||
            insideCompound(other, window))
            continue;
        const QRect own = shownOf(other);
        if (own.isEmpty()) continue;
        const QRect placed = visibleInWindow(other, own, window);
        // A neighbour under the whole ring is the ground the control lies on (a backdrop, a panel).
        if (placed.isEmpty() || placed.intersects(self) || placed.contains(ring.adjusted(-1, -1, 1, 1) & reach))
            continue;
        if ((zone & placed).isEmpty()) continue;
        out << finding(
            window, controlName(control), "focus mark on neighbour",
            QStringLiteral("ring %1 within 1 px of %2 %3").arg(rectText(ring), controlName(other), rectText(placed)));
    }
    // The lines of the frames it lies in.
    for (QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
        auto* box = qobject_cast<QGroupBox*>(up);
        if (!box) continue;
        for (const auto& [side, line] : frameLines(box)) {
            const QRect placed = visibleInWindow(box, line, window);
            if (!placed.isEmpty() && !(zone & placed).isEmpty())
                out << finding(window, controlName(control), "focus mark on neighbour",
                               QStringLiteral("ring %1 within 1 px of the %2 line of %3 %4")
                                   .arg(rectText(ring), side, controlName(box), rectText(placed)));
        }
    }
    // The ink of the texts beside the ring.
    QList<TextPart> near;
    for (const TextPart& part : textParts(window)) {
        const QRect drawn = visibleInWindow(part.widget, part.drawn.adjusted(-2, -2, 2, 2), window);
        if (!(zone & drawn).isEmpty()) near << part;
    }
    // A list's or grid's cells are its cell ring's to judge.
    const bool drawsInside = !qobject_cast<QAbstractScrollArea*>(control) && !self.isEmpty();
    if (near.isEmpty() && !drawsInside) return out;
    if (mark) mark->hide();
    // A box's selection (the focus selects its text) is no ink: the text is read without it.
    QList<std::tuple<QLineEdit*, int, int>> selected;
    for (const TextPart& part : near)
        if (auto* edit = qobject_cast<QLineEdit*>(part.widget); edit && edit->hasSelectedText()) {
            selected << std::tuple{edit, edit->selectionStart(), int(edit->selectedText().size())};
            edit->deselect();
        }
    QRect area = (zone.boundingRect().adjusted(-1, -1, 1, 1) | self).intersected(window->rect());
    const QImage image = grabAsShown(window, area);
    if (mark) mark->show();
    for (const auto& [edit, start, length] : selected) edit->setSelection(start, length);
    const double ratio = image.devicePixelRatio();
    for (const TextPart& part : near) {
        // Where the text is, and a little round it (a scrolled box draws its text off the place its
        // alignment gives), inside a box's frame.
        QRect around = part.drawn.adjusted(-2, -2, 2, 2);
        if (qobject_cast<QLineEdit*>(part.widget)) around &= part.box.adjusted(-2, -1, 2, 1);
        const QRect drawn = visibleInWindow(part.widget, around, window).intersected(area);
        const QRect pixels(QPoint(int(std::floor((drawn.left() - area.left()) * ratio)),
                                  int(std::floor((drawn.top() - area.top()) * ratio))),
                           QPoint(int(std::ceil((drawn.right() + 1 - area.left()) * ratio)) - 1,
                                  int(std::ceil((drawn.bottom() + 1 - area.top()) * ratio)) - 1));
        // The text's ground: the colour most of its box shows (a selected text's, the selection's).
        const std::optional<QColor> ground = dominantGround(image, QRegion(pixels), {});
        if (!ground) continue;
        int touching = 0;
        QPoint first;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                if (!image.rect().contains(x, y)) continue;
                const QPointF logical = QPointF((x + 0.5) / ratio, (y + 0.5) / ratio) + QPointF(area.topLeft());
                if (!QRectF(reach).adjusted(-1, -1, 1, 1).contains(logical) || !nearBands(logical, ring, width, 1) ||
                    nearBands(logical, ring, width, 0))
                    continue;
                const QColor c = image.pixelColor(x, y);
                // A pixel of ink, or of its cursor: apart from the ground.
                if (ReadableColour::contrast(c, *ground) < kInk) continue;
                if (touching++ == 0) first = QPoint(int(logical.x()), int(logical.y()));
            }
        }
        if (touching > 0)
            out << finding(window, controlName(control), "focus mark on text",
                           QStringLiteral("ring %1 within 1 px of the ink of %2 \"%3\" (%4 pixels, first at %5,%6)")
                               .arg(rectText(ring), controlName(part.widget), part.text.simplified().left(30))
                               .arg(touching)
                               .arg(first.x())
                               .arg(first.y()));
    }
    if (drawsInside) out << drawnBeside(window, control, ring, image, area, near);
    return out;
}

// The view's own options for its cells (a protected member of the view, reached as a derived class may).
struct ViewOptions : QAbstractItemView {
    static void of(const QAbstractItemView* view, QStyleOptionViewItem* option)
    {
        (view->*(&ViewOptions::initViewItemOption))(option);
    }
};

// One cell of a view drawn as the view draws it, with the view's focus on it or not: its ground and
// what its delegate draws, in the view's own scale, over `area` (the cell and what its ring may reach).
QImage paintedCell(QAbstractItemView* view, const QModelIndex& index, const QRect& cell, const QRect& area,
                   bool focused)
{
    const double ratio = view->devicePixelRatioF();
    QImage image((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QWidget* viewport = view->viewport();
    image.fill(viewport->palette().color(viewport->backgroundRole()));
    QStyleOptionViewItem option;
    ViewOptions::of(view, &option);
    option.rect = cell;
    if (view->selectionModel() && view->selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (focused) option.state |= QStyle::State_HasFocus;
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    view->itemDelegateForIndex(index)->paint(&painter, option, index);
    return image;
}

// The ring of a focused grid's or list's current cell stands out where it is drawn, covers none of
// what the cell shows (its text, a button drawn in it), drawn over it or under it (a descender
// reaching a row's edge), and keeps a pixel clear of it on every side. Read from the cell drawn with
// the focus and without it: the ring is what the focus changes along the cell's edge (and, for a row
// one line high, along the top of the row below).
QList<Finding> cellMarkSpace(QWidget* window, QAbstractItemView* view)
{
    QList<Finding> out;
    const QModelIndex current = view->currentIndex();
    // A view whose current row is not the chosen one rings what is chosen where that is drawn.
    if (!current.isValid() || !FocusMark::currentCellMarked(view)) return out;
    const QRect cell = view->visualRect(current);
    if (!cell.intersects(view->viewport()->rect()) || cell.width() < 6 || cell.height() < 6) return out;
    // The ring of a row one line high reaches the top of the row below (a pixel, and at most one more
    // where a scale puts the row's edge inside a device pixel).
    const QRect area = cell.adjusted(0, 0, 0, 2 * FocusMark::kThinCellWidth);
    const QImage marked = paintedCell(view, current, cell, area, true);
    const QImage plain = paintedCell(view, current, cell, area, false);
    const double ratio = marked.devicePixelRatio();
    const int w = plain.width();
    const auto changed = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < plain.height() && marked.pixel(x, y) != plain.pixel(x, y);
    };
    // Read across the middle half of the cell, where a letter near the ring may leave a gap in it.
    const int from = w / 4;
    const int to = std::max(from + 1, 3 * w / 4);
    // The ring's foot: the lowest pixel row the focus changes.
    int h = plain.height();
    const auto rowChanged = [&](int y) {
        for (int x = from; x < to; ++x)
            if (changed(x, y)) return true;
        return false;
    };
    while (h > 0 && !rowChanged(h - 1)) --h;
    const QString name =
        QStringLiteral("cell ring %1 of \"%2\"").arg(rectText(cell), current.data().toString().simplified().left(30));
    // The ring's width in device pixels: what the focus changes down from the top, the most of any column.
    int band = 0;
    for (int x = from; x < to; ++x) {
        int down = 0;
        while (down < h / 2 && changed(x, down)) ++down;
        band = std::max(band, down);
    }
    if (band == 0) {
        out << finding(window, controlName(view), "focus mark unseen", name + QStringLiteral(" not drawn"));
        return out;
    }
    const int clear = std::max(1, int(ratio));  // a pixel, in device pixels
    const QRect inside(band + clear, band + clear, w - 2 * (band + clear), h - 2 * (band + clear));
    const std::optional<QColor> ground = dominantGround(plain, QRegion(inside), {});
    if (!ground || inside.isEmpty()) return out;
    // The part of the cell the viewport shows, in device pixels.
    const QRect visible =
        view->viewport()->rect().translated(-cell.topLeft()).intersected(QRect(QPoint(0, 0), area.size()));
    const QRect shown(
        QPoint(int(std::floor(visible.left() * ratio)), int(std::floor(visible.top() * ratio))),
        QPoint(int(std::ceil((visible.right() + 1) * ratio)) - 1, int(std::ceil((visible.bottom() + 1) * ratio)) - 1));
    const int cellRows = int(std::floor(cell.height() * ratio + 0.5));  // the device pixel rows the cell fills
    // The row below, where the ring's foot runs along its top, drawn where it lies under the cell.
    const QModelIndex below = current.sibling(current.row() + 1, current.column());
    const QRect belowCell = below.isValid() ? view->visualRect(below) : QRect();
    QImage next;
    std::optional<QColor> nextGround;
    if (h > cellRows && belowCell.isValid() && belowCell.top() == cell.bottom() + 1) {
        // Without the foot it draws again along its top.
        FocusMark::setCurrentCellMarked(view, false);
        next = paintedCell(view, below, belowCell,
                           QRect(cell.topLeft(), QSize(cell.width(), cell.height() + belowCell.height())), false);
        FocusMark::setCurrentCellMarked(view, true);
        nextGround = dominantGround(next, QRegion(0, cellRows, w, next.height() - cellRows), {});
    }
    const auto inkBelow = [&](int x, int y) {
        return nextGround && y >= cellRows && x >= 0 && x < next.width() && y < next.height() &&
               ReadableColour::contrast(next.pixelColor(x, y), *nextGround) >= 1.5;
    };
    const auto inkOwn = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < cellRows &&
               ReadableColour::contrast(plain.pixelColor(x, y), *ground) >= 1.5;
    };
    // Whether the ring is drawn within `clear` pixels of the point, or a letter lies there.
    const auto near = [&](int x, int y, const std::function<bool(int, int)>& at) {
        for (int dy = -clear; dy <= clear; ++dy)
            for (int dx = -clear; dx <= clear; ++dx)
                if (at(x + dx, y + dy)) return true;
        return false;
    };
    const auto onBands = [&](int x, int y) {
        return std::min({x, w - 1 - x, y, h - 1 - y}) < band && x < w && y < h && x >= 0 && y >= 0;
    };
    const auto ringAt = [&](int x, int y) { return onBands(x, y) && changed(x, y); };
    int covering = 0;
    int touching = 0;
    int edge = 0;
    int standing = 0;
    QPoint first;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!shown.contains(x, y)) continue;
            if (onBands(x, y)) {
                // A gap the ring leaves for a letter near it is no part of it.
                const bool gap = !changed(x, y) && (near(x, y, inkOwn) || near(x, y, inkBelow));
                if (!gap) {
                    ++edge;
                    if (ReadableColour::contrast(marked.pixelColor(x, y), plain.pixelColor(x, y)) >= kFocusMarkMinimum)
                        ++standing;
                }
            }
            if (!inkOwn(x, y) || !near(x, y, ringAt)) continue;
            const QPoint at(int(x / ratio), int(y / ratio));
            if (ringAt(x, y)) {
                // Ink where the ring runs: hidden by it, or drawn over it.
                if (covering++ == 0) first = at;
                continue;
            }
            // Just beside the ring.
            if (touching++ == 0 && covering == 0) first = at;
        }
    }
    if (covering > 0 || touching > 0)
        out << finding(
            window, controlName(view), "focus mark on text",
            QStringLiteral("%1 %2 what the cell shows (%3 pixels under the ring, %4 within 1 px, first at %5,%6)")
                .arg(name, covering > 0 ? QStringLiteral("over") : QStringLiteral("within 1 px of"))
                .arg(covering)
                .arg(touching)
                .arg(first.x())
                .arg(first.y()));
    // The letters of the row below keep a pixel clear of the foot too (an accent on a capital).
    if (!next.isNull()) {
        const int shownBelow = int(std::ceil((view->viewport()->rect().bottom() + 1 - cell.top()) * ratio));
        int nearBelow = 0;
        QPoint at;
        for (int y = cellRows; y < std::min({h + clear, next.height(), shownBelow}); ++y)
            for (int x = std::max(0, shown.left()); x <= std::min(w - 1, shown.right()); ++x)
                if (inkBelow(x, y) && near(x, y, ringAt) && nearBelow++ == 0)
                    at = QPoint(int(x / ratio), int(y / ratio));
        if (nearBelow > 0)
            out << finding(window, controlName(view), "focus mark on text",
                           QStringLiteral("%1 within 1 px of the row below, \"%2\" (%3 pixels, first at %4,%5)")
                               .arg(name, below.data().toString().simplified().left(30))
                               .arg(nearBelow)
                               .arg(at.x())
                               .arg(at.y()));
    }
    if (standing * 10 < edge * 9)
        out << finding(window, controlName(view), "focus mark contrast",
                       QStringLiteral("%1: %2 of %3 pixels of its ring stand 3 : 1 against the cell")
                           .arg(name)
                           .arg(standing)
                           .arg(edge));
    return out;
}

// The mark of the control that has the focus now.
QList<Finding> markFindings(QWidget* window, QWidget* control)
{
    QList<Finding> out;
    const QRect own = FocusMark::ringArea(control);
    const QRect ring = own.translated(control->mapTo(window, QPoint(0, 0)));
    QRect shown = own;
    for (QWidget* w = control; w && w != window; w = w->parentWidget()) {
        shown.translate(w->pos());
        if (QWidget* parent = w->parentWidget()) shown = shown.intersected(parent->rect());
    }
    const int width = FocusMark::kOuterWidth + FocusMark::kInnerWidth;
    if (shown.width() <= 2 * width || shown.height() <= 2 * width) return out;
    const QRegion bands = QRegion(own) - QRegion(own.adjusted(width, width, -width, -width));
    for (const auto& [what, rect] : keptClear(control)) {
        const QRegion crossed = bands & rect;
        if (crossed.isEmpty()) continue;
        out << finding(window, controlName(control), "focus mark crossing",
                       QStringLiteral("ring %1 over the %2 %3").arg(rectText(own), what, rectText(rect)));
    }
    out << markContrast(window, control, ring, shown) << markSpace(window, control, ring, shown);
    // A date box shows its text from the start while its first part is chosen, and scrolls to its end
    // when the last one is (the year typed): looked at that way too.
    if (auto* date = qobject_cast<QDateTimeEdit*>(control); date && date->sectionCount() > 1) {
        const int chosen = date->currentSectionIndex();
        date->setCurrentSectionIndex(date->sectionCount() - 1);
        if (auto* edit = date->findChild<QLineEdit*>()) edit->end(true);  // the year chosen, as typed
        QCoreApplication::processEvents();
        for (const Finding& f : markSpace(window, control, ring, shown))
            if (std::none_of(out.begin(), out.end(), [&](const Finding& o) { return o.toString() == f.toString(); }))
                out << f;
        date->setCurrentSectionIndex(chosen);
        QCoreApplication::processEvents();
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) out << cellMarkSpace(window, view);
    return out;
}

}  // namespace

QString Finding::toString() const
{
    return window + QStringLiteral(": ") + control + QStringLiteral(": ") + what + QStringLiteral(": ") + figure;
}

double contrastRatio(const QColor& a, const QColor& b) { return ReadableColour::contrast(a, b); }

QList<Finding> textFits(QWidget* window)
{
    QList<Finding> out;
    for (const TextPart& part : textParts(window)) {
        QWidget* w = part.widget;
        QString name = controlName(w, part.text);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) name = controlName(spin);
            if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget())) name = controlName(combo);
        }
        const QSize need = part.drawn.size();
        const QSize room = part.box.size();
        const bool wider = need.width() > room.width();
        // A group box title has no height of its own to be cut by.
        const bool taller = !qobject_cast<QGroupBox*>(w) && need.height() > room.height();
        if (qobject_cast<QGroupBox*>(w)) {
            if (part.drawn.right() > w->rect().right())
                out << finding(window, name, "text cut",
                               QStringLiteral("title \"%1\" %2 px wide in %3 px")
                                   .arg(part.text)
                                   .arg(need.width())
                                   .arg(w->width()));
            continue;
        }
        if (wider || taller)
            out << finding(window, name, "text cut",
                           QStringLiteral("\"%1\" needs %2 in %3").arg(part.text.left(60), size(need), size(room)));
    }
    return out;
}

QList<Finding> textOverlaps(QWidget* window)
{
    QList<Finding> out;
    struct Placed {
        QWidget* widget;
        QString name;
        QRect text;   // its text, in window coordinates
        QRect cover;  // what it covers, in window coordinates
    };
    QList<Placed> placed;
    for (const TextPart& part : textParts(window)) {
        const QRect text = visibleInWindow(part.widget, part.drawn, window);
        const QRect cover = visibleInWindow(part.widget, part.covering, window);
        if (!text.isEmpty()) placed.append({part.widget, controlName(part.widget, part.text), text, cover});
    }
    for (int i = 0; i < placed.size(); ++i) {
        for (int j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            // A control inside another (a label in a frame) lies over it by design, but not over its title.
            if ((a.widget->isAncestorOf(b.widget) && !qobject_cast<QGroupBox*>(a.widget)) ||
                (b.widget->isAncestorOf(a.widget) && !qobject_cast<QGroupBox*>(b.widget)))
                continue;
            const QRect common = a.text.intersected(b.cover).united(b.text.intersected(a.cover));
            if (common.width() < 1 || common.height() < 1) continue;
            out << finding(window, a.name + QStringLiteral(" × ") + b.name, "overlap",
                           QStringLiteral("%1 over %2").arg(size(common.size()), rectText(common)));
        }
    }
    return out;
}

QList<Finding> controlsInsideParents(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (insideCompound(widget, window)) continue;
        QWidget* parent = widget->parentWidget();
        if (parent->rect().contains(widget->geometry())) continue;
        out << finding(
            window, controlName(widget), "outside",
            QStringLiteral("%1 in %2 %3").arg(rectText(widget->geometry()), controlName(parent), size(parent->size())));
    }
    return out;
}

QList<Finding> framesClear(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        auto* box = qobject_cast<QGroupBox*>(widget);
        if (!box || insideCompound(box, window)) continue;
        const QList<std::pair<QString, QRect>> lines = frameLines(box);
        if (lines.isEmpty()) continue;
        for (QObject* object : box->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (!child || child->isWindow() || !child->isVisible()) continue;
            const QRect own = shownOf(child);
            if (own.isEmpty()) continue;
            const QRect placed = own.translated(child->pos()).intersected(box->rect());
            // What lies over the whole frame is the ground it is drawn on.
            if (placed.contains(box->rect())) continue;
            for (const auto& [side, line] : lines)
                if (placed.intersects(line))
                    out << finding(window, controlName(child), "over frame line",
                                   QStringLiteral("%1 over the %2 line of %3 at %4")
                                       .arg(rectText(placed), side, controlName(box), rectText(line)));
        }
    }
    return out;
}

QList<Finding> lettersClearOfDrawings(QWidget* window)
{
    // A name or a title laid on a drawn panel (a bar panel) keeps its letters a pixel clear of what the
    // panel draws (a bar's frame) and of the marks laid on it (a bar's end marker). Read from two
    // pictures of the text's box and a little round it, with the text and without it: the letters are
    // what the text adds, and within a pixel of any of them the picture without the text shows only
    // the text's ground.
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label || qobject_cast<BarText*>(label) || label->text().trimmed().isEmpty() ||
            !qobject_cast<BarCanvas*>(label->parentWidget()))
            continue;
        const QRect area = visibleInWindow(label->parentWidget(), label->geometry().adjusted(-2, -2, 2, 2), window);
        if (area.isEmpty()) continue;
        const QImage with = window->grab(area).toImage();
        label->hide();
        const QImage without = window->grab(area).toImage();
        label->show();
        const double ratio = with.devicePixelRatio();
        const int w = std::min(with.width(), without.width());
        const int h = std::min(with.height(), without.height());
        QList<QColor> under;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) under << without.pixelColor(x, y);
        const std::optional<QColor> ground = mostOf(under);
        if (!ground) continue;
        const int reach = int(std::ceil(ratio - 1e-6));  // a pixel, in device pixels
        QSet<int> touched;
        QPoint first;
        QString colours;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (ReadableColour::contrast(with.pixelColor(x, y), without.pixelColor(x, y)) < kInk) continue;
                for (int dy = -reach; dy <= reach; ++dy)
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const int px = x + dx;
                        const int py = y + dy;
                        if (px < 0 || py < 0 || px >= w || py >= h || touched.contains(py * w + px)) continue;
                        const QColor c = without.pixelColor(px, py);
                        if (ReadableColour::contrast(c, *ground) < kInk) continue;
                        if (touched.isEmpty()) {
                            first = area.topLeft() + QPoint(int(px / ratio), int(py / ratio));
                            colours = QStringLiteral("%1 on %2").arg(c.name(), ground->name());
                        }
                        touched << py * w + px;
                    }
            }
        if (touched.isEmpty()) continue;
        out << finding(window, controlName(label, label->text()), "letters on drawing",
                       QStringLiteral("\"%1\" within 1 px of what is drawn beside it (%2 pixels, first at %3,%4: %5)")
                           .arg(label->text().simplified().left(30))
                           .arg(touched.size())
                           .arg(first.x())
                           .arg(first.y())
                           .arg(colours));
    }
    return out;
}

QList<Finding> contrast(QWidget* window)
{
    QList<Finding> out;
    const QImage image = window->grab().toImage();
    const double ratio = image.devicePixelRatio();
    for (const TextPart& part : textParts(window)) {
        if (!part.widget->isEnabled()) continue;  // dimmed text is meant to recede
        const QRect text = visibleInWindow(part.widget, part.drawn, window);
        if (text.isEmpty()) continue;
        const QRect pixels(QPoint(int(text.left() * ratio), int(text.top() * ratio)),
                           QSize(int(text.width() * ratio), int(text.height() * ratio)));
        // A value over a bar's end is drawn in parts, each in its own ink.
        QList<std::pair<QRegion, QColor>> inked;
        auto* bar = qobject_cast<BarText*>(part.widget);
        if (bar && !bar->inks().isEmpty()) {
            const QPoint origin = bar->mapTo(window, QPoint(0, 0));
            for (const BarText::Ink& ink : bar->inks()) {
                QRegion area;
                for (const QRect& r : ink.area.translated(origin))
                    area += QRect(QPoint(int(r.left() * ratio), int(r.top() * ratio)),
                                  QSize(int(r.width() * ratio), int(r.height() * ratio)));
                inked << std::pair{area & pixels, ink.colour};
            }
        } else {
            inked << std::pair{QRegion(pixels), part.widget->palette().color(QPalette::Active, part.role)};
        }
        for (const auto& [area, ink] : inked) {
            if (area.isEmpty()) continue;
            const std::optional<QColor> ground = dominantGround(image, area, {ink});
            if (!ground) continue;
            const double value = contrastRatio(ink, *ground);
            if (value + 1e-9 < ReadableColour::kMinimum)
                out << finding(
                    window, controlName(part.widget, part.text), "contrast",
                    QStringLiteral("%1 : 1 (%2 on %3)").arg(value, 0, 'f', 2).arg(ink.name(), ground->name()));
        }
    }
    return out;
}

namespace {

// Two grounds within this contrast of each other read as one colour.
constexpr double kOneColour = 1.2;

// The coverage (0 to 255) of the first `count` letters of a value at each pixel of the window
// picture from `base` on, drawn as the value draws them at `origin` in the window.
QImage letterCoverage(QLabel* label, const QPointF& textOrigin, const QPointF& origin, const QPoint& base, double ratio,
                      int count)
{
    QImage mask(QSize(int(std::ceil(label->width() * ratio)) + 2, int(std::ceil(label->height() * ratio)) + 2),
                QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(ratio);
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.translate(origin - QPointF(base) / ratio);
    painter.setFont(label->font());
    painter.setPen(Qt::black);
    painter.drawText(textOrigin, label->text().left(count));
    return mask;
}

QImage letterCoverage(BarText* bar, const QPointF& origin, const QPoint& base, double ratio, int count)
{
    return letterCoverage(bar, QPointF(bar->textOrigin()), origin, base, ratio, count);
}

// Where a plain label's one line of text starts its baseline, in the label's coordinates: as the
// label lays the line out in its box.
QPointF plainTextOrigin(const QLabel* label)
{
    const int margin = label->margin();
    const QRectF box = QRectF(label->contentsRect()).adjusted(margin, margin, -margin, -margin);
    const QFontMetricsF fm(label->font());
    const int align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const QRectF line = fm.boundingRect(box, align | Qt::TextSingleLine, label->text());
    return {line.left(), line.top() + fm.ascent()};
}

}  // namespace

QList<Finding> barValues(QWidget* window)
{
    QList<Finding> out;
    QImage image;
    for (QWidget* widget : shownControls(window)) {
        auto* bar = qobject_cast<BarText*>(widget);
        if (!bar || bar->text().isEmpty()) continue;
        // The body of the letters, from the capitals' top to the baseline. A bar or marker that ends
        // inside that band, drawn under the value or over it, draws its edge across the letters: their
        // upper and lower parts then stand on different grounds, and a marker reads as one of the
        // letters. Read from the picture: a row of the band whose pixels clear of the letters stand
        // apart from those of the row above.
        if (image.isNull()) image = window->grab().toImage();
        const double ratio = image.devicePixelRatio();
        const QFontMetrics fm(bar->font());
        const int baseline = bar->textOrigin().y();
        const QRect drawn = visibleInWindow(
            bar, QRect(QPoint(bar->textOrigin().x(), baseline - fm.ascent()), fm.size(Qt::TextSingleLine, bar->text())),
            window);
        const QPointF origin = bar->mapTo(window, QPointF(0, 0));
        const QPoint shift(int(std::floor(origin.x() * ratio)), int(std::floor(origin.y() * ratio)));
        const QImage letters = letterCoverage(bar, origin, shift, ratio, int(bar->text().size()));
        // Where the letters start between device pixels, the picture may draw them a pixel off the
        // coverage: that far along that axis is kept clear too.
        const QPointF start = (origin + QPointF(bar->textOrigin())) * ratio;
        const int reachX = start.x() == std::floor(start.x()) ? 0 : 1;
        const int reachY = start.y() == std::floor(start.y()) ? 0 : 1;
        const auto clearOfLetters = [&](int x, int y) {
            for (int dy = -reachY; dy <= reachY; ++dy)
                for (int dx = -reachX; dx <= reachX; ++dx)
                    if (letters.rect().contains(x + dx, y + dy) && qAlpha(letters.pixel(x + dx, y + dy)) > 0)
                        return false;
            return true;
        };
        // Device rows and columns, counted from `shift` as the letters' coverage is.
        const int capTop = int(std::ceil((origin.y() + baseline - fm.capHeight()) * ratio)) - shift.y();
        const int base = int(std::floor((origin.y() + baseline) * ratio)) - shift.y();
        const int left = int(std::ceil(drawn.left() * ratio)) - shift.x();
        const int right = int(std::floor((drawn.right() + 1) * ratio)) - 1 - shift.x();
        for (int y = capTop + 1; y < base; ++y) {
            int crossed = 0;
            for (int x = left; x <= right; ++x) {
                const QPoint here = shift + QPoint(x, y);
                const QPoint above = here - QPoint(0, 1);
                if (image.rect().contains(here) && image.rect().contains(above) && clearOfLetters(x, y) &&
                    clearOfLetters(x, y - 1) &&
                    contrastRatio(image.pixelColor(here), image.pixelColor(above)) >= kOneColour)
                    ++crossed;
            }
            if (crossed == 0) continue;
            out << finding(window, controlName(bar, bar->text()), "edge over letters",
                           QStringLiteral("\"%1\": an edge %2 px long at %3 px into letters %4 px high")
                               .arg(bar->text())
                               .arg(qRound(crossed / ratio))
                               .arg(qRound((y - capTop) / ratio))
                               .arg(fm.capHeight()));
            break;
        }
    }
    return out;
}

namespace {

// The lightest and the darkest of some colours, and how far apart they stand.
struct Spread {
    QColor light, dark;
    double apart() const { return light.isValid() ? contrastRatio(light, dark) : 1.0; }
    void add(const QColor& c)
    {
        if (!light.isValid()) {
            light = dark = c;
            return;
        }
        if (contrastRatio(c, Qt::black) > contrastRatio(light, Qt::black)) light = c;
        if (contrastRatio(c, Qt::black) < contrastRatio(dark, Qt::black)) dark = c;
    }
};

// The letters of one label's text, read back from the picture of its window.
void readWhole(QWidget* window, const QImage& image, QLabel* label, const QPointF& textOrigin, QList<Finding>& out)
{
    const double ratio = image.devicePixelRatio();
    // Each letter is what the text up to it draws beyond the text before it: laid out as the
    // whole value is, in the picture's own pixels.
    const QPointF origin = label->mapTo(window, QPointF(0, 0));
    const QPoint shift(int(std::floor(origin.x() * ratio)), int(std::floor(origin.y() * ratio)));
    const QString text = label->text();
    QList<QImage> prefixes;
    for (int n = 0; n <= text.size(); ++n) prefixes << letterCoverage(label, textOrigin, origin, shift, ratio, n);
    const QImage& all = prefixes.last();
    const auto covered = [&](const QImage& mask, int x, int y) {
        return mask.rect().contains(x, y) ? qAlpha(mask.pixel(x, y)) : 0;
    };
    const auto clearOfLetters = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (covered(all, x + dx, y + dy) > 0) return false;
        return true;
    };
    QStringList blurred;
    QString worst;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i].isSpace()) continue;
        const auto letterAt = [&](int x, int y) {
            return std::max(0, covered(prefixes[i + 1], x, y) - covered(prefixes[i], x, y));
        };
        QRect box;
        for (int y = 0; y < all.height(); ++y)
            for (int x = 0; x < all.width(); ++x)
                if (letterAt(x, y) > 0) box |= QRect(x, y, 1, 1);
        if (box.isEmpty()) continue;
        Spread ground;
        QList<QColor> inkPixels;
        const int reach = 2;  // device pixels: the ground just round the letter
        for (int y = box.top() - reach; y <= box.bottom() + reach; ++y) {
            for (int x = box.left() - reach; x <= box.right() + reach; ++x) {
                const QPoint at = shift + QPoint(x, y);
                if (!image.rect().contains(at)) continue;
                if (letterAt(x, y) >= 224)
                    inkPixels << image.pixelColor(at);
                else if (clearOfLetters(x, y))
                    ground.add(image.pixelColor(at));
            }
        }
        if (!ground.light.isValid() || inkPixels.isEmpty()) continue;
        // The ink: of the pixels the letter covers, the one that stands farthest from its ground.
        const QColor groundColour = ground.apart() < kOneColour ? ground.light : ground.dark;
        QColor ink = inkPixels.first();
        for (const QColor& c : inkPixels)
            if (contrastRatio(c, groundColour) > contrastRatio(ink, groundColour)) ink = c;
        // A pixel of a second ink lies off the line from the ink to the ground.
        int second = 0;
        for (const QColor& c : inkPixels) {
            const double dr = ink.red() - groundColour.red(), dg = ink.green() - groundColour.green(),
                         db = ink.blue() - groundColour.blue();
            const double length2 = std::max(1.0, dr * dr + dg * dg + db * db);
            const double t = std::clamp(((c.red() - groundColour.red()) * dr + (c.green() - groundColour.green()) * dg +
                                         (c.blue() - groundColour.blue()) * db) /
                                            length2,
                                        0.0, 1.0);
            const double er = c.red() - (groundColour.red() + t * dr), eg = c.green() - (groundColour.green() + t * dg),
                         eb = c.blue() - (groundColour.blue() + t * db);
            if (std::sqrt(er * er + eg * eg + eb * eb) > 48) ++second;
        }
        QString fault;
        if (ground.apart() >= kOneColour)
            fault = QStringLiteral("ground of two colours, %1 and %2 (%3 : 1 apart)")
                        .arg(ground.light.name(), ground.dark.name())
                        .arg(ground.apart(), 0, 'f', 2);
        else if (second > 0)
            fault = QStringLiteral("%1 px of a second ink beside %2 on %3")
                        .arg(second)
                        .arg(ink.name(), groundColour.name());
        // A letter of fewer whole pixels than a small square (a point at 150 %) has none its
        // ink fills: its contrast is read on the letters beside it.
        else if (inkPixels.size() >= 4 && contrastRatio(ink, groundColour) + 1e-9 < ReadableColour::kMinimum)
            fault = QStringLiteral("%1 on %2, %3 : 1")
                        .arg(ink.name(), groundColour.name())
                        .arg(contrastRatio(ink, groundColour), 0, 'f', 2);
        if (fault.isEmpty()) continue;
        blurred << QStringLiteral("'%1'").arg(text[i]);
        if (worst.isEmpty()) worst = QStringLiteral("'%1': %2").arg(text[i]).arg(fault);
    }
    if (!blurred.isEmpty())
        out << finding(window, controlName(label, text), "letters over mark",
                       QStringLiteral("\"%1\": letters %2 do not read whole; first %3")
                           .arg(text, blurred.join(QLatin1Char(' ')), worst));
}

}  // namespace

QList<Finding> lettersOverMarks(QWidget* window)
{
    // Each value is read back from the picture letter by letter, wherever it stands: the pixels
    // just around a letter (a device pixel clear of any letter's smoothing) are its ground, and
    // stand within 1.2 : 1 of each other, one colour; the pixels the letter covers whole are its
    // ink, one colour too (each lies between the ink and the ground, as smoothing blends them);
    // ink and ground stand 4.5 : 1 apart. A letter half over a bar and half over the ground, or
    // over a marker with an outline round it, has a ground of two colours and reads as a blob.
    QList<Finding> out;
    QImage image;
    for (QWidget* widget : shownControls(window)) {
        auto* bar = qobject_cast<BarText*>(widget);
        if (!bar || bar->text().isEmpty()) continue;
        if (image.isNull()) image = window->grab().toImage();
        readWhole(window, image, bar, QPointF(bar->textOrigin()), out);
    }
    return out;
}

QList<Finding> lettersReadWhole(QWidget* window, const QList<QLabel*>& labels)
{
    QList<Finding> out;
    const QImage image = window->grab().toImage();
    for (QLabel* label : labels)
        if (label->isVisible() && !label->text().isEmpty())
            readWhole(window, image, label, plainTextOrigin(label), out);
    return out;
}

double shownShare(QWidget* mark)
{
    QWidget* window = mark->window();
    const QImage image = window->grab().toImage();
    const double ratio = image.devicePixelRatio();
    const QColor own = mark->palette().color(mark->backgroundRole());
    // The fill: inside the mark's outline, where it has one.
    const auto* frame = qobject_cast<QFrame*>(mark);
    const QRect fill = frame ? frame->contentsRect() : mark->rect();
    const QRect r(mark->mapTo(window, fill.topLeft()), fill.size());
    const QRect pixels(QPoint(int(std::ceil(r.left() * ratio)), int(std::ceil(r.top() * ratio))),
                       QPoint(int((r.right() + 1) * ratio) - 1, int((r.bottom() + 1) * ratio) - 1));
    int all = 0, shown = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (!image.rect().contains(x, y)) continue;
            ++all;
            if (contrastRatio(image.pixelColor(x, y), own) < 1.1) ++shown;
        }
    return all == 0 ? 0.0 : double(shown) / all;
}

QList<Finding> entriesHoldLongest(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (!edit) continue;
        // A box that declares the longest text its check accepts shows that text whole, the
        // cursor after it included.
        const QString longest = edit->property(ValidatedField::kLongestAccepted).toString();
        if (longest.isEmpty()) continue;
        const int need = QFontMetrics(edit->font()).horizontalAdvance(longest) + 1;
        const int room = lineEditRoom(edit).width();
        if (need > room)
            out << finding(window, controlName(edit), "entry too narrow",
                           QStringLiteral("\"%1\" needs %2 px in %3 px").arg(longest).arg(need).arg(room));
    }
    return out;
}

QList<Finding> insideFrames(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        auto* frame = qobject_cast<QGroupBox*>(widget->parentWidget());
        if (!frame || qobject_cast<DrawnPicture*>(widget)) continue;
        // A colour square (a filled control without text, named or not: a legend's squares have no
        // names) in a frame whose inside is drawn reads as cut where it reaches past that ground,
        // onto its caption's strip or its border, and where it runs flush into the ground's edge:
        // it stands a little clear of it.
        auto* label = qobject_cast<QLabel*>(widget);
        const bool square = widget->autoFillBackground() && widget->children().isEmpty() &&
                            (label ? label->text().isEmpty() && label->pixmap().isNull()
                                   : !qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLineEdit*>(widget));
        if (!square) continue;
        QRect inside;  // the largest picture drawn in the frame: its ground
        for (auto* ground : frame->findChildren<DrawnPicture*>(Qt::FindDirectChildrenOnly))
            if (ground->isVisible() && ground->width() * ground->height() > inside.width() * inside.height())
                inside = ground->geometry();
        constexpr int kClear = 2;
        if (inside.isEmpty() || !inside.intersects(widget->geometry()) ||
            inside.adjusted(kClear, kClear, -kClear, -kClear).contains(widget->geometry()))
            continue;
        out << finding(window, controlName(widget), "cut by frame",
                       QStringLiteral("%1 in %2's inside %3")
                           .arg(rectText(widget->geometry()), controlName(frame), rectText(inside)));
    }
    return out;
}

QList<Finding> gridHeaders(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        auto* header = qobject_cast<QHeaderView*>(widget);
        if (!header || header->orientation() != Qt::Horizontal || !header->model()) continue;
        QWidget* grid = header->parentWidget();
        QStyleOptionHeader opt;
        opt.initFrom(header);
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, header);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0) continue;
            const QString text = header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            QFont font = header->font();
            const QVariant fontData = header->model()->headerData(section, Qt::Horizontal, Qt::FontRole);
            if (fontData.canConvert<QFont>()) font = qvariant_cast<QFont>(fontData);
            // A header that highlights the sections of the selection draws them bold: measured so.
            if (header->highlightSections()) font.setBold(true);
            const QSize need = linesSize(QFontMetrics(font), text) + QSize(2 * margin, 2 * margin);
            int room = header->sectionSize(section);
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
                room -= header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, &opt, header) + margin;
            if (need.width() > room || need.height() > header->height())
                out << finding(
                    window, controlName(grid ? grid : header), "header cut",
                    QStringLiteral("\"%1\" needs %2 in %3").arg(text, size(need), size(QSize(room, header->height()))));
        }
    }
    return out;
}

QList<Finding> gridColumns(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        QAbstractItemView* view = nullptr;
        QHeaderView* header = nullptr;
        if (auto* table = qobject_cast<QTableView*>(widget)) {
            view = table;
            header = table->horizontalHeader();
        } else if (auto* tree = qobject_cast<QTreeView*>(widget)) {
            view = tree;
            header = tree->header();
        }
        if (!header || !header->model()) continue;
        // Measured from the grid's first column, as it opens. A grid whose every column begins in
        // view is meant to show them all: its last column ending beyond the visible area is cut (a
        // number loses its last digits) and a scroll bar appears for a few pixels. A grid with more
        // columns than its width holds scrolls by design.
        const int room = view->viewport()->width();
        int left = 0;
        int last = -1;
        for (int visual = 0; visual < header->count(); ++visual) {
            const int section = header->logicalIndex(visual);
            if (header->isSectionHidden(section) || header->sectionSize(section) <= 0) continue;
            if (left >= room) {
                last = -1;
                break;
            }
            last = section;
            left += header->sectionSize(section);
        }
        if (last < 0 || left <= room) continue;
        const QString text = header->model()->headerData(last, Qt::Horizontal, Qt::DisplayRole).toString();
        out << finding(window, controlName(view), "column cut",
                       QStringLiteral("\"%1\" ends at %2 px in %3 px").arg(text).arg(left).arg(room));
    }
    return out;
}

QList<Finding> scrollBars(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        auto* area = qobject_cast<QAbstractScrollArea*>(widget);
        if (!area || insideCompound(area, window)) continue;
        for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
            const bool upright = orientation == Qt::Vertical;
            QScrollBar* bar = upright ? area->verticalScrollBar() : area->horizontalScrollBar();
            const Qt::ScrollBarPolicy policy =
                upright ? area->verticalScrollBarPolicy() : area->horizontalScrollBarPolicy();
            if (bar->maximum() <= bar->minimum() || policy == Qt::ScrollBarAlwaysOff) continue;
            const QString which = upright ? QStringLiteral("upright") : QStringLiteral("level");
            if (!bar->isVisibleTo(area) || bar->width() <= 0 || bar->height() <= 0) {
                out << finding(window, controlName(area), "scroll bar without handle",
                               QStringLiteral("no %1 scroll bar over %2 more than it shows")
                                   .arg(which)
                                   .arg(bar->maximum() - bar->minimum()));
                continue;
            }
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.subControls = QStyle::SC_All;
            option.orientation = orientation;
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = bar->sliderPosition();
            option.sliderValue = bar->value();
            option.singleStep = bar->singleStep();
            option.pageStep = bar->pageStep();
            option.upsideDown = bar->invertedAppearance();
            const QRect groove =
                bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
            const QRect handle =
                bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
            const int track = upright ? groove.height() : groove.width();
            const int length = upright ? handle.height() : handle.width();
            // A handle as long as its track shows neither where the view stands nor that it moves.
            if (handle.isEmpty() || length >= track)
                out << finding(window, controlName(area), "scroll bar without handle",
                               QStringLiteral("%1 scroll bar's handle %2 px in a track of %3 px")
                                   .arg(which)
                                   .arg(handle.isEmpty() ? 0 : length)
                                   .arg(track));
        }
    }
    return out;
}

namespace {
// The margin the item delegate keeps on either side of a cell's text.
int cellTextMargin(const QTableView* grid)
{
    return grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
}

// The first and last rows the grid shows.
std::pair<int, int> shownRows(const QTableView* grid)
{
    const int first = std::max(0, grid->rowAt(0));
    const int last = grid->rowAt(grid->viewport()->height() - 1);
    return {first, last < 0 ? grid->model()->rowCount() - 1 : last};
}
}  // namespace

QList<Finding> cellsCutBesideRoom(QWidget* window, QTableView* grid, int column)
{
    QList<Finding> out;
    QHeaderView* header = grid->horizontalHeader();
    if (!grid->model() || grid->isColumnHidden(column)) return out;
    int used = 0;
    for (int section = 0; section < header->count(); ++section)
        if (!header->isSectionHidden(section)) used += header->sectionSize(section);
    const int room = grid->viewport()->width() - used;
    if (room == 0) return out;
    const int margin = cellTextMargin(grid);
    const QFontMetrics metrics(grid->font());
    const int width = grid->columnWidth(column);
    const auto [first, last] = shownRows(grid);
    for (int row = first; row <= last; ++row) {
        const QString text = grid->model()->index(row, column).data(Qt::DisplayRole).toString();
        const int needs = metrics.horizontalAdvance(text) + 2 * margin;
        if (needs <= width) continue;
        out << finding(window, controlName(grid), "cut beside room",
                       QStringLiteral("\"%1\" needs %2 px in %3 px; the columns leave %4 px")
                           .arg(text)
                           .arg(needs)
                           .arg(width)
                           .arg(room));
    }
    return out;
}

namespace {

// Draws nothing and keeps each text a painting writes, with where it starts: what a view shows, read
// from its own painting rather than from its model.
class TextRecordingEngine : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override { written.append({at, item.text()}); }
    Type type() const override { return QPaintEngine::User; }

    QList<std::pair<QPointF, QString>> written;
};

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(QSize size) : m_size(size) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    // The texts written, a line a baseline, each line's pieces from left to right.
    QStringList lines() const
    {
        auto written = m_engine.written;
        std::sort(written.begin(), written.end(), [](const auto& a, const auto& b) {
            return std::tuple(a.first.y(), a.first.x()) < std::tuple(b.first.y(), b.first.x());
        });
        QStringList out;
        std::optional<qreal> baseline;
        for (const auto& [at, text] : written) {
            if (!baseline || std::abs(at.y() - *baseline) >= 0.5) out << QString();
            baseline = at.y();
            out.last() += text;
        }
        return out;
    }

protected:
    int metric(PaintDeviceMetric which) const override
    {
        switch (which) {
            case PdmWidth:
                return m_size.width();
            case PdmHeight:
                return m_size.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            default:
                return QPaintDevice::metric(which);
        }
    }

private:
    QSize m_size;
    mutable TextRecordingEngine m_engine;
};

}  // namespace

QStringList shownCellText(QTableView* grid, int row, int column)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    TextRecorder recorder(grid->viewport()->size());
    grid->viewport()->render(&recorder, QPoint(), QRegion(cell), QWidget::RenderFlags());
    return recorder.lines();
}

QList<Finding> cellsCutShort(QWidget* window, QTableView* grid, int column)
{
    QList<Finding> out;
    if (!grid->model() || grid->isColumnHidden(column)) return out;
    const int margin = cellTextMargin(grid);
    const QFontMetricsF metrics(grid->font());
    const QChar ellipsis(0x2026);
    const auto [first, last] = shownRows(grid);
    for (int row = first; row <= last; ++row) {
        const QModelIndex cell = grid->model()->index(row, column);
        const QString text = cell.data(Qt::DisplayRole).toString();
        // The cell's text stands inside the margins the item delegate keeps, beside the grid's line.
        const int room = grid->visualRect(cell).width() - 2 * margin;
        const QStringList shown = shownCellText(grid, row, column);
        const QString line = shown.value(0);
        if (shown.size() > 1 || line == text) continue;
        const QString kept = line.endsWith(ellipsis) ? line.chopped(1) : line;
        const QString more = kept.size() < text.size() ? kept + text.at(kept.size()) + ellipsis : QString();
        if (text.startsWith(kept) && line.endsWith(ellipsis) && metrics.horizontalAdvance(more) > room) continue;
        out << finding(window, controlName(grid), "cut short",
                       QStringLiteral("\"%1\" shows \"%2\" in %3 px, where \"%4\" takes %5 px")
                           .arg(text, line)
                           .arg(room)
                           .arg(more)
                           .arg(metrics.horizontalAdvance(more)));
    }
    return out;
}

namespace {

// The ground a chart draws its series on, as it shows: the colour most of the plot area has, the
// series' own colours left out (a brush may be a gradient, and bars stand on what the theme paints).
QColor plotGround(QChartView* view, const QList<QColor>& seriesColours)
{
    const QImage image = view->grab().toImage();
    const double ratio = image.devicePixelRatio();
    const QRectF plot = view->mapFromScene(view->chart()->mapToScene(view->chart()->plotArea())).boundingRect();
    const QRect pixels(QPoint(int(plot.left() * ratio), int(plot.top() * ratio)),
                       QSize(int(plot.width() * ratio), int(plot.height() * ratio)));
    return dominantGround(image, QRegion(pixels), seriesColours).value_or(view->palette().color(QPalette::Base));
}

// The colours a series is drawn in, each with the name it is known by.
QList<std::pair<QString, QColor>> seriesColours(QAbstractSeries* series)
{
    QList<std::pair<QString, QColor>> out;
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
        for (QBarSet* set : bars->barSets()) out << std::pair{set->label(), set->color()};
    } else if (auto* area = qobject_cast<QAreaSeries*>(series)) {
        out << std::pair{area->name(), area->color()};
    } else if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
        out << std::pair{scatter->name(), scatter->color()};
    } else if (auto* line = qobject_cast<QXYSeries*>(series)) {
        out << std::pair{line->name(), line->pen().color()};
    }
    return out;
}

}  // namespace

QList<Finding> chartSeries(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        auto* view = qobject_cast<QChartView*>(widget);
        if (!view || !view->chart()) continue;
        // A series drawn on two axes (a set on each) is one series to the eye.
        QList<std::pair<QString, QColor>> drawn;
        for (QAbstractSeries* series : view->chart()->series())
            if (series->isVisible())
                for (const auto& named : seriesColours(series))
                    if (!drawn.contains(named)) drawn << named;
        if (drawn.isEmpty()) continue;
        QList<QColor> colours;
        for (const auto& named : drawn) colours << named.second;
        const QColor ground = plotGround(view, colours);
        for (const auto& [name, colour] : drawn) {
            const double value = contrastRatio(colour, ground);
            if (value + 1e-9 < kSeriesMinimum)
                out << finding(window, controlName(view), "series contrast",
                               QStringLiteral("\"%1\" %2 : 1 (%3 on %4)")
                                   .arg(name)
                                   .arg(value, 0, 'f', 2)
                                   .arg(colour.name(), ground.name()));
        }
    }
    return out;
}

QList<Finding> pieLabels(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        auto* view = qobject_cast<QChartView*>(widget);
        if (!view || !view->chart()) continue;
        const QColor chartGround = view->chart()->isBackgroundVisible() ? view->chart()->backgroundBrush().color()
                                                                        : view->palette().color(QPalette::Base);
        for (QAbstractSeries* series : view->chart()->series()) {
            auto* pie = qobject_cast<QPieSeries*>(series);
            if (!pie || !pie->isVisible()) continue;
            for (QPieSlice* slice : pie->slices()) {
                if (!slice->isLabelVisible() || slice->label().trimmed().isEmpty()) continue;
                // A label inside its slice is read on the slice, one outside on the chart.
                const QColor ground = slice->labelPosition() == QPieSlice::LabelOutside ? chartGround : slice->color();
                const double value = contrastRatio(slice->labelColor(), ground);
                if (value + 1e-9 < ReadableColour::kMinimum)
                    out << finding(window, controlName(view), "pie label contrast",
                                   QStringLiteral("\"%1\" %2 : 1 (%3 on %4)")
                                       .arg(slice->label())
                                       .arg(value, 0, 'f', 2)
                                       .arg(slice->labelColor().name(), ground.name()));
            }
        }
    }
    return out;
}

namespace {

// The share of the probes that meet, somewhere along their few pixels, a pixel standing
// kMarkMinimum apart from `ground`: an edge that sets a pale mark off its ground.
struct EdgeProbe {
    int probes = 0;
    int edged = 0;
    void look(const QImage& image, const QList<QPoint>& pixels, const QColor& ground)
    {
        ++probes;
        for (const QPoint& p : pixels)
            if (image.rect().contains(p) &&
                contrastRatio(image.pixelColor(p), ground) + 1e-9 >= ReadableColour::kMarkMinimum) {
                ++edged;
                return;
            }
    }
    // A thin edge is seen where most of its length stands out: its smoothed pixels along a curve
    // blend some of it into the ground.
    bool seen() const { return probes > 0 && edged * 5 >= probes * 4; }
};

}  // namespace

QList<Finding> markEdges(QWidget* window)
{
    QList<Finding> out;
    QImage image;
    const auto picture = [&]() -> const QImage& {
        if (image.isNull()) image = window->grab().toImage();
        return image;
    };
    for (QWidget* widget : shownControls(window)) {
        // A legend's colour square: a filled control without text in a frame.
        auto* label = qobject_cast<QLabel*>(widget);
        const bool swatch = qobject_cast<QGroupBox*>(widget->parentWidget()) && widget->autoFillBackground() &&
                            widget->children().isEmpty() && label && label->text().isEmpty() &&
                            label->pixmap().isNull();
        if (swatch) {
            const QImage& img = picture();
            const double ratio = img.devicePixelRatio();
            const QRect r(widget->mapTo(window, QPoint(0, 0)), widget->size());
            const QRect px(QPoint(int(std::ceil(r.left() * ratio)), int(std::ceil(r.top() * ratio))),
                           QPoint(int((r.right() + 1) * ratio) - 1, int((r.bottom() + 1) * ratio) - 1));
            const QColor fill = widget->palette().color(widget->backgroundRole());
            // Its ground: what the picture shows in a ring two pixels out from it.
            const QRegion ring = QRegion(px.adjusted(-3, -3, 3, 3)) - QRegion(px.adjusted(-1, -1, 1, 1));
            const std::optional<QColor> ground = dominantGround(img, ring, {});
            if (!ground || contrastRatio(fill, *ground) + 1e-9 >= kSwatchMinimum) continue;
            // Every probe across its border, from just inside to just outside, meets an edge.
            EdgeProbe probe;
            for (int x = px.left() + 1; x < px.right(); ++x) {
                probe.look(img, {{x, px.top() - 1}, {x, px.top()}, {x, px.top() + 1}}, *ground);
                probe.look(img, {{x, px.bottom() - 1}, {x, px.bottom()}, {x, px.bottom() + 1}}, *ground);
            }
            for (int y = px.top() + 1; y < px.bottom(); ++y) {
                probe.look(img, {{px.left() - 1, y}, {px.left(), y}, {px.left() + 1, y}}, *ground);
                probe.look(img, {{px.right() - 1, y}, {px.right(), y}, {px.right() + 1, y}}, *ground);
            }
            if (!probe.seen())
                out << finding(window, controlName(widget), "mark edge",
                               QStringLiteral("swatch %1 on %2, %3 : 1, edged at %4 of %5 places")
                                   .arg(fill.name(), ground->name())
                                   .arg(contrastRatio(fill, *ground), 0, 'f', 2)
                                   .arg(probe.edged)
                                   .arg(probe.probes));
            continue;
        }
        auto* view = qobject_cast<QChartView*>(widget);
        if (!view || !view->chart()) continue;
        for (QAbstractSeries* series : view->chart()->series()) {
            auto* pie = qobject_cast<QPieSeries*>(series);
            if (!pie || !pie->isVisible() || pie->sum() <= 0) continue;
            // The ground as the picture shows it (a theme's brush may be a gradient), the slices left out.
            QList<QColor> fills;
            for (QPieSlice* slice : pie->slices()) fills << slice->color();
            const QColor chartGround = plotGround(view, fills);
            // The pie's disc, as the chart lays it out in its plot area.
            const QRectF plot = view->chart()->plotArea();
            const QPointF centreScene(plot.left() + plot.width() * pie->horizontalPosition(),
                                      plot.top() + plot.height() * pie->verticalPosition());
            const QPointF centre = view->mapFromScene(view->chart()->mapToScene(centreScene));
            const double radius = std::min(plot.width(), plot.height()) / 2 * pie->pieSize();
            for (QPieSlice* slice : pie->slices()) {
                if (slice->angleSpan() < 5 || contrastRatio(slice->color(), chartGround) + 1e-9 >= kSwatchMinimum)
                    continue;
                const QImage& img = view->grab().toImage();
                const double ratio = img.devicePixelRatio();
                // Probes across the slice's rim, a degree apart, clear of its two straight sides.
                EdgeProbe probe;
                for (double a = slice->startAngle() + 3; a <= slice->startAngle() + slice->angleSpan() - 3; a += 1) {
                    const double rad = qDegreesToRadians(a);
                    QList<QPoint> across;
                    for (double r = radius - 3; r <= radius + 3; r += 0.5 / ratio)
                        across << QPoint(int((centre.x() + r * std::sin(rad)) * ratio),
                                         int((centre.y() - r * std::cos(rad)) * ratio));
                    probe.look(img, across, chartGround);
                }
                if (!probe.seen())
                    out << finding(window, controlName(view), "mark edge",
                                   QStringLiteral("slice \"%1\" %2 on %3, %4 : 1, edged at %5 of %6 places")
                                       .arg(slice->label(), slice->color().name(), chartGround.name())
                                       .arg(contrastRatio(slice->color(), chartGround), 0, 'f', 2)
                                       .arg(probe.edged)
                                       .arg(probe.probes));
            }
        }
    }
    return out;
}

QList<Finding> chartLabels(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        auto* view = qobject_cast<QChartView*>(widget);
        if (!view || !view->scene()) continue;
        for (QGraphicsItem* item : view->scene()->items()) {
            if (!item->isVisible()) continue;
            QString text;
            if (auto* t = dynamic_cast<QGraphicsTextItem*>(item))
                text = t->toPlainText();
            else if (auto* s = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                text = s->text();
            text = text.trimmed();
            if (text.endsWith(QChar(0x2026)) || text.endsWith(QLatin1String("...")))
                out << finding(window, controlName(view), "chart label cut", QStringLiteral("\"%1\"").arg(text));
        }
    }
    return out;
}

namespace {

// Where the letters of a chart's text item lie, in scene coordinates: line by line, the ink of the
// line's text from its baseline.
QRectF textInk(const QGraphicsTextItem* item)
{
    QRectF ink;
    const QFontMetricsF metrics(item->font());
    for (QTextBlock block = item->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout) continue;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString part = block.text().mid(line.textStart(), line.textLength());
            if (part.trimmed().isEmpty()) continue;
            const QPointF origin =
                layout->position() + QPointF(line.cursorToX(line.textStart()), line.y() + line.ascent());
            ink |= metrics.tightBoundingRect(part).translated(origin);
        }
    }
    return item->sceneTransform().mapRect(ink);
}

}  // namespace

QList<Finding> chartValuesClearOfLines(QWidget* window)
{
    QList<Finding> out;
    for (QWidget* widget : shownControls(window)) {
        auto* view = qobject_cast<QChartView*>(widget);
        if (!view || !view->chart() || !view->scene()) continue;
        const QRectF plot = view->chart()->mapRectToScene(view->chart()->plotArea());
        // The lines drawn across the plot (the grid, an axis along its edge), each as the band its pen covers.
        QList<QRectF> bands;
        for (QGraphicsItem* item : view->scene()->items()) {
            auto* line = dynamic_cast<QGraphicsLineItem*>(item);
            if (!line || !line->isVisible() || line->pen().style() == Qt::NoPen) continue;
            const QLineF l = line->sceneTransform().map(line->line());
            const double half = std::max(0.5, line->pen().widthF() / 2);
            if (qFuzzyCompare(l.y1() + 1, l.y2() + 1) && std::abs(l.dx()) >= plot.width() * 0.9)
                bands << QRectF(std::min(l.x1(), l.x2()), l.y1() - half, std::abs(l.dx()), 2 * half);
            else if (qFuzzyCompare(l.x1() + 1, l.x2() + 1) && std::abs(l.dy()) >= plot.height() * 0.9)
                bands << QRectF(l.x1() - half, std::min(l.y1(), l.y2()), 2 * half, std::abs(l.dy()));
        }
        if (bands.isEmpty()) continue;
        // The texts written in the plot: the values (the axes' labels stand outside it).
        for (QGraphicsItem* item : view->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible()) continue;
            const QRectF ink = textInk(text);
            if (ink.isEmpty() || !plot.contains(ink.center())) continue;
            for (const QRectF& band : bands) {
                if (!band.intersects(ink)) continue;
                out << finding(window, controlName(view), "value crossed by a line",
                               QStringLiteral("\"%1\" letters %2 to %3 px, the line %4 to %5 px")
                                   .arg(text->toPlainText().trimmed())
                                   .arg(band.width() > band.height() ? ink.top() : ink.left(), 0, 'f', 1)
                                   .arg(band.width() > band.height() ? ink.bottom() : ink.right(), 0, 'f', 1)
                                   .arg(band.width() > band.height() ? band.top() : band.left(), 0, 'f', 1)
                                   .arg(band.width() > band.height() ? band.bottom() : band.right(), 0, 'f', 1));
                break;
            }
        }
    }
    return out;
}

QList<Finding> focusMarks(QWidget* window)
{
    QList<Finding> out;
    // The window's own focus, which it takes back when it is next active, and the active window.
    QWidget* before = window->focusWidget();
    const QPointer<QWidget> activeBefore = QApplication::activeWindow();
    const bool wasActive = window->isActiveWindow();
    // A window may show or hide controls as the focus moves (the menu shows a label's group): what
    // showed before the walk shows after it, for the checks that follow.
    QList<std::pair<QPointer<QWidget>, bool>> hidden;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (!widget->isWindow()) hidden << std::pair{QPointer<QWidget>(widget), widget->isHidden()};
    window->activateWindow();
    QCoreApplication::processEvents();
    QSet<QWidget*> looked;
    const auto lookAt = [&](QWidget* control) {
        looked << control;
        // With READABILITY_PICTURES set to a folder, each control's mark and what lies round it is saved
        // there four times enlarged, pixel for pixel: a mark looked at only by the checks is a mark
        // nobody has seen.
        if (const QString folder = qEnvironmentVariable("READABILITY_PICTURES"); !folder.isEmpty()) {
            QRect around = FocusMark::ringArea(control)
                               .translated(control->mapTo(window, QPoint(0, 0)))
                               .adjusted(-8, -8, 8, 8)
                               .intersected(window->rect());
            const QImage near = grabAsShown(window, around);
            near.scaled(near.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .save(QStringLiteral("%1/focus %2 %3.png")
                          .arg(folder, windowName(window),
                               controlName(control).replace(QLatin1Char('/'), QLatin1Char(' '))));
        }
        out << markFindings(window, control);
    };
    for (QWidget* widget : shownControls(window)) {
        // A control an earlier one hid (the menu shows one group at a time) is not met by Tab either.
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisible() || !widget->isEnabled() ||
            insideCompound(widget, window))
            continue;
        widget->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QWidget* control = FocusMark::markedControl();
        if (!control || control->window() != window || looked.contains(control)) continue;
        lookAt(control);
    }
    // A calendar's year box shows, with the focus, only when its year is clicked.
    for (QCalendarWidget* calendar : window->findChildren<QCalendarWidget*>()) {
        auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        if (!calendar->isVisible() || !year || !year->isVisible()) continue;
        year->click();
        QCoreApplication::processEvents();
        QWidget* control = FocusMark::markedControl();
        if (control && calendar->isAncestorOf(control) && !looked.contains(control)) lookAt(control);
    }
    // A window whose controls never showed the mark was not looked at: that is a finding too.
    if (looked.isEmpty())
        out << finding(window, windowName(window), "focus mark unseen", QStringLiteral("no control showed the mark"));
    // The focus goes back where it was; where that is gone, nowhere (a focused control that a later
    // step hides would hand the focus on, and the menu shows a group for a label that gets it).
    if (before && before->window() == window && before->isVisible()) {
        before->setFocus(Qt::OtherFocusReason);
    } else if (!wasActive) {
        // The walk made the window active: it keeps the focus its activation gives, the first Tab stop.
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
            if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
    } else if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window) {
        focus->clearFocus();
    }
    for (const auto& [widget, wasHidden] : hidden)
        if (widget && widget->isHidden() != wasHidden) widget->setHidden(wasHidden);
    if (activeBefore && activeBefore != window) activeBefore->activateWindow();
    QCoreApplication::processEvents();
    return out;
}

namespace {

// A frame or line a control draws, in the control's coordinates: the rectangle its edges run along
// and how wide they are; a line is drawn across the whole rectangle. (A group box's frame is a
// picture the style stretches below its title: left out.)
struct DrawnFrame {
    QRect rect;
    int width = 1;
    bool line = false;
    Qt::Orientation orientation = Qt::Horizontal;
    // A plain filled square (a marker): it reads by its fill, so a side shows where the fill stands
    // apart from what lies outside, whatever its outline's colour there.
    bool filledMark = false;
};

std::optional<DrawnFrame> drawnFrame(QWidget* widget)
{
    if (auto* frame = qobject_cast<QFrame*>(widget)) {
        const QFrame::Shape shape = frame->frameShape();
        if (shape == QFrame::HLine || shape == QFrame::VLine) {
            DrawnFrame out;
            out.rect = frame->frameRect();
            out.line = true;
            out.orientation = shape == QFrame::HLine ? Qt::Horizontal : Qt::Vertical;
            return out;
        }
        if (shape == QFrame::NoFrame || frame->frameWidth() <= 0) return std::nullopt;
        DrawnFrame out;
        out.rect = frame->frameRect();
        out.width = frame->frameWidth();
        out.filledMark = frame->metaObject() == &QFrame::staticMetaObject && frame->autoFillBackground() &&
                         frame->children().isEmpty();
        return out;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (!edit->hasFrame() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) ||
            qobject_cast<QComboBox*>(edit->parentWidget()))
            return std::nullopt;
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        DrawnFrame out;
        out.rect = edit->rect();
        out.width = std::max(1, edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit));
        return out;
    }
    // A drop-down list's, a spin or date box's and a button's frame runs along the control's edge.
    auto* combo = qobject_cast<QComboBox*>(widget);
    auto* spin = qobject_cast<QAbstractSpinBox*>(widget);
    auto* button = qobject_cast<QPushButton*>(widget);
    if ((combo && combo->hasFrame()) || (spin && spin->hasFrame()) || (button && !button->isFlat())) {
        DrawnFrame out;
        out.rect = widget->rect();
        return out;
    }
    return std::nullopt;
}

}  // namespace

QList<Finding> frameEdges(QWidget* window)
{
    QList<Finding> out;
    QImage image;
    // The focus mark lies over some controls' edges: those parts are not judged.
    QRect ring;
    if (QWidget* marked = FocusMark::markedControl(); marked && marked->window() == window)
        ring = FocusMark::ringArea(marked).translated(marked->mapTo(window, QPoint(0, 0)));
    for (QWidget* widget : shownControls(window)) {
        const std::optional<DrawnFrame> frame = drawnFrame(widget);
        if (!frame || frame->rect.width() < 2 * frame->width + 4 || frame->rect.height() < 2 * frame->width + 4) {
            if (!frame || !frame->line) continue;
        }
        if (image.isNull()) image = window->grab().toImage();
        const double s = image.devicePixelRatio();
        const QRegion visible = widget->visibleRegion();
        const QPoint origin = widget->mapTo(window, QPoint(0, 0));
        const auto device = [&](double logical) { return int(std::floor(logical * s)); };
        const auto pixel = [&](int x, int y) -> std::optional<QColor> {
            if (!image.rect().contains(x, y)) return std::nullopt;
            return image.pixelColor(x, y);
        };
        // One side: `across` runs from the outside of the edge inward (band rows/columns in logical
        // window coordinates), `along` over the side. An edge shows at a place where a pixel of its
        // band stands apart from both the pixel just outside it and the one just inside it.
        struct Side {
            const char* name;
            bool upright;  // a left or right edge
            int first;     // the band's first logical row or column (window coordinates)
            int last;      // its last
            bool outward;  // the outside lies before `first` (top, left)
            int from, to;  // along, logical, window coordinates
        };
        QList<Side> sides;
        const QRect r = frame->rect.translated(origin);
        const int w = frame->width;
        if (frame->line) {
            if (frame->orientation == Qt::Horizontal)
                sides << Side{"line", false, r.top(), r.bottom(), true, r.left() + 1, r.right() - 1};
            else
                sides << Side{"line", true, r.left(), r.right(), true, r.top() + 1, r.bottom() - 1};
        } else {
            sides << Side{"top", false, r.top(), r.top() + w - 1, true, r.left() + w + 1, r.right() - w - 1}
                  << Side{"bottom", false, r.bottom() - w + 1, r.bottom(), false, r.left() + w + 1, r.right() - w - 1}
                  << Side{"left", true, r.left(), r.left() + w - 1, true, r.top() + w + 1, r.bottom() - w - 1}
                  << Side{"right", true, r.right() - w + 1, r.right(), false, r.top() + w + 1, r.bottom() - w - 1};
        }
        for (const Side& side : sides) {
            int looked = 0;
            int shown = 0;
            // The pixels a logical pixel off the band each side are the grounds it stands between (an
            // edge drawn across two device pixels is not taken for one); the band reaches a device
            // pixel further each side where that stays between them (a line drawn on the whole pixel
            // next to a part of one).
            const int before = device(side.first - 1);
            const int after = int(std::ceil((side.last + 2) * s)) - 1;
            const int bandFirst = std::max(before + 1, device(side.first) - 1);
            const int bandLast = std::min(after - 1, int(std::ceil((side.last + 1) * s)));
            for (int along = side.from; along <= side.to; ++along) {
                const QPoint onBand = side.upright ? QPoint(side.first, along) : QPoint(along, side.first);
                const QPoint onBandEnd = side.upright ? QPoint(side.last, along) : QPoint(along, side.last);
                if (!visible.contains(onBand - origin) || !visible.contains(onBandEnd - origin) ||
                    ring.contains(onBand))
                    continue;
                const int at = int(std::floor((along + 0.5) * s));
                const auto sample = [&](int a) { return side.upright ? pixel(a, at) : pixel(at, a); };
                const std::optional<QColor> outside = sample(before);
                const std::optional<QColor> inside = sample(after);
                if (!outside || !inside) continue;
                ++looked;
                if (frame->filledMark && distinct(*inside, *outside)) {
                    ++shown;
                    continue;
                }
                for (int a = bandFirst; a <= bandLast; ++a) {
                    const std::optional<QColor> c = sample(a);
                    if (c && distinct(*c, *outside) && distinct(*c, *inside)) {
                        ++shown;
                        break;
                    }
                }
            }
            if (looked < 4 || shown * 4 >= looked * 3) continue;
            out << finding(window, controlName(widget), "edge lost",
                           QStringLiteral("%1 %2 shows at %3 of %4 px (%5)")
                               .arg(QString::fromLatin1(side.name),
                                    frame->line ? QStringLiteral("of the line") : QStringLiteral("edge"))
                               .arg(shown)
                               .arg(looked)
                               .arg(rectText(r)));
        }
    }
    return out;
}

QList<Finding> check(QWidget* window)
{
    QList<Finding> out;
    out << textFits(window) << textOverlaps(window) << controlsInsideParents(window) << contrast(window)
        << barValues(window) << lettersOverMarks(window) << entriesHoldLongest(window) << insideFrames(window)
        << gridHeaders(window) << gridColumns(window) << chartLabels(window) << chartSeries(window) << pieLabels(window)
        << chartValuesClearOfLines(window) << focusMarks(window) << markEdges(window) << scrollBars(window)
        << framesClear(window);
    return out;
}

QString describe(const QList<Finding>& findings)
{
    QStringList lines;
    for (const Finding& f : findings) lines << f.toString();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace Readability
