#include "platform/WindowRegistry.h"

#include <QEvent>

#include "platform/ModalSeam.h"

namespace {
QHash<QString, QPointer<QWidget>>& windows()
{
    static QHash<QString, QPointer<QWidget>> map;
    return map;
}

// Marks a window whose close was accepted: it is deleted later, but must not be handed out again.
// A window closed while a modal thing shows (a click on Exit behind a message the window's own
// handler is waiting on) is deleted only once the last modal thing has closed, when that handler has
// gone on and returned: a deletion at a turn of the modal thing's event loop would pull the window
// from under it.
class CloseWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) watched->setProperty("halvoraCloseAsked", true);
        if (event->type() == QEvent::DeferredDelete && Modal::showing() > 0) {
            Modal::deleteWhenNoneShowing(watched);
            return true;
        }
        return false;
    }
};
CloseWatcher& watcher()
{
    static CloseWatcher w;
    return w;
}
}  // namespace

QWidget* WindowRegistry::find(const char* className)
{
    auto it = windows().find(QString::fromLatin1(className));
    if (it == windows().end()) return nullptr;
    QWidget* window = it->data();
    // A window whose close went through is gone for the program, even before Qt deletes it.
    if (!window || (window->property("halvoraCloseAsked").toBool() && !window->isVisible())) {
        windows().erase(it);
        return nullptr;
    }
    return window;
}

void WindowRegistry::adopt(const char* className, QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->installEventFilter(&watcher());
    windows().insert(QString::fromLatin1(className), window);
}

void WindowRegistry::bringToFront(QWidget* window)
{
    window->setProperty("halvoraCloseAsked", false);
    window->show();
    window->raise();
    window->activateWindow();
}

void WindowRegistry::closeAll()
{
    const auto all = windows().values();
    windows().clear();
    for (const QPointer<QWidget>& window : all) {
        if (window) delete window.data();
    }
}
