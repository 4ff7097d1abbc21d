#pragma once
// Parts that most windows build the same way.

#include <QColor>
#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace WindowParts {

// The coloured background a window is drawn on: a widget named "Picture1" filling `window` edge to
// edge. The window lays its controls out on it.
QWidget* addBackdrop(QWidget* window, const QColor& colour);

// A push button named `name`, a child of `parent`, appended to `row`.
QPushButton* addButton(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption);

}  // namespace WindowParts
