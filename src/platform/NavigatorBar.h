#pragma once
// The navigator bar of a record window (first / previous / next / last around a "Diet: 3 out of 12"
// caption) over a RecordCursor; its objectName is the window's data-control name (e.g. "Adodc1").
// followCursor() keeps a grid's selection and the cursor in step.

#include <QWidget>
#include <functional>

class QLabel;
class QTableView;
class QToolButton;
class RecordCursor;

class NavigatorBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text)
public:
    using Caption = std::function<QString(const RecordCursor& cursor)>;

    NavigatorBar(const QString& name, QWidget* parent = nullptr);
    // A bar a layout places: the layout never makes it lower than its buttons' glyphs need. A bar
    // given its geometry by the window is made with the constructor.
    static NavigatorBar* inLayout(const QString& name, QWidget* parent);

    // Works on the cursor from now on (nullptr: works on nothing, caption empty).
    void setCursor(RecordCursor* cursor);
    RecordCursor* cursor() const { return m_cursor; }
    void setCaptionPrefix(const QString& prefix);
    // Replaces the standard caption for windows that word it otherwise.
    void setCaption(Caption caption);
    QString text() const;
    // Recomputes the caption (the cursor's moves do this by themselves).
    void refresh();

    QToolButton* First;
    QToolButton* Previous;
    QToolButton* Next;
    QToolButton* Last;

private:
    void step(int delta);

    QLabel* m_label;
    RecordCursor* m_cursor = nullptr;
    QString m_prefix;
    Caption m_caption;
    QMetaObject::Connection m_moved;
    QMetaObject::Connection m_reset;
};

// The grid must already show a model of the cursor's rows (a RecordTableModel over it); see above.
void followCursor(QTableView* grid, RecordCursor* cursor);
