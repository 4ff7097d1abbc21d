#pragma once
// Parts that most windows build the same way.

#include <QColor>
#include <QList>
#include <QString>

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QTableView;
class QWidget;
class StoredTextBox;

namespace WindowParts {

// The coloured background a window is drawn on: a widget named "Picture1" filling `window` edge to
// edge. The window lays its controls out on it.
QWidget* addBackdrop(QWidget* window, const QColor& colour);

// A push button named `name`, a child of `parent`, appended to `row`; Enter presses it only when it
// has the focus.
QPushButton* addButton(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption);

// A push button named `name`, a child of `parent` placed at `geometry`; Enter presses it only when it
// has the focus.
QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry);

// A label named `name`, a child of `parent` placed at `geometry`, showing `text` as plain text, in
// `colour` when one is given.
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                 const QColor& colour = QColor());

// A legend's colour square named `name` (none when empty), a child of `parent` placed at `geometry`,
// filled with `colour`; a colour too pale to be seen on `ground` keeps to a thin edge that stands out.
QLabel* addSwatch(QWidget* parent, const QString& name, const QRect& geometry, const QColor& colour,
                  const QColor& ground);

// A frame named `name` with the caption `title`, a child of `parent` placed at `geometry`.
QGroupBox* addFrame(QWidget* parent, const QString& name, const QString& title, const QRect& geometry);

// A drop-down list named `name`, a child of `parent` placed at `geometry`, with `label` as the label
// that names it.
QComboBox* addList(QWidget* parent, const QString& name, const QRect& geometry, QLabel* label);

// Sets the colour of a control's own text (a label's, or a check box's or option button's caption).
void setTextColour(QWidget* control, const QColor& colour);

// Tab takes the groups (frames, or single controls) in the order given, each group's controls in the
// order Tab took them before: for groups that stand in another order than they were made.
void tabThrough(const QList<QWidget*>& groups);

// Shows `text` in `label` (plain, word-wrapped or not) as far as the label's box holds it: whole
// when it fits, else up to the last word that fits, ended with "…", and then the whole text is the
// label's tooltip (of a text longer than LongText::kLine, its beginning). For names of any length in a
// box of fixed size.
void setFittedText(QLabel* label, const QString& text);

// Shows a stored text, which another tool may have written at any length and with any line ends, in
// a text box, editable as the box allows: whole, its lines too long to lay out at once broken for
// showing only (in a one-line box, of a text too long to lay out at once its beginning and "…" for
// the rest, kept while that "…" stays in the box: a "…" typed or pasted is the person's own, and one
// that replaced everything the box shows replaced the rest too). storedText() answers the text to
// store or use: the stored text byte for byte while the box shows it unchanged, else what the person
// changed with the rest as stored (see StoredTextBox and LongText::Shown). In a one-line box, Copy and
// Cut of a choice that holds such a "…" carry the characters it stands for, a paste of them brings them
// back behind a "…" of their own, and a key that deletes without a choice takes at most one of them.
// Show a new or empty record's text through it too (an empty text).
void showStoredText(StoredTextBox* box, const QString& text);
void showStoredText(QLineEdit* box, const QString& text);
QString storedText(const StoredTextBox* box);
QString storedText(const QLineEdit* box);

// Lets a grid's column of names read whole where the grid allows: the column is never narrower than
// `designWidth` and takes the room the grid's other shown columns leave; in a grid whose columns are
// wider than it anyway (it scrolls sideways), it also widens to the longest name scrolled into view.
// So a name is cut only where the grid is full. The column follows the grid's size, its other
// columns' widths and its rows scrolled into view; call it again once the grid's columns are set.
void fitNameColumn(QTableView* grid, int column, int designWidth);

}  // namespace WindowParts
