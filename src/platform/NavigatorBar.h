#pragma once
// The navigator bar of a record window: first / previous / next / last buttons around a caption,
// over a RecordCursor. Its objectName is the window's data-control name (for example "Adodc1"); its
// buttons are the children "First", "Previous", "Next" and "Last". The caption, readable as the
// `text` property, is the window's prefix, the position of the current row and " out of " the count
// ("Diet: 3 out of 12"); while a new row is pending it counts that row as the last one. Next on the
// last row and Previous on the first stay where they are. Disabling the bar disables its buttons.
//
// followCursor() ties a grid to a cursor: a row picked in the grid moves the cursor (a vetoed move
// puts the selection back) and every move of the cursor selects its row in the grid.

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
