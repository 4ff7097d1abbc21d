/*
 * Places controls from twips stored as widget properties, converting to pixels again whenever any
 * one of them changes. It also builds the shared frames, labels, options, gradient pictures and
 * error traps, and the InputPanel. The panel builds the gender, height, optional age and weight
 * frames in a container and wires each option and check box to a handler that runs inside an
 * ErrorTrap. Every entry box gets a check that reports BodyCalc::entryProblem. The Set... methods
 * fill the boxes from the global diet data G(). GetCurrentWeight must run before optCurrent is
 * selected, because that option's handler reads the weight it stores. accepts() runs before a
 * calculation and refuses the first enabled box with a problem.
 */
#include "calculators/CalculatorControls.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/BodyColumns.h"
#include "app/GlobalVariables.h"
#include "app/frmMessage.h"
#include "calculators/BodyCalculations.h"
#include "platform/Clock.h"
#include "platform/Numbers.h"

namespace CalcUi {

namespace {
// Converts twips to whole pixels at 15 twips per pixel, rounding halves away from zero: 120
// becomes 8, 255 becomes 17, 7 becomes 0.
int px(double twips) { return int(std::lround(twips / 15.0)); }

// A label whose text is wider or taller than its designed box grows to the text (about its middle
// when the text is centred), and is kept inside its parent; the twips stay as designed.
QRect fitted(QWidget* w, QRect box)
{
    const QSize text = w->sizeHint();
    // The box only ever grows here: text narrower than the box leaves the width as designed.
    const int grow = std::max(0, text.width() - box.width());
    const auto* label = qobject_cast<QLabel*>(w);
    const bool centred = label && (label->alignment() & Qt::AlignHCenter);
    const bool right = label && (label->alignment() & Qt::AlignRight);
    // Centred text grows both ways with the odd pixel on the right, right-aligned text grows
    // leftwards, and anything else grows rightwards. Example: a 45-pixel box holding 60-pixel
    // centred text gives grow 15, so the left edge moves 7 left and the right edge 8 right.
    box.adjust(centred ? -grow / 2 : right ? -grow : 0, 0, centred ? grow - grow / 2 : right ? 0 : grow, 0);
    // The height likewise only grows to the text's, never shrinks.
    box.setHeight(std::max(box.height(), text.height()));
    if (const QWidget* parent = w->parentWidget()) {
        // A box wider than its parent has no room to slide, so the max(0, ...) bound pins its left
        // edge at 0 rather than handing clamp an upper bound below the lower.
        box.moveLeft(std::clamp(box.left(), 0, std::max(0, parent->width() - box.width())));
        // Below a frame's caption.
        const int top = qobject_cast<const QGroupBox*>(parent) ? parent->fontMetrics().height() + 2 : 0;
        // The same pinning vertically: the lower bound is the caption's height inside a group box,
        // and a box taller than the room left sits right under the caption.
        box.moveTop(std::clamp(box.top(), top, std::max(top, parent->height() - box.height())));
    }
    return box;
}

void applyGeometry(QWidget* w)
{
    // At least one pixel, so a zero or tiny twips width never gives an empty geometry.
    int pixels = std::max(1, px(width(w)));
    // An option or check box reacts to clicks on its indicator and caption only: no wider than those.
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) pixels = std::min(pixels, w->sizeHint().width());
    // The twips come back from the properties, and a property never set reads as 0, so a control
    // moved only with setLeft has 0 for the other three.
    QRect box(px(left(w)), px(top(w)), pixels, std::max(1, px(height(w))));
    // Fitting changes the pixels only, so each later setter starts again from the designed twips,
    // not from the grown box.
    if (w->property("fitText").toBool()) box = fitted(w, box);
    w->setGeometry(box);
}

// Sets one of the placing properties and places the control again.
void setAndApply(QWidget* w, const char* property, const QVariant& value)
{
    w->setProperty(property, value);
    // Every setter places again from all four properties, so changing one keeps the other three.
    applyGeometry(w);
}
}  // namespace

void place(QWidget* w, double l, double t, double wd, double h)
{
    // All four values are stored before the single conversion, so the geometry never comes from a
    // half-updated set.
    w->setProperty("twipsLeft", l);
    w->setProperty("twipsTop", t);
    w->setProperty("twipsWidth", wd);
    w->setProperty("twipsHeight", h);
    applyGeometry(w);
}

// Only sets the flag; the growing itself happens in applyGeometry, at once and on every later
// move.
void fitToText(QWidget* w) { setAndApply(w, "fitText", true); }
void setLeft(QWidget* w, double v) { setAndApply(w, "twipsLeft", v); }
void setTop(QWidget* w, double v) { setAndApply(w, "twipsTop", v); }
void setWidth(QWidget* w, double v) { setAndApply(w, "twipsWidth", v); }
void setHeight(QWidget* w, double v) { setAndApply(w, "twipsHeight", v); }
// The getters answer the stored twips, not the pixels, so fractional places survive the round
// trip; an unplaced control answers 0.
double left(const QWidget* w) { return w->property("twipsLeft").toDouble(); }
double top(const QWidget* w) { return w->property("twipsTop").toDouble(); }
double width(const QWidget* w) { return w->property("twipsWidth").toDouble(); }
double height(const QWidget* w) { return w->property("twipsHeight").toDouble(); }

QColor textColour(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

void setBackColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    // Only the Window role changes; the text colour and the other roles stay as they were.
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    // Options and check boxes would fill with the button colour otherwise.
    w->setBackgroundRole(QPalette::Window);
    // Without auto-fill a child widget does not paint its Window colour at all.
    w->setAutoFillBackground(true);
}
QColor backColour(const QWidget* w) { return w->palette().color(QPalette::Window); }

QGroupBox* frame(const QString& name, const QString& caption, QWidget* parent)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    return f;
}

QLabel* label(const QString& name, const QString& caption, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    // Plain text, so a caption with angle brackets is shown as typed and never read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QRadioButton* option(const QString& name, const QString& caption, QWidget* parent)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

QRadioButton* option(const QString& name, const QString& caption, QWidget* parent, std::function<void()> onSelected)
{
    QRadioButton* o = option(name, caption, parent);
    // Runs on toggled(true) only. It fires when the option becomes checked, by a click or by
    // setChecked, and not when a sibling unchecks it. Checking an already checked option emits
    // nothing, so the handler does not run again.
    QObject::connect(o, &QRadioButton::toggled, o, [onSelected = std::move(onSelected)](bool on) {
        if (on) onSelected();
    });
    return o;
}

QPixmap gradient(const QColor& from, const QColor& to, bool diagonal)
{
    const int size = 64;
    QPixmap pixmap(size, size);
    QPainter painter(&pixmap);
    // A diagonal gradient runs from the top-left to the bottom-right corner, otherwise straight
    // down; picture() stretches the 64-pixel square to the control.
    QLinearGradient g(0, 0, diagonal ? size : 0, size);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    painter.fillRect(pixmap.rect(), g);
    return pixmap;
}

QLabel* picture(const QString& name, QWidget* parent, const QPixmap& pixmap)
{
    // The caption is empty because the pixmap replaces any text, and scaled contents stretch it to
    // whatever size place later gives the label.
    QLabel* l = label(name, QString(), parent);
    l->setPixmap(pixmap);
    l->setScaledContents(true);
    return l;
}

DrawnPicture* drawn(const QString& name, QWidget* parent, DrawnPicture::Shape shape, const QColor& from,
                    const QColor& to, const QColor& outline, double left, double top, double width, double height)
{
    // Created with an empty rectangle: place sets the real geometry from twips once the fill and
    // outline are set.
    auto* picture = new DrawnPicture(parent, name, QRect(), shape);
    picture->fill(
        from, to,
        shape == DrawnPicture::Shape::Ellipse ? DrawnPicture::Direction::Diagonal : DrawnPicture::Direction::Across);
    // An invalid colour, as strip passes, means no outline is drawn.
    if (outline.isValid()) picture->outline(outline);
    place(picture, left, top, width, height);
    return picture;
}

DrawnPicture* strip(const QString& name, QWidget* parent, double left, double top, double width, double height)
{
    return drawn(name, parent, DrawnPicture::Shape::Box, QColor(255, 204, 0), QColor(120, 0, 0), QColor(), left, top,
                 width, height);
}

ErrorTrap trapFor(const QString& form, Log log, const QString& separator)
{
    // Log::None traps without logging and Log::Text logs the report, while Log::AppPath breaks out
    // of the switch to the trap built below.
    switch (log) {
        case Log::None:
            return ErrorTrap(form);
        case Log::Text:
            return ErrorTrap(form, ErrorScope::Log);
        case Log::AppPath:
            break;
    }
    // The separator is captured by value, so the trap keeps it after the caller's string is gone.
    return ErrorTrap(form,
                     [separator] { return QStringLiteral("App path =  ") + ErrorReport::programFolder() + separator; });
}

void message(const QString& text) { frmMessage::Show(text + QStringLiteral(",1")); }

bool refuse(ValidatedField* box, const QString& problem)
{
    // The box takes the focus only after the message is shown, and the false answer lets callers
    // return refuse(...) directly.
    message(problem);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

// ----- the input panel -----------------------------------------------------------------------

InputPanel::InputPanel(QWidget* container, Options options, Names names, float& currentWeight, QString* lastFocused)
    : QObject(container),
      m_options(std::move(options)),
      m_trap(trapFor(m_options.form, m_options.log)),
      m_boxTrap(trapFor(m_options.form, m_options.boxLog)),
      m_names(std::move(names)),
      m_currentWeight(currentWeight),
      m_lastFocused(lastFocused)
{
    // Controls are created gender, height, age and weight in turn; Qt's default tab order follows
    // creation, which tabWeightBeforeAge can rearrange.
    freGender = frame(QStringLiteral("freGender"), QStringLiteral("Gender"), container);
    optMale = option(QStringLiteral("optMale"), QStringLiteral("Male"), freGender);
    optFemale = option(QStringLiteral("optFemale"), QStringLiteral("Female"), freGender);

    freHeight = frame(QStringLiteral("freHeight"), QStringLiteral("Height"), container);
    txtHeightWhole = box(QStringLiteral("txtHeightWhole"), freHeight);
    lblHeightWhole = label(m_names.heightWholeUnit, QString(), freHeight);
    txtHeightPart = box(QStringLiteral("txtHeightPart"), freHeight);
    lblHeightDecimal = label(m_names.heightPartUnit, QString(), freHeight);
    chkOtherHeight = new QCheckBox(QStringLiteral("Other"), freHeight);
    chkOtherHeight->setObjectName(QStringLiteral("chkOtherHeight"));
    // clicked, not toggled: only a user's click runs the handler, so code that sets the box's
    // state does not reload or unlock anything.
    connect(chkOtherHeight, &QCheckBox::clicked, this, [this] { chkOtherHeight_Click(); });

    // With Names::age false the age controls stay null, and every age method and boxes() test
    // txtAge first.
    if (m_names.age) {
        freAge = frame(QStringLiteral("freAge"), QStringLiteral("Age"), container);
        txtAge = box(QStringLiteral("txtAge"), freAge);
        Label1 = label(QStringLiteral("Label1"), QStringLiteral("Years"), freAge);
        chkOtherAge = new QCheckBox(QStringLiteral("Other"), freAge);
        chkOtherAge->setObjectName(QStringLiteral("chkOtherAge"));
        connect(chkOtherAge, &QCheckBox::clicked, this, [this] { chkOtherAge_Click(); });
    }

    freWeight = frame(QStringLiteral("freWeight"), QStringLiteral("Weight"), container);
    // These handlers run when the option becomes selected, so SetWeightFrame choosing optStarting
    // fills the weight box at once.
    optStarting = option(m_names.starting, QStringLiteral("Starting"), freWeight, [this] { optStarting_Click(); });
    optCurrent = option(m_names.current, QStringLiteral("Current"), freWeight, [this] { optCurrent_Click(); });
    optOther = option(m_names.other, QStringLiteral("Other"), freWeight, [this] { optOther_Click(); });
    txtWeight = box(QStringLiteral("txtWeight"), freWeight);
    lblWeight = label(m_names.weightUnit, QString(), freWeight);
    // The stacked layout is the default; a window may call arrange(true) or place controls again
    // afterwards.
    arrange(false);
}

void InputPanel::tabWeightBeforeAge()
{
    // Without an age frame there is nothing to reorder.
    if (!txtAge) return;
    QList<QWidget*> order{chkOtherHeight};
    // Walks the focus chain once round from chkOtherHeight, keeping only tab-reachable controls
    // inside the weight frame, in their current chain order.
    for (QWidget* w = chkOtherHeight->nextInFocusChain(); w != chkOtherHeight; w = w->nextInFocusChain())
        if (freWeight->isAncestorOf(w) && w->focusPolicy() & Qt::TabFocus) order << w;
    order << txtAge << chkOtherAge;
    // Chains each consecutive pair: Tab goes from chkOtherHeight through the weight controls to
    // txtAge and then chkOtherAge.
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

ValidatedField* InputPanel::box(const QString& name, QWidget* parent)
{
    auto* field = new ValidatedField(name, parent);
    // The field's check goes through check(), which runs in the box trap and may record the box as
    // the last focused one.
    field->fieldCheck()->setCheck([this, field] { return check(field); });
    field->setMessageShower([](const QString& text) { message(text); });
    // Leaving a box is recorded only when the window gave a place to keep the name; the trap
    // procedure is then named after the box, e.g. "txtWeight_LostFocus".
    if (m_lastFocused) {
        connect(field, &ValidatedField::leftField, this, [this, field] {
            m_boxTrap(field->objectName() + QStringLiteral("_LostFocus"), [&](ErrorScope& s) {
                s.step(10);
                *m_lastFocused = field->objectName();
            });
        });
    }
    return field;
}

QString InputPanel::check(ValidatedField* field)
{
    // problem starts empty and is set only when entryProblem returns; an empty answer means the
    // text passes.
    QString problem;
    m_boxTrap(field->objectName() + QStringLiteral("_Validate"), [&](ErrorScope& s) {
        s.step(10);
        // With lastFocusOnCheck the check records the box as well, not only leaving it.
        if (m_lastFocused && m_options.lastFocusOnCheck) *m_lastFocused = field->objectName();
        s.step(20);
        problem = BodyCalc::entryProblem(field->text());
    });
    return problem;
}

bool InputPanel::accepts(const QList<ValidatedField*>& more)
{
    const QList<ValidatedField*> all = boxes() + more;
    for (ValidatedField* field : all)
        if (QApplication::focusWidget() == field && !field->recheck()) return false;
    for (ValidatedField* field : all) {
        // A box the calculation leaves out is not its to refuse.
        if (!field->isEnabled()) continue;
        // Every remaining box is checked directly, in boxes() order and then more, so a box never
        // entered is refused too; the first problem found is the one shown.
        const QString problem = BodyCalc::entryProblem(field->text());
        if (!problem.isEmpty()) return refuse(field, problem);
    }
    return true;
}

QList<ValidatedField*> InputPanel::boxes() const
{
    // This order decides which refusal accepts shows first and which box Picture1_Click finds
    // first.
    QList<ValidatedField*> list = {txtHeightWhole, txtHeightPart};
    if (txtAge) list << txtAge;
    list << txtWeight;
    return list;
}

void InputPanel::arrange(bool weightInRow)
{
    const double fw = 2235, fh = 945;
    Q_UNUSED(fh);
    // Options and check boxes stand far enough from each other, from the boxes and from the frames'
    // captions and lines for the focus mark round one to keep a pixel clear of the rest.
    place(optMale, 120, 225, 1665, 255);
    place(optFemale, 120, 510, 1635, 255);
    place(txtHeightWhole, 120, 240, 435, 315);
    place(lblHeightWhole, 600, 270, 360, 255);
    place(txtHeightPart, 990, 240, 435, 315);
    place(lblHeightDecimal, 1530, 270, 360, 255);
    // In a row, the weight options and box share one line, and chkOtherHeight moves beside the
    // height boxes so the height frame also needs one line. Stacked, the check box sits under the
    // height boxes instead.
    if (weightInRow) {
        place(chkOtherHeight, 2040, 240, 915, 255);
        place(optStarting, 120, 270, 1000, 255);
        place(optCurrent, 1140, 270, 1000, 255);
        place(optOther, 2160, 270, 900, 255);
        place(txtWeight, 3120, 210, 645, 315);
        place(lblWeight, 3810, 240, 480, 255);
    } else {
        place(chkOtherHeight, 120, 630, 915, 255);
        place(optStarting, 120, 270, 1080, 255);
        place(optCurrent, 120, 555, 1080, 255);
        place(optOther, 120, 840, 1080, 255);
        place(txtWeight, 1230, 180, 645, 315);
        place(lblWeight, 1890, 240, 360, 255);
    }
    // The age controls are placed only when the panel was built with them.
    if (txtAge) {
        place(txtAge, 90, 240, 675, 315);
        place(Label1, 790, 270, 480, 255);
        place(chkOtherAge, 1290, 270, 855, 285);
    }
    Q_UNUSED(fw);
}

void InputPanel::SetUnitsLabel()
{
    m_trap(QStringLiteral("SetUnitsLabel"), [&](ErrorScope& s) {
        s.step(10);
        // Any system isMetric rejects gets the imperial labels.
        if (BodyCalc::isMetric(G().gMeasurementSys)) {
            s.step(20);
            lblWeight->setText(QStringLiteral("kg."));
            lblHeightWhole->setText(QStringLiteral("m"));
            lblHeightDecimal->setText(QStringLiteral("cm"));
        } else {
            s.step(60);
            lblWeight->setText(QStringLiteral("lbs."));
            lblHeightWhole->setText(QStringLiteral("ft"));
            lblHeightDecimal->setText(QStringLiteral("in"));
        }
    });
}

void InputPanel::SetGenderFrame()
{
    m_trap(QStringLiteral("SetGenderFrame"), [&](ErrorScope& s) {
        s.step(10);
        // Only exactly "M" selects male; any other value, an empty one included, selects female.
        if (G().gGender == QLatin1String("M")) {
            s.step(20);
            optMale->setChecked(true);
        } else {
            s.step(40);
            optFemale->setChecked(true);
        }
    });
}

void InputPanel::SetHeightFrame()
{
    m_trap(QStringLiteral("SetHeightFrame"), [&](ErrorScope& s) {
        s.step(10);
        const bool metric = BodyCalc::isMetric(G().gMeasurementSys);
        s.step(20);
        // splitHeight turns the stored height into the whole and part shown in the two boxes for
        // the current system; both are then locked until "Other" is ticked.
        const BodyCalc::HeightBoxes boxes = BodyCalc::splitHeight(G().gHeight, metric);
        txtHeightWhole->setText(QString::number(boxes.whole));
        s.step(30);
        txtHeightPart->setText(QString::number(boxes.part));
        s.step(80);
        txtHeightWhole->setReadOnly(true);
        s.step(90);
        txtHeightPart->setReadOnly(true);
    });
}

void InputPanel::SetAgeFrame()
{
    if (!txtAge) return;
    m_trap(QStringLiteral("SetAgeFrame"), [&](ErrorScope& s) {
        s.step(10);
        // The age is worked out from the birth date against today on every call, then locked.
        txtAge->setText(BodyCalc::ageText(G().gBirthdate, Clock::today()));
        s.step(20);
        txtAge->setReadOnly(true);
    });
}

void InputPanel::GetCurrentWeight(const std::function<float()>& fallback)
{
    m_trap(QStringLiteral("GetCurrentWeight"), [&](ErrorScope& s) {
        s.step(20);
        // The latest stored Weight value of the current diet.
        const auto latest = BodyColumns::find(G().gDietCode, QStringLiteral("Weight"), BodyColumns::Which::Latest);
        s.step(70);
        if (latest) {
            s.step(80);
            m_currentWeight = Numbers::toSingleChecked(latest->value);
        } else {
            s.step(100);
            // With no stored weight the fallback answers, or 0 when none is given; a current
            // weight of 0 makes optCurrent give way to Other.
            m_currentWeight = fallback ? fallback() : 0.0f;
        }
    });
}

void InputPanel::SetWeightFrame()
{
    m_trap(QStringLiteral("SetWeightFrame"), [&](ErrorScope& s) {
        s.step(10);
        // Checking the option emits toggled, which runs optStarting_Click and fills the weight
        // box.
        optStarting->setChecked(true);
    });
}

void InputPanel::chkOtherHeight_Click()
{
    m_trap(QStringLiteral("chkOtherHeight_Click"), [&](ErrorScope& s) {
        s.step(10);
        // Ticking unlocks both height boxes; unticking reloads the stored height and locks them
        // again, replacing anything typed.
        if (chkOtherHeight->isChecked()) {
            s.step(20);
            txtHeightWhole->setReadOnly(false);
            s.step(30);
            txtHeightPart->setReadOnly(false);
        } else {
            s.step(50);
            SetHeightFrame();
        }
    });
}

void InputPanel::chkOtherAge_Click()
{
    m_trap(QStringLiteral("chkOtherAge_Click"), [&](ErrorScope& s) {
        s.step(10);
        // Same as the height: unticking reloads the computed age and discards a typed one.
        if (chkOtherAge->isChecked()) {
            s.step(20);
            txtAge->setReadOnly(false);
        } else {
            s.step(40);
            SetAgeFrame();
        }
    });
}

void InputPanel::optStarting_Click()
{
    m_trap(m_names.starting + QStringLiteral("_Click"), [&](ErrorScope& s) {
        s.step(10);
        // Shows the stored starting weight, whatever its value, and locks the box.
        txtWeight->setText(Numbers::singleText(G().gStartingWeight));
        s.step(20);
        txtWeight->setReadOnly(true);
    });
}

void InputPanel::optCurrent_Click()
{
    m_trap(m_names.current + QStringLiteral("_Click"), [&](ErrorScope& s) {
        s.step(10);
        // A current weight of exactly 0 counts as none: after the message the option gives way to
        // Other, whose handler unlocks the box.
        if (m_currentWeight != 0) {
            s.step(20);
            txtWeight->setText(Numbers::singleText(m_currentWeight));
            s.step(30);
            txtWeight->setReadOnly(true);
        } else {
            s.step(50);
            message(QStringLiteral(" There is no current weight in the system please use other."));
            s.step(70);
            optOther->setChecked(true);
        }
    });
}

void InputPanel::optOther_Click()
{
    m_trap(m_names.other + QStringLiteral("_Click"), [&](ErrorScope& s) {
        s.step(10);
        // Unlocks the box but keeps whatever text it holds.
        txtWeight->setReadOnly(false);
    });
}

void InputPanel::Picture1_Click()
{
    m_boxTrap(QStringLiteral("Picture1_Click"), [&](ErrorScope& s) {
        s.step(10);
        // A window that keeps no record of the last box gets no recheck from a background click.
        if (!m_lastFocused) return;
        // A click on the background leaves the box that holds the focus.
        for (ValidatedField* field : boxes())
            if (QApplication::focusWidget() == field) *m_lastFocused = field->objectName();
        s.step(20);
        // Only the first box whose name matches the record is rechecked; a record naming no panel
        // box does nothing.
        for (ValidatedField* field : boxes()) {
            if (*m_lastFocused == field->objectName()) {
                s.step(30);
                field->recheck();
                return;
            }
        }
    });
}

}  // namespace CalcUi
