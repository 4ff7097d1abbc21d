#include "platform/ValidatedField.h"

#include <QApplication>
#include <QFocusEvent>

// Swallows the one mouse press that is on its way to the control Qt has just given the focus to
// (Qt moves the focus before it delivers the press). Presses to other controls, such as the buttons
// of a message shown meanwhile, pass.
class FieldClickSwallower : public QObject {
public:
    using QObject::QObject;
    ~FieldClickSwallower() override { stop(); }
    void swallowNextPressOn(QWidget* target)
    {
        if (!m_target && qApp) qApp->installEventFilter(this);
        m_target = target;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
        if (!m_target) {
            stop();
            return false;
        }
        auto* receiver = qobject_cast<QWidget*>(watched);
        for (QWidget* w = receiver; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            if (w == m_target || w->focusProxy() == m_target) {
                stop();
                return true;
            }
        }
        return false;
    }

private:
    void stop()
    {
        if (qApp) qApp->removeEventFilter(this);
        m_target = nullptr;
    }
    QPointer<QWidget> m_target;
};

namespace {
bool& checkRunning()
{
    static bool running = false;
    return running;
}

bool isWithin(const QWidget* widget, const QWidget* ancestor)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == ancestor) return true;
    return false;
}
}  // namespace

FieldCheck::FieldCheck(QWidget* field, Check check, Shower shower)
    : QObject(field),
      m_field(field),
      m_check(std::move(check)),
      m_shower(std::move(shower)),
      m_clickWatcher(new FieldClickSwallower(this))
{
    field->installEventFilter(this);
}

bool FieldCheck::checking() { return checkRunning(); }

bool FieldCheck::validate()
{
    if (!m_check) return true;
    checkRunning() = true;
    QString message;
    try {
        message = m_check();
    } catch (...) {
        checkRunning() = false;
        throw;
    }
    if (!message.isEmpty()) {
        if (m_shower) m_shower(message);
        checkRunning() = false;
        return false;
    }
    checkRunning() = false;
    if (m_passed) m_passed();
    return true;
}

bool FieldCheck::recheck()
{
    if (validate()) return true;
    giveFocusBack();
    return false;
}

void FieldCheck::giveFocusBack()
{
    if (!m_field || !m_field->isEnabled() || !m_field->isVisible()) return;
    // The control that had the focus meanwhile is not being left by the user: no check for it.
    checkRunning() = true;
    m_field->setFocus(Qt::OtherFocusReason);
    checkRunning() = false;
}

bool FieldCheck::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_field || watched != m_field || event->type() != QEvent::FocusOut) return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    QWidget* next = QApplication::focusWidget();
    const bool sameWindow = next && next->window() == m_field->window() && !isWithin(next, m_field);
    // Another field is checking or taking its focus back: this one was not left by the user.
    if (checkRunning() || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !sameWindow)
        return false;
    if (validate()) {
        emit left();
        return false;
    }
    // Qt gives the focus to a clicked control before the click itself arrives: the click that tried
    // to leave is swallowed when it comes, so a refused leave presses no button.
    if (reason == Qt::MouseFocusReason) m_clickWatcher->swallowNextPressOn(next);
    giveFocusBack();
    return false;
}

ValidatedField::ValidatedField(QWidget* parent) : QLineEdit(parent), m_check(new FieldCheck(this))
{
    connect(m_check, &FieldCheck::left, this, &ValidatedField::leftField);
}

ValidatedField::ValidatedField(const QString& name, QWidget* parent) : ValidatedField(parent) { setObjectName(name); }

void ValidatedField::setCheck(Check check)
{
    if (!check) {
        m_check->setCheck({});
        return;
    }
    m_check->setCheck([this, check = std::move(check)] { return check(text()); });
}
