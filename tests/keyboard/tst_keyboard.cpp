// The keyboard reaches what the mouse does, in every window the menu opens:
// - Tab and Shift+Tab reach every enabled control a click acts on, and each shows the focus mark,
//   drawn where a person sees it (not hidden under another control, not cut off);
// - an Alt+letter that no enabled control takes never changes a box's text.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

#include "MenuWindows.h"
#include "TestSupport.h"
#include "app/frmMessage.h"
#include "diets/frmDiet.h"
#include "exercises/frmCalcMET.h"
#include "platform/Clock.h"
#include "platform/FocusMark.h"
#include "platform/ValidatedField.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"
#include "weightplan/GoalSlider.h"

using namespace TestSupport;

namespace {

// The part of the control's ring a person sees in the window, in window coordinates.
QRect visibleRect(QWidget* control, QWidget* window)
{
    QRect r = FocusMark::ringArea(control);
    for (QWidget* w = control; w && w != window; w = w->parentWidget()) {
        r.translate(w->pos());
        if (QWidget* parent = w->parentWidget()) r = r.intersected(parent->rect());
    }
    return r;
}

// Whether the dark band of the mark shows along the control's whole visible edge.
QString markMissing(QWidget* control, QWidget* window)
{
    const QRect whole = FocusMark::ringArea(control).translated(control->mapTo(window, QPoint(0, 0)));
    const QRect shown = visibleRect(control, window);
    if (shown.width() < 2 * FocusMark::kOuterWidth || shown.height() < 2 * FocusMark::kOuterWidth)
        return QStringLiteral("not in sight");
    const QImage picture = window->grab(shown).toImage();
    int band = 0;
    int marked = 0;
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        for (int x = shown.left(); x <= shown.right(); ++x) {
            const int edge = std::min({x - whole.left(), whole.right() - x, y - whole.top(), whole.bottom() - y});
            if (edge >= FocusMark::kOuterWidth) continue;
            ++band;
            if (picture.pixelColor(x - shown.left(), y - shown.top()) == FocusMark::outerColour()) ++marked;
        }
    }
    // Where the edge is clipped by a scrolled frame there is no band to see.
    if (band == 0) return {};
    if (marked * 10 < band * 9) return QStringLiteral("%1 of %2 edge pixels marked").arg(marked).arg(band);
    return {};
}

// A control a click acts on: pressed, typed into, chosen from, moved.
bool clickable(QWidget* w)
{
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QAbstractSlider*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           qobject_cast<GoalThumb*>(w);
}

// The parts of a compound control (a spin box's editor, a grid's scroll bars, a list's header)
// are reached through their control.
bool partOfControl(QWidget* w, QWidget* window)
{
    for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<QAbstractSpinBox*>(up) || qobject_cast<QComboBox*>(up) ||
            qobject_cast<QAbstractScrollArea*>(up))
            return true;
    return false;
}

QList<QWidget*> controlsToReach(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || !clickable(w)) continue;
        if (partOfControl(w, window)) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isReadOnly()) continue;
        out << w;
    }
    return out;
}

// Tab reaches one option of a group, the chosen one; the arrow keys move among them.
bool reachedWithItsGroup(QWidget* w, const QSet<QWidget*>& met)
{
    auto* option = qobject_cast<QRadioButton*>(w);
    if (!option) return met.contains(w);
    QList<QAbstractButton*> group;
    if (option->group())
        group = option->group()->buttons();
    else if (option->autoExclusive())
        for (auto* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (other->autoExclusive()) group << other;
    return std::any_of(group.cbegin(), group.cend(), [&](QAbstractButton* b) { return met.contains(b); }) ||
           met.contains(w);
}

QString describe(QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A box whose Tab is a character of its text is left by Ctrl+Tab.
bool takesTab(QWidget* w)
{
    if (auto* edit = qobject_cast<QTextEdit*>(w)) return !edit->tabChangesFocus() && !edit->isReadOnly();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) return !edit->tabChangesFocus() && !edit->isReadOnly();
    return false;
}

// Walks the window by Tab (or Shift+Tab) once round, checking the mark at every stop; answers the
// controls met. The walk ends where it began, or after as many steps as the window has controls.
QSet<QWidget*> walk(QWidget* window, bool forward, QStringList& unmarked)
{
    QSet<QWidget*> met;
    const int steps = int(window->findChildren<QWidget*>().size());
    QWidget* start = QApplication::focusWidget();
    bool left = false;  // a date box steps through its parts before Tab leaves it
    for (int i = 0; i < steps; ++i) {
        QWidget* focus = QApplication::focusWidget();
        left = left || focus != start;
        if (left && focus == start) break;
        if (QWidget* control = FocusMark::markedControl(); control && control->window() == window) {
            met << control;
            if (focus) met << focus;
            const QString missing = markMissing(control, window);
            const QString line = describe(control) + QStringLiteral(": ") + missing;
            if (!missing.isEmpty() && !unmarked.contains(line)) unmarked << line;
        }
        QWidget* target = focus ? focus : window;
        const Qt::KeyboardModifiers mods =
            (forward ? Qt::NoModifier : Qt::ShiftModifier) | (takesTab(target) ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClick(target, forward ? Qt::Key_Tab : Qt::Key_Backtab, mods);
    }
    return met;
}

// The letters the window's enabled controls take as access keys.
QSet<QChar> accessKeysTaken(QWidget* window)
{
    QSet<QChar> taken;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window || !button->isVisible() || !button->isEnabled()) continue;
        const QString text = button->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size()) taken << text.at(at + 1).toUpper();
    }
    return taken;
}

QString boxText(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<QAbstractSpinBox*>(w)) return e->text();
    if (auto* e = qobject_cast<QTextEdit*>(w)) return e->toPlainText();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    if (auto* e = qobject_cast<QComboBox*>(w)) return e->currentText();
    return {};
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init() { MenuWindows::fillJournals(fixture, 2); }
    void cleanup()
    {
        Clock::reset();
        fixture.cleanup();
    }

    void tabReachesEveryControlAndMarksIt_data() { MenuWindows::addRows(); }
    void tabReachesEveryControlAndMarksIt()
    {
        QFETCH(int, index);
        const MenuWindows::Window& window = MenuWindows::windows()[index];
        QStringList unreached;
        QStringList unmarked;
        const bool looked = MenuWindows::visit(window, [&](QWidget* w) {
            activate(w);
            const QList<QWidget*> controls = controlsToReach(w);
            QSet<QWidget*> met = walk(w, true, unmarked);
            met.unite(walk(w, false, unmarked));
            for (QWidget* control : controls)
                if (!reachedWithItsGroup(control, met)) unreached << describe(control);
        });
        QVERIFY2(looked, "the window was not shown");
        QVERIFY2(unmarked.isEmpty(), qPrintable(QStringLiteral("no focus mark on: ") + unmarked.join(", ")));
        QVERIFY2(unreached.isEmpty(), qPrintable(QStringLiteral("Tab never reaches: ") + unreached.join(", ")));
    }

    // No Alt+letter that no enabled control takes changes the text of any box of the window.
    void altLetterNeverTypes_data() { MenuWindows::addRows(); }
    void altLetterNeverTypes()
    {
        QFETCH(int, index);
        const MenuWindows::Window& window = MenuWindows::windows()[index];
        QStringList changed;
        const bool looked = MenuWindows::visit(window, [&](QWidget* w) {
            activate(w);
            const QSet<QChar> taken = accessKeysTaken(w);
            for (QWidget* box : controlsToReach(w)) {
                if (!qobject_cast<QLineEdit*>(box) && !qobject_cast<QAbstractSpinBox*>(box) &&
                    !qobject_cast<QTextEdit*>(box) && !qobject_cast<QPlainTextEdit*>(box) &&
                    !(qobject_cast<QComboBox*>(box) && qobject_cast<QComboBox*>(box)->isEditable()))
                    continue;
                box->setFocus(Qt::TabFocusReason);
                for (char c = 'A'; c <= 'Z'; ++c) {
                    if (taken.contains(QLatin1Char(c))) continue;
                    const QString before = boxText(box);
                    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : box;
                    QTest::keyClick(focus, Qt::Key(Qt::Key_A + (c - 'A')), Qt::AltModifier);
                    if (boxText(box) != before)
                        changed << QStringLiteral("%1 by Alt+%2").arg(describe(box)).arg(QLatin1Char(c));
                    box->setFocus(Qt::TabFocusReason);
                }
            }
        });
        QVERIFY2(looked, "the window was not shown");
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(", ")));
    }

    // Edit Diets: after New, the access keys of the disabled Delete and Find type nothing into the name.
    void disabledButtonsKeysTypeNothingInDiets()
    {
        auto* w = WindowRegistry::show<frmDiet>();
        activate(w);
        QTest::keyClick(w, Qt::Key_N, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        auto* name = find<QLineEdit>(w, QStringLiteral("txtDiet_Name"));
        name->setFocus(Qt::TabFocusReason);
        name->setText(QStringLiteral("Summer"));
        name->selectAll();
        QVERIFY(!find<QAbstractButton>(w, QStringLiteral("cmdDelete"))->isEnabled());
        QVERIFY(!find<QAbstractButton>(w, QStringLiteral("cmdFind"))->isEnabled());
        QTest::keyClick(name, Qt::Key_D, Qt::AltModifier);
        QTest::keyClick(name, Qt::Key_F, Qt::AltModifier);
        QCOMPARE(name->text(), QStringLiteral("Summer"));
        // Plain letters and AltGr (Ctrl+Alt on some systems) still type.
        QTest::keyClick(name, Qt::Key_X);
        QKeyEvent altGr(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
        QApplication::sendEvent(name, &altGr);
        QCOMPARE(name->text(), QStringLiteral("x@"));
    }

    // The calorie-coefficient calculator opened with Set disabled: Alt+S leaves the hours as they are.
    void disabledSetKeyTypesNothingInCalculator()
    {
        QString hours;
        answerNext([&](QDialog* dialog) {
            auto* calc = qobject_cast<frmCalcMET*>(dialog);
            QVERIFY(calc);
            activate(calc);
            QVERIFY(!calc->cmdApply->isEnabled());
            calc->txtHours->setFocus(Qt::TabFocusReason);
            QTest::keyClick(calc->txtHours, Qt::Key_S, Qt::AltModifier);
            hours = calc->txtHours->text();
            calc->close();
        });
        QVERIFY(!frmCalcMET::Open(false));
        QCOMPARE(hours, QStringLiteral("0.5"));
    }

    // The message dialog opens with the focus on OK, and the mark shows it.
    void messageDialogShowsItsFocus()
    {
        QString text;
        answerNext([&](QDialog* dialog) {
            activate(dialog);
            QWidget* control = FocusMark::markedControl();
            QVERIFY(control);
            QCOMPARE(control->objectName(), QStringLiteral("cmdOK"));
            QCOMPARE(markMissing(control, dialog), QString());
            dialog->close();
        });
        frmMessage::Show(QStringLiteral("Delete this diet?,2"));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
