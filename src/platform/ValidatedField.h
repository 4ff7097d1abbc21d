#pragma once
// Fields that check themselves as the user leaves them.
//
// FieldCheck attaches the behaviour to any focusable control (a line edit, a date picker, a list):
// when the focus moves to another control of the same window (a click on a control that takes the
// focus, Tab or Shift+Tab, or the program moving the focus), the check runs. A check answers an
// empty text when the value passes, else the message; the message goes to the shower (the window
// passes one that shows its message dialog), the focus comes back to the field, and a click that
// moved it away is swallowed, so a refused leave presses no button. A passed check runs the passed
// action, then left() follows. Switching to another window checks nothing.
//
// recheck() runs the check on demand and takes the focus back on failure: windows call it when
// their background is clicked, for the last field that was left.
//
// One check runs at a time: while a message is shown, leaving other fields checks nothing.
// A check that throws is the check's own business: it should catch and report, and then pass.

#include <QLineEdit>
#include <QPointer>
#include <functional>

class FieldCheck : public QObject {
    Q_OBJECT
public:
    using Check = std::function<QString()>;
    using Shower = std::function<void(const QString& message)>;
    using Passed = std::function<void()>;

    explicit FieldCheck(QWidget* field, Check check = {}, Shower shower = {});

    void setCheck(Check check) { m_check = std::move(check); }
    void setShower(Shower shower) { m_shower = std::move(shower); }
    void setPassed(Passed passed) { m_passed = std::move(passed); }
    QWidget* field() const { return m_field; }

    // Runs the check: on failure shows the message and answers false; on success runs the passed
    // action and answers true. Leaves the focus alone.
    bool validate();
    // validate(), and on failure gives the focus back to the field.
    bool recheck();

    static bool checking();

signals:
    void left();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveFocusBack();

    QPointer<QWidget> m_field;
    Check m_check;
    Shower m_shower;
    Passed m_passed;
    class FieldClickSwallower* m_clickWatcher;
};

// A line edit with its own FieldCheck; the check receives the text.
class ValidatedField : public QLineEdit {
    Q_OBJECT
public:
    using Check = std::function<QString(const QString& text)>;

    explicit ValidatedField(QWidget* parent = nullptr);
    ValidatedField(const QString& name, QWidget* parent);

    void setCheck(Check check);
    void setMessageShower(FieldCheck::Shower shower) { m_check->setShower(std::move(shower)); }
    void setOnPassed(FieldCheck::Passed passed) { m_check->setPassed(std::move(passed)); }
    bool validate() { return m_check->validate(); }
    bool recheck() { return m_check->recheck(); }
    FieldCheck* fieldCheck() const { return m_check; }

signals:
    // The focus left the field after its check passed.
    void leftField();

private:
    FieldCheck* m_check;
};
