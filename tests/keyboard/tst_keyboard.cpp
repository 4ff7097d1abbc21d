// The keyboard reaches what the mouse does, in every window the menu opens:
// - Tab and Shift+Tab each reach every enabled control a click acts on, and each shows the focus mark,
//   drawn where a person sees it (not hidden under another control, not cut off);
// - Escape closes every dialog and every graph window;
// - Down in a name box over a list takes the focus into the list;
// - a group of options is entered at its checked option, and an arrow moves focus and check together;
// - every Tab stop is a control some key acts on;
// - New puts the focus in a box to type the new record into;
// - an Alt+letter that no enabled control takes never changes a box's text.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QTextEdit>
#include <QtTest>

#include "MenuWindows.h"
#include "TestPictures.h"
#include "TestSupport.h"
#include "app/frmMessage.h"
#include "diets/frmDiet.h"
#include "exercises/frmCalcMET.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/FocusMark.h"
#include "platform/KeyActions.h"
#include "platform/ModalSeam.h"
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

// A control a click acts on: pressed, typed into, chosen from, moved; or a mark drawn as a label that
// shows the pointing hand (a picture's remove mark, an information mark).
bool clickable(QWidget* w)
{
    if (qobject_cast<QLabel*>(w))
        return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QAbstractSlider*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
           // the planner's thumbs, but the thumb of the value being computed, which does not move
           (qobject_cast<GoalThumb*>(w) && w->focusPolicy() != Qt::NoFocus);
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

// The letters the window's enabled controls take as access keys,
QSet<QChar> accessKeysTaken(QWidget* window)
{
    QSet<QChar> taken;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() != window || !button->isVisible() || !button->isEnabled()) continue;
        const QString text = button->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        if (at >= 0 && at + 1 < text.size()) taken << text.at(at + 1).toUpper();
    }
    // and the Alt+letter keys of its own shortcuts
    for (QShortcut* shortcut : window->findChildren<QShortcut*>()) {
        const QKeyCombination key = shortcut->key()[0];
        if (shortcut->isEnabled() && key.keyboardModifiers() == Qt::AltModifier && key.key() < 0x10000)
            taken << QChar(char16_t(key.key())).toUpper();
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

QRect inWindow(QWidget* w, QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The boxes that stand over a list: the list right under the box, sharing most of its width, with
// no other control between them.
QList<QPair<QLineEdit*, QAbstractItemView*>> nameBoxesOverLists(QWidget* window)
{
    const QList<QWidget*> controls = controlsToReach(window);
    QList<QPair<QLineEdit*, QAbstractItemView*>> out;
    for (QWidget* w : controls) {
        auto* box = qobject_cast<QLineEdit*>(w);
        if (!box) continue;
        const QRect b = inWindow(box, window);
        QAbstractItemView* under = nullptr;
        int gap = 0;
        for (QWidget* other : controls) {
            auto* view = qobject_cast<QAbstractItemView*>(other);
            if (!view) continue;
            const QRect v = inWindow(view, window);
            const int shared = std::min(b.right(), v.right()) - std::max(b.left(), v.left());
            if (v.top() < b.bottom() || shared * 2 < b.width() || v.top() - b.bottom() > 2 * b.height()) continue;
            if (!under || v.top() - b.bottom() < gap) {
                under = view;
                gap = v.top() - b.bottom();
            }
        }
        if (!under) continue;
        const QRect between(b.left(), b.bottom() + 1, b.width(), gap);
        const bool clear = std::none_of(controls.cbegin(), controls.cend(), [&](QWidget* other) {
            return other != box && other != under && inWindow(other, window).intersects(between);
        });
        if (clear) out << qMakePair(box, under);
    }
    return out;
}

// The groups of options of the window a person chooses among: the exclusive button groups and the
// auto-exclusive options side by side in one parent, with at least two shown and enabled.
QList<QList<QRadioButton*>> optionGroups(QWidget* window)
{
    QList<QList<QRadioButton*>> groups;
    QSet<QRadioButton*> seen;
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
        if (seen.contains(option) || option->window() != window) continue;
        QList<QRadioButton*> group;
        QList<QObject*> members;
        if (option->group()) {
            if (!option->group()->exclusive()) continue;
            for (QAbstractButton* b : option->group()->buttons()) members << b;
        } else if (option->autoExclusive()) {
            for (QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                if (other->autoExclusive() && !other->group()) members << other;
        }
        for (QObject* member : members) {
            auto* o = qobject_cast<QRadioButton*>(member);
            if (!o) continue;
            seen << o;
            if (o->isVisible() && o->isEnabled()) group << o;
        }
        if (group.size() > 1) groups << group;
    }
    return groups;
}

QRadioButton* checkedOption(const QList<QRadioButton*>& group)
{
    for (QRadioButton* option : group)
        if (option->isChecked()) return option;
    return nullptr;
}

// A box a person types into.
bool typedInto(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(w)) return !e->isReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return !e->isReadOnly();
    if (auto* e = qobject_cast<QComboBox*>(w)) return e->isEditable();
    return qobject_cast<QAbstractSpinBox*>(w) != nullptr;
}

// Whether any key acts on a Tab stop: a control of its kind acts on keys, or keys were fitted to it
// (KeyActions), or it is a label, whose focus shows what the pointer's hover shows. The planner's
// thumb acts when an arrow moves it.
bool keysActOn(QWidget* w)
{
    if (auto* thumb = qobject_cast<GoalThumb*>(w)) {
        const QPoint before = thumb->pos();
        QTest::keyClick(thumb, Qt::Key_Right);
        const QPoint right = thumb->pos();
        QTest::keyClick(thumb, Qt::Key_Left);
        return right != before || thumb->pos() != right;
    }
    if (clickable(w) || qobject_cast<QLabel*>(w)) return true;
    return w->findChild<QObject*>(QLatin1String(KeyActions::kFilterName), Qt::FindDirectChildrenOnly) != nullptr;
}

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT
    Fixture fixture;

private slots:
    void init()
    {
        MenuWindows::fillJournals(fixture, 2);
        // Every group and body record has a picture, so that its remove mark shows.
        const QByteArray picture = TestPictures::png(Qt::darkGreen);
        for (const char* sql : {"UPDATE FD_GROUP SET Fd_Picture = ?", "UPDATE EX_GROUP SET Ex_Picture = ?",
                                "UPDATE BODY_MEASUREMENTS SET BodyPicture = ?"})
            Db::run(QString::fromLatin1(sql), {picture});
    }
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
            // Each way round on its own: what one way reaches (a control shown only as the walk
            // passes, say) the other reaches too.
            QList<QWidget*> controls = controlsToReach(w);
            const QSet<QWidget*> forward = walk(w, true, unmarked);
            const QSet<QWidget*> backward = walk(w, false, unmarked);
            for (const QSet<QWidget*>* met : {&forward, &backward})
                for (QWidget* control : *met)
                    if (!controls.contains(control)) controls << control;
            for (QWidget* control : controls) {
                if (!reachedWithItsGroup(control, forward)) unreached << QStringLiteral("Tab: ") + describe(control);
                if (!reachedWithItsGroup(control, backward))
                    unreached << QStringLiteral("Shift+Tab: ") + describe(control);
            }
        });
        unreached.sort();
        QVERIFY2(looked, "the window was not shown");
        QVERIFY2(unmarked.isEmpty(), qPrintable(QStringLiteral("no focus mark on: ") + unmarked.join(", ")));
        QVERIFY2(unreached.isEmpty(), qPrintable(QStringLiteral("never reached by ") + unreached.join(", ")));
    }

    // Escape closes every dialog, and every graph window, as a dialog closes.
    void escapeClosesTheWindow_data() { MenuWindows::addRows(); }
    void escapeClosesTheWindow()
    {
        QFETCH(int, index);
        const MenuWindows::Window& window = MenuWindows::windows()[index];
        // The eight graph windows of the menu, each shown for the current diet's journals.
        static const QStringList graphs = {
            "frmFoodsGraph1",   "frmFoodsGraph2",    "frmFoodsGraphsA",    "frmRDA2",
            "frmExerciseGraph", "frmExerciseGraph2", "frmWeightLossGraph", "frmDiaryGraph"};
        QString stays;
        bool judged = false;
        const bool looked = MenuWindows::visit(window, [&](QWidget* w) {
            if (!qobject_cast<QDialog*>(w) && !graphs.contains(QString::fromLatin1(w->metaObject()->className())))
                return;
            judged = true;
            activate(w);
            QPointer<QWidget> shown(w);
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == w ? focus : w, Qt::Key_Escape);
            if (shown && shown->isVisible()) stays = describe(w);
        });
        QVERIFY2(looked, "the window was not shown");
        if (!judged) QSKIP("Escape closes the dialogs and the graph windows; this window is neither");
        QVERIFY2(stays.isEmpty(), qPrintable(QStringLiteral("Escape does not close ") + stays));
    }

    // Down in a name box over a list (a box whose typing narrows the list under it) takes the focus
    // into the list, as in the choosers.
    void downLeadsFromANameBoxIntoItsList_data() { MenuWindows::addRows(); }
    void downLeadsFromANameBoxIntoItsList()
    {
        QFETCH(int, index);
        const MenuWindows::Window& window = MenuWindows::windows()[index];
        QStringList missed;
        const bool looked = MenuWindows::visit(window, [&](QWidget* w) {
            activate(w);
            for (const auto& [box, list] : nameBoxesOverLists(w)) {
                box->setFocus(Qt::TabFocusReason);
                QTest::keyClick(box, Qt::Key_Down);
                if (QApplication::focusWidget() == list) continue;
                // A name box is one whose typing narrows the list: a letter typed and taken back.
                QSignalSpy reset(list->model(), &QAbstractItemModel::modelReset);
                QSignalSpy removed(list->model(), &QAbstractItemModel::rowsRemoved);
                QSignalSpy laidOut(list->model(), &QAbstractItemModel::layoutChanged);
                box->setFocus(Qt::TabFocusReason);
                QTest::keyClick(box, Qt::Key_End);
                QTest::keyClick(box, Qt::Key_Q);
                QTest::keyClick(box, Qt::Key_Backspace);
                if (!reset.isEmpty() || !removed.isEmpty() || !laidOut.isEmpty())
                    missed << describe(box) + QStringLiteral(" > ") + describe(list);
            }
        });
        QVERIFY2(looked, "the window was not shown");
        QVERIFY2(missed.isEmpty(),
                 qPrintable(QStringLiteral("Down does not lead into the list: ") + missed.join(", ")));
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

    // In every group of options the checked option is the one Tab stop, a window that opens on a
    // group opens on its checked option, and an arrow from it moves the focus and the check together.
    void optionsAreEnteredAtTheCheckedOne_data() { MenuWindows::addRows(); }
    void optionsAreEnteredAtTheCheckedOne()
    {
        QFETCH(int, index);
        const MenuWindows::Window& window = MenuWindows::windows()[index];
        QStringList faults;
        const bool looked = MenuWindows::visit(window, [&](QWidget* w) {
            activate(w);
            if (auto* first = qobject_cast<QRadioButton*>(QApplication::focusWidget()); first && !first->isChecked())
                for (const QList<QRadioButton*>& group : optionGroups(w))
                    if (group.contains(first) && checkedOption(group))
                        faults << QStringLiteral("opens on unchecked ") + describe(first);
            QStringList unmarked;
            QSet<QWidget*> met = walk(w, true, unmarked);
            met.unite(walk(w, false, unmarked));
            const QList<QList<QRadioButton*>> groups = optionGroups(w);
            for (const QList<QRadioButton*>& group : groups) {
                QRadioButton* checked = checkedOption(group);
                if (!checked) continue;
                if (!met.contains(checked)) faults << QStringLiteral("Tab never reaches checked ") + describe(checked);
                for (QRadioButton* option : group)
                    if (option != checked && met.contains(option))
                        faults << QStringLiteral("Tab stops on unchecked ") + describe(option);
            }
            // An arrow from the checked option: where the focus goes, the check goes.
            QPointer<QWidget> shown(w);
            for (const QList<QRadioButton*>& group : groups) {
                QRadioButton* checked = checkedOption(group);
                if (!checked || !shown || !shown->isVisible() || !checked->isVisible()) continue;
                checked->setFocus(Qt::TabFocusReason);
                for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left}) {
                    QTest::keyClick(checked, arrow);
                    auto* now = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                    if (!shown || !shown->isVisible() || now == checked) continue;
                    if (now && group.contains(now) && !now->isChecked())
                        faults << QStringLiteral("%1 moves to %2 unchecked").arg(describe(checked), describe(now));
                    break;
                }
            }
        });
        QVERIFY2(looked, "the window was not shown");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(", ")));
    }

    // Every Tab stop is a control some key acts on: a chart that only shows is passed by.
    void everyTabStopTakesKeys_data() { MenuWindows::addRows(); }
    void everyTabStopTakesKeys()
    {
        QFETCH(int, index);
        const MenuWindows::Window& window = MenuWindows::windows()[index];
        QStringList idle;
        const bool looked = MenuWindows::visit(window, [&](QWidget* w) {
            activate(w);
            QStringList unmarked;
            QSet<QWidget*> met = walk(w, true, unmarked);
            met.unite(walk(w, false, unmarked));
            // A frame marked for the part that has the focus is judged by that part.
            for (QWidget* stop : met)
                if (stop->window() == w && !stop->focusProxy() && !partOfControl(stop, w) && !keysActOn(stop))
                    idle << describe(stop);
        });
        QVERIFY2(looked, "the window was not shown");
        idle.sort();
        QVERIFY2(idle.isEmpty(), qPrintable(QStringLiteral("no key acts on: ") + idle.join(", ")));
    }

    // New, pressed by key in a record editor, leaves the focus in a box to type the new record into
    // (or in the dialog New opens).
    void newPutsTheFocusInABox_data() { MenuWindows::addRows(); }
    void newPutsTheFocusInABox()
    {
        QFETCH(int, index);
        const MenuWindows::Window& window = MenuWindows::windows()[index];
        QString fault;
        const bool looked = MenuWindows::visit(window, [&](QWidget* w) {
            activate(w);
            QAbstractButton* newButton = nullptr;
            for (const char* name : {"cmdNew", "cmdNewFood"})
                if (auto* b = w->findChild<QAbstractButton*>(QLatin1String(name));
                    b && b->isVisible() && b->isEnabled())
                    newButton = b;
            if (!newButton) return;
            QString inDialog;
            answerNext([&](QDialog* dialog) {
                activate(dialog);
                // A message New shows about the new record is answered; the window is looked at after.
                if (dialog->objectName() == QLatin1String("frmMessage")) {
                    inDialog = QStringLiteral("message");
                    click(dialog, QStringLiteral("cmdOK"));
                    return;
                }
                QWidget* focus = QApplication::focusWidget();
                inDialog = focus && typedInto(focus) ? QStringLiteral("box") : describe(focus ? focus : dialog);
                dialog->reject();
            });
            const int waiting = Modal::pendingHandlers();
            newButton->setFocus(Qt::TabFocusReason);
            QTest::keyClick(newButton, Qt::Key_Space);
            if (Modal::pendingHandlers() == waiting || inDialog == QLatin1String("message")) {
                Modal::clearHandlers();
                // The window's focus (a message answered leaves the window to become active again).
                QWidget* focus = w->focusWidget();
                if (!focus)
                    fault = QStringLiteral("no focus after New");
                else if (!typedInto(focus))
                    fault = QStringLiteral("after New the focus is on ") + describe(focus);
            } else if (inDialog != QLatin1String("box")) {
                fault = QStringLiteral("the dialog New opens has the focus on ") + inDialog;
            }
        });
        QVERIFY2(looked, "the window was not shown");
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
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
        // Plain letters and AltGr still type. AltGr comes as Ctrl+Alt on some systems; on Linux (xkb)
        // the AltGr key goes first and its character follows under the group switch, with Alt too
        // where the layout reports it: AltGr+A types "ą" on a Polish layout, a letter like any other.
        QTest::keyClick(name, Qt::Key_X);
        QKeyEvent ctrlAlt(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
        QApplication::sendEvent(name, &ctrlAlt);
        const auto send = [name](QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
            QKeyEvent event(type, key, mods, text);
            QApplication::sendEvent(name, &event);
        };
        for (const Qt::KeyboardModifiers level3 :
             {Qt::KeyboardModifiers(Qt::GroupSwitchModifier), Qt::AltModifier | Qt::GroupSwitchModifier}) {
            send(QEvent::KeyPress, Qt::Key_AltGr, level3 & ~Qt::GroupSwitchModifier);
            // Qt names a letter's key by its capital: "Ą".
            send(QEvent::ShortcutOverride, 0x104, level3, QStringLiteral("ą"));
            send(QEvent::KeyPress, 0x104, level3, QStringLiteral("ą"));
            send(QEvent::KeyRelease, 0x104, level3, QStringLiteral("ą"));
            send(QEvent::KeyRelease, Qt::Key_AltGr, level3);
        }
        QCOMPARE(name->text(), QStringLiteral("x@ąą"));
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
