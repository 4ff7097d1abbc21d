#include "platform/DesktopBehaviour.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>

#include "platform/BoxMenu.h"
#include "platform/Clipboard.h"
#include "platform/FocusMark.h"
#include "platform/SaidInAction.h"

namespace {

// The options one choice is made among: the buttons of an exclusive group, or the auto-exclusive
// options side by side in one parent. Empty for a button that belongs to no such group.
QList<QAbstractButton*> optionsOf(QAbstractButton* option)
{
    if (!option->isCheckable()) return {};
    if (QButtonGroup* group = option->group()) return group->exclusive() ? group->buttons() : QList<QAbstractButton*>{};
    if (!option->autoExclusive() || !option->parentWidget()) return {};
    QList<QAbstractButton*> out;
    for (auto* other : option->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive() && other->isCheckable() && !other->group()) out << other;
    return out;
}

QAbstractButton* checkedOf(const QList<QAbstractButton*>& options)
{
    for (QAbstractButton* option : options)
        if (option->isChecked()) return option;
    return nullptr;
}

// The checked option is the group's one Tab stop, so Tab enters the group on it and the arrows,
// which move the focus and the check together from a checked option, go on from there. With no
// option checked, every option stays a Tab stop until one is chosen.
void settleTabStop(QAbstractButton* option)
{
    const QList<QAbstractButton*> options = optionsOf(option);
    QAbstractButton* checked = checkedOf(options);
    if (!checked) return;
    for (QAbstractButton* other : options) {
        const Qt::FocusPolicy policy = other->focusPolicy();
        other->setFocusPolicy(other == checked ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                               : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

// The drop-down list whose open popup holds `widget`; null for a widget of no popup.
QComboBox* listOfPopup(QWidget* widget)
{
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (auto* list = qobject_cast<QComboBox*>(w))
            return list->view() && list->view()->isVisible() && list->view()->isAncestorOf(widget) ? list : nullptr;
    return nullptr;
}

// A one-line box's menu offers Paste while the clipboard holds a text, and the text may go before
// Paste is chosen (the program that copied it exits): its Paste then does nothing.
void guardPaste(QMenu* menu)
{
    auto* box = qobject_cast<QLineEdit*>(menu->parentWidget());
    if (!box) return;
    for (QAction* action : menu->actions())
        if (BoxMenu::take(action, box, BoxMenu::Item::Paste))
            QObject::connect(action, &QAction::triggered, box, [box] {
                if (!Clipboard::nothingToPaste()) box->paste();
            });
}

bool insideCalendar(const QWidget* widget)
{
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(w)) return true;
    return false;
}

class Filter : public QObject {
public:
    using QObject::QObject;
    std::function<void()> openHelp;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::Polish:
                polish(watched);
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                beginAction(watched, event);
                break;
            case QEvent::KeyPress:
                beginAction(watched, event);
                return key(watched, static_cast<QKeyEvent*>(event));
            case QEvent::ShortcutOverride:
                return key(watched, static_cast<QKeyEvent*>(event));
            case QEvent::ToolTip:
                return toolTip(watched, static_cast<QHelpEvent*>(event));
            case QEvent::Show:
                if (auto* menu = qobject_cast<QMenu*>(watched)) guardPaste(menu);
                break;
            default:
                break;
        }
        return false;
    }

private:
    // A key or button the person presses begins an action (SaidInAction), unless it answers a message.
    static void beginAction(QObject* watched, const QEvent* event)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !event->spontaneous()) return;
        if (!widget->window()->property(SaidInAction::kMessage).toBool()) SaidInAction::begin();
    }

    static void polish(QObject* watched)
    {
        if (auto* option = qobject_cast<QRadioButton*>(watched)) {
            settleTabStop(option);
            QObject::connect(option, &QAbstractButton::toggled, option, [option](bool on) {
                if (on) settleTabStop(option);
            });
        } else if (auto* label = qobject_cast<QLabel*>(watched)) {
            // A calendar's own bubble for a date being typed marks the part being typed in bold: the
            // calendar writes it, from digits and month names only.
            if (label->textFormat() == Qt::AutoText && !insideCalendar(label)) label->setTextFormat(Qt::PlainText);
        } else if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
            view->setTabKeyNavigation(false);
        }
    }

    bool key(QObject* watched, QKeyEvent* event)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->hasFocus()) return false;
        const bool press = event->type() == QEvent::KeyPress;
        if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
            if (press && openHelp) openHelp();
            event->accept();
            return press;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            auto* button = qobject_cast<QAbstractButton*>(widget);
            if (!button || !button->isEnabled() || event->modifiers() & ~Qt::KeypadModifier) return false;
            event->accept();
            if (press) button->click();
            return true;
        }
        // Tab and Shift+Tab in a drop-down list's open popup take the row shown chosen, as Enter does,
        // and go on from the list to the control after or before it, as they do from the closed list.
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
            if (QComboBox* list = listOfPopup(widget)) {
                event->accept();
                if (press) leavePopup(list, widget, event);
                return true;
            }
        // Up and Down on a button (no option of a group) stay on it: the window does not take them to
        // move the focus, which Tab and Shift+Tab do.
        if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !(event->modifiers() & ~Qt::KeypadModifier))
            if (auto* push = qobject_cast<QPushButton*>(widget); push && !push->autoExclusive() && !push->group()) {
                event->accept();
                return press;
            }
        // A paste of nothing: a box that takes typed text (a one-line box, a spin box, an editable
        // list) would delete what is chosen.
        if (press && event->matches(QKeySequence::Paste) && widget->testAttribute(Qt::WA_InputMethodEnabled) &&
            Clipboard::nothingToPaste()) {
            event->accept();
            return true;
        }
        // An access key reaches here only when no enabled control answered it: it does nothing,
        // rather than typing its letter into the focused box or moving a list to it.
        if (press && isAccessKey(event)) {
            event->accept();
            return true;
        }
        return false;
    }

    static void leavePopup(QComboBox* list, QWidget* popupView, const QKeyEvent* event)
    {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(popupView, &enter);
        if (list->view()->isVisible()) list->hidePopup();
        if (!list->hasFocus()) return;  // the choice moved the focus on itself (a message it showed)
        QKeyEvent tab(QEvent::KeyPress, event->key(), event->modifiers());
        QCoreApplication::sendEvent(list, &tab);
    }

    static bool isAccessKey(const QKeyEvent* event)
    {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        // AltGr comes as Ctrl+Alt on some systems and as a group switch on others: it types characters.
        if (mods != Qt::AltModifier) return false;
        const int key = event->key();
        return key > 0 && key < 0x10000 && QChar(char16_t(key)).isLetterOrNumber();
    }

    static bool toolTip(QObject* watched, QHelpEvent* event)
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        const QString tip = widget->toolTip();
        if (tip.isEmpty() || !Qt::mightBeRichText(tip)) return false;
        // Escaped inside a rich-text wrapper, the text shows exactly as typed.
        QToolTip::showText(event->globalPos(), QStringLiteral("<qt>") + tip.toHtmlEscaped() + QStringLiteral("</qt>"),
                           widget);
        return true;
    }
};

Filter* g_filter = nullptr;

// The focus comes to an option. From outside its group (by Tab, or a window opening on it) it lands
// on the checked option; moved by an arrow from another option of the group, it checks the option
// it reaches, as a click does (the button itself checks only when it moves from a checked option).
void focusChanged(QWidget* old, QWidget* now)
{
    auto* option = qobject_cast<QRadioButton*>(now);
    if (!option || option->isChecked() || QGuiApplication::mouseButtons() != Qt::NoButton) return;
    const QList<QAbstractButton*> options = optionsOf(option);
    if (options.isEmpty()) return;
    QAbstractButton* checked = checkedOf(options);
    const bool fromGroup =
        std::any_of(options.cbegin(), options.cend(), [old](QAbstractButton* b) { return b == old; });
    if (fromGroup) {
        option->click();
    } else if (checked && checked->isEnabled() && checked->isVisibleTo(checked->window())) {
        settleTabStop(checked);
        checked->setFocus(Qt::TabFocusReason);
    }
}

}  // namespace

void DesktopBehaviour::install(std::function<void()> openHelp)
{
    if (!g_filter) {
        g_filter = new Filter(qApp);
        qApp->installEventFilter(g_filter);
        QObject::connect(qApp, &QApplication::focusChanged, g_filter, &focusChanged);
        FocusMark::install();
    }
    g_filter->openHelp = std::move(openHelp);
}
