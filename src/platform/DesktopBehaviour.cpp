#include "platform/DesktopBehaviour.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>

#include "platform/FocusMark.h"

namespace {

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
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
                return key(watched, static_cast<QKeyEvent*>(event));
            case QEvent::ToolTip:
                return toolTip(watched, static_cast<QHelpEvent*>(event));
            default:
                break;
        }
        return false;
    }

private:
    static void polish(QObject* watched)
    {
        if (auto* label = qobject_cast<QLabel*>(watched)) {
            if (label->textFormat() == Qt::AutoText) label->setTextFormat(Qt::PlainText);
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
        // An access key reaches here only when no enabled control answered it: it does nothing,
        // rather than typing its letter into the focused box or moving a list to it.
        if (press && isAccessKey(event)) {
            event->accept();
            return true;
        }
        return false;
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

}  // namespace

void DesktopBehaviour::install(std::function<void()> openHelp)
{
    if (!g_filter) {
        g_filter = new Filter(qApp);
        qApp->installEventFilter(g_filter);
        FocusMark::install();
    }
    g_filter->openHelp = std::move(openHelp);
}
