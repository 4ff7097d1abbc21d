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
// A window closed while a modal thing shown since it opened still shows (a click on Exit behind a
// message the window's own handler is waiting on) is not deleted by Qt's deferred delete, which the
// modal thing's event loop would run and so pull the window from under that handler: the modal seam
// deletes it once those modal things have closed and the handler has returned (Modal::deleteWhenFree).
class CloseWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) watched->setProperty(Modal::kCloseAsked, true);
        if (event->type() == QEvent::DeferredDelete && Modal::mayHoldHandlerOf(watched)) {
            Modal::deleteWhenFree(watched);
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
    if (!window || (window->property(Modal::kCloseAsked).toBool() && !window->isVisible())) {
        windows().erase(it);
        return nullptr;
    }
    return window;
}

void WindowRegistry::adopt(const char* className, QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    Modal::noteOpened(window);
    window->installEventFilter(&watcher());
    windows().insert(QString::fromLatin1(className), window);
}

void WindowRegistry::bringToFront(QWidget* window)
{
    window->setProperty(Modal::kCloseAsked, false);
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
