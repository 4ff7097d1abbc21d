/*
 * Implements a slider as a sunken rail frame holding a raised thumb frame, with every position
 * kept in twips and turned into pixels only for geometry. The thumb passes its mouse and key
 * events to its slider, with x converted to twips from the thumb's exact position. The rail
 * converts its own mouse events to rail twips. Each handler runs under the form's error trap with
 * numbered steps and calls the window back through the hooks: read after a move, recompute and
 * results after a thumb release or key. One static drag offset, shared by all sliders, is set on
 * each thumb press or release and added to later thumb moves.
 */
#include "weightplan/GoalSlider.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/AppError.h"
#include "platform/Numbers.h"
#include "platform/Twips.h"

namespace {
const QString kForm = QStringLiteral("frmPlanWeightLoss");
const ErrorTrap trap{kForm};
// Half the thumb's width, whole (127.5 to the even 128): where a rail press holds the thumb.
const int kHalfThumb = int(Numbers::roundHalfEven(GoalSlider::kThumbWidth / 2.0));

// One offset for every GoalSlider in the process, zero until the first thumb press; anchorThumb
// writes it and thumbMouseMove adds it.
int& sharedDragOffset()
{
    static int offset = 0;
    return offset;
}
}  // namespace

// Returns a copy, so callers can see the shared offset but cannot change it.
int GoalSlider::dragOffset() { return sharedDragOffset(); }

GoalSlider::GoalSlider(const Config& config, QWidget* parent) : QFrame(parent), m_config(config)
{
    setObjectName(config.railName);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Twip sizes become pixels by integer division by the twips-per-pixel constant.
    resize(kRailWidth / kTwipsPerPixel, 600 / kTwipsPerPixel);

    m_line = new QFrame(this);
    m_line->setObjectName(config.lineName);
    m_line->setFrameShape(QFrame::HLine);
    m_line->setGeometry(twips(0, 300, kRailWidth, 15));
    // Lets presses on the line fall through to the rail's own mousePressEvent.
    m_line->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_thumb = new GoalThumb(this);
    m_thumb->setObjectName(config.thumbName);
    // Must come after the thumb is created, since setPosition moves m_thumb; the thumb starts at
    // the left end.
    setPosition(0);
}

void GoalSlider::setPosition(float twipsLeft)
{
    // The exact twip value is kept, even below 0 or past kTravel, and is what position() returns
    // and the handlers compare; only the pixel geometry is rounded.
    m_position = twipsLeft;
    const int x = int(Numbers::roundHalfEven(double(twipsLeft) / kTwipsPerPixel));
    m_thumb->setGeometry(x, 60 / kTwipsPerPixel, kThumbWidth / kTwipsPerPixel, 465 / kTwipsPerPixel);
}

void GoalSlider::read()
{
    if (m_hooks.read) m_hooks.read();
}

void GoalSlider::anchorThumb(double x, int beyondPosition)
{
    // The anchor is the grip point inside the thumb. A thumb left of the rail, say at -30, gets
    // offset 10 - (-30) = 40 and is pulled to 1. One past kTravel, say at 3000 with anchor 100,
    // gets -10 - (3225 - 3000 - 100) = -135 and goes to beyondPosition. Inside the rail the offset
    // is cleared.
    m_anchor = Numbers::toInt32(x);
    if (m_position < 0) {
        sharedDragOffset() = Numbers::toInt32(10 - double(m_position));
        setPosition(1);
    } else if (m_position > kTravel) {
        sharedDragOffset() = Numbers::toInt32(-10 - (kRailWidth - double(m_position) - m_anchor));
        setPosition(float(beyondPosition));
    } else {
        sharedDragOffset() = 0;
    }
}

void GoalSlider::thumbMouseDown(Qt::MouseButton button, double x)
{
    trap(m_config.thumbName + QStringLiteral("_MouseDown"), [&](ErrorScope& scope) {
        scope.step(10);
        if (button != Qt::LeftButton) return;
        // 2969 is one twip inside kTravel, so the next move passes thumbMouseMove's band check;
        // there is no lock check, so a stray thumb is pulled back even when locked.
        anchorThumb(x, kRailWidth - 256);
    });
}

void GoalSlider::thumbMouseMove(Qt::MouseButtons buttons, double x)
{
    trap(m_config.thumbName + QStringLiteral("_MouseMove"), [&](ErrorScope& scope) {
        scope.step(10);
        if (buttons != Qt::LeftButton || locked()) return;
        // Outside this band a move does nothing: the thumb waits there for its release.
        if (m_position < 0 || m_position > kTravel + 10) return;
        scope.step(20);
        // x is measured from the thumb's current exact position, so x minus the anchor is how far
        // the pointer has moved: at 1000 with anchor 100, a pointer at x = 120 puts the thumb at
        // 1020. Nothing clamps here.
        setPosition(float(double(m_position) - m_anchor + sharedDragOffset() + x));
        read();
    });
}

void GoalSlider::thumbMouseUp(Qt::MouseButton button, double x)
{
    trap(m_config.thumbName + QStringLiteral("_MouseUp"), [&](ErrorScope& scope) {
        scope.step(10);
        if (button != Qt::LeftButton) return;
        // A release pulls a stray thumb back as a press does, but to 2965 past the right end,
        // before the window recomputes and writes the sentence for this slider's tag.
        anchorThumb(x, kRailWidth - 260);
        scope.step(20);
        if (m_hooks.recompute) m_hooks.recompute();
        if (m_hooks.results) m_hooks.results(m_config.tag);
    });
}

void GoalSlider::thumbKeyDown(int key)
{
    trap(m_config.thumbName + QStringLiteral("_KeyDown"), [&](ErrorScope& scope) {
        scope.step(10);
        // Snapping runs before the lock and band checks: a weight thumb at exactly 0 also jumps to
        // 1, a date thumb only below 0, and a Snap::None thumb is never snapped.
        if (m_config.snap == Snap::Weight && m_position <= 0)
            setPosition(1);
        else if (m_config.snap == Snap::Date && m_position < 0)
            setPosition(1);
        if (m_config.snap != Snap::None && m_position > kTravel) setPosition(kRailWidth - 256);
        scope.step(20);
        // Arrow steps are not clamped; a Snap::None thumb carried out of this band stops answering
        // keys, while the others are snapped back first.
        if (m_position < 0 || m_position > kTravel + 10 || locked()) return;
        scope.step(30);
        const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right;
        if (key == Qt::Key_Right)
            setPosition(m_position + float(m_config.step));
        else if (key == Qt::Key_Left)
            setPosition(m_position - float(m_config.step));
        if (arrow || m_config.readOnEveryKey) read();
        scope.step(40);
        // Any key that passes the guard recomputes and rewrites the result, even one that neither
        // moved the thumb nor read.
        if (m_hooks.recompute) m_hooks.recompute();
        if (m_hooks.results) m_hooks.results(m_config.tag);
    });
}

void GoalSlider::railMouseDown(Qt::MouseButton button, double x)
{
    trap(m_config.railName + QStringLiteral("_MouseDown"), [&](ErrorScope& scope) {
        scope.step(10);
        if (button != Qt::LeftButton || locked()) return;
        // A press inside the thumb's twip span leaves the thumb still and grips it where pressed.
        if (double(m_position) <= x && x < double(m_position) + kThumbWidth) {
            m_anchor = Numbers::toInt32(x - double(m_position));
        } else {
            // Put the thumb's middle under the pointer.
            m_anchor = kHalfThumb;
            // The move clamps to the rail: at x = 1000 the thumb lands at 1000 - 128 = 872. It
            // also reads, so this path reads twice.
            railMouseMove(Qt::LeftButton, x);
        }
        scope.step(20);
        read();
    });
}

void GoalSlider::railMouseMove(Qt::MouseButtons buttons, double x)
{
    trap(m_config.railName + QStringLiteral("_MouseMove"), [&](ErrorScope& scope) {
        scope.step(10);
        if (buttons != Qt::LeftButton || locked()) return;
        const double p = x - m_anchor;
        // At x = 3200 with anchor 128, p = 3072 exceeds 2970 and the thumb goes to 2969; below 0
        // it goes to 0; inside the rail the float p is kept unrounded.
        if (p < 0)
            setPosition(0);
        else if (p > kTravel)
            setPosition(kRailWidth - 256);
        else
            setPosition(float(p));
        scope.step(20);
        read();
    });
}

void GoalSlider::railMouseUp()
{
    // A rail release only recomputes; it checks no button and writes no result sentence.
    trap(m_config.railName + QStringLiteral("_MouseUp"), [&](ErrorScope& scope) {
        scope.step(10);
        if (m_hooks.recompute) m_hooks.recompute();
    });
}

void GoalSlider::mousePressEvent(QMouseEvent* event)
{
    railMouseDown(event->button(), event->position().x() * kTwipsPerPixel);
}

void GoalSlider::mouseMoveEvent(QMouseEvent* event)
{
    railMouseMove(event->buttons(), event->position().x() * kTwipsPerPixel);
}

void GoalSlider::mouseReleaseEvent(QMouseEvent*) { railMouseUp(); }

// --- thumb -----------------------------------------------------------------------------------------------

GoalThumb::GoalThumb(GoalSlider* slider) : QFrame(slider), m_slider(slider)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    // Strong focus lets Tab and clicks give the thumb focus, so arrow keys reach thumbKeyDown.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

double GoalThumb::twipsX(QMouseEvent* event) const
{
    // Measured from the thumb's exact position in twips, not from its pixel-rounded left edge.
    const double railX = (double(x()) + event->position().x()) * kTwipsPerPixel;
    return railX - double(m_slider->position());
}

// A NoFocus thumb also skips the setFocus in mousePressEvent, so clicking a locked thumb does not
// give it the keyboard.
void GoalSlider::followLock() { m_thumb->setFocusPolicy(locked() ? Qt::NoFocus : Qt::StrongFocus); }

void GoalThumb::mousePressEvent(QMouseEvent* event)
{
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    m_slider->thumbMouseDown(event->button(), twipsX(event));
}

void GoalThumb::mouseMoveEvent(QMouseEvent* event) { m_slider->thumbMouseMove(event->buttons(), twipsX(event)); }

void GoalThumb::mouseReleaseEvent(QMouseEvent* event) { m_slider->thumbMouseUp(event->button(), twipsX(event)); }

void GoalThumb::keyPressEvent(QKeyEvent* event)
{
    m_slider->thumbKeyDown(event->key());
    // Accepted, so the key does not travel on to the parent widgets.
    event->accept();
}
