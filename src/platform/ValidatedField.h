#pragma once
// Fields that check themselves as the user leaves them, used by every window with checked entry boxes.
// A refused leave brings the focus back and swallows the click that moved it, so it presses no
// button. Switching to another window checks nothing; one check runs at a time.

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

// A line edit with its own FieldCheck; the check receives the text. A field may declare the longest
// text its check accepts: the window sizes the field to show it whole, and the readability checks
// read it (as the dynamic property kLongestAccepted, which any entry box may carry) to prove so.
class ValidatedField : public QLineEdit {
    Q_OBJECT
public:
    using Check = std::function<QString(const QString& text)>;
    static constexpr const char* kLongestAccepted = "longestAccepted";

    explicit ValidatedField(QWidget* parent = nullptr);
    ValidatedField(const QString& name, QWidget* parent);

    void setCheck(Check check);
    void setMessageShower(FieldCheck::Shower shower) { m_check->setShower(std::move(shower)); }
    void setOnPassed(FieldCheck::Passed passed) { m_check->setPassed(std::move(passed)); }
    bool validate() { return m_check->validate(); }
    bool recheck() { return m_check->recheck(); }
    FieldCheck* fieldCheck() const { return m_check; }
    void setLongestAccepted(const QString& text) { setProperty(kLongestAccepted, text); }
    QString longestAccepted() const { return property(kLongestAccepted).toString(); }

signals:
    // The focus left the field after its check passed.
    void leftField();

private:
    FieldCheck* m_check;
};
