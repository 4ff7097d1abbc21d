#pragma once
// A list that has no selected row until the person chooses one: a click on a row, or a key that moves
// or picks in it (Down, Home, Space, the first letters of a row). The focus coming in by itself, by
// Tab, back from a dialog or another window, or by a click below the rows, chooses nothing: a list
// that stood on no row stays on none, so no row looks chosen, and what the window acts on next is
// what the person chose, or nothing. From no row, End and Page Down go down from the first row as
// from the top, and Space picks the first row.
//
// KeyActions fits such a list to match: Enter acts on its selection as it stands (with none, the
// window answers as it does for no selection), and the keys of the name box above it that lead into
// it (Down, Enter) choose its first row, as Down in the list does.

#include <QListWidget>

class ChoiceList : public QListWidget {
    Q_OBJECT

public:
    explicit ChoiceList(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
