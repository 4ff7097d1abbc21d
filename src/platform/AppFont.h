#pragma once
// The one face the windows are laid out for: a narrow sans-serif at 8 point, set on the application
// at start so that every window, dialog and chart inherits it. A window that wants another size asks
// here rather than naming a family, so the layouts keep one face everywhere.

#include <QFont>
#include <QString>

namespace AppFont {
// The application face and size.
QString family();
constexpr double kPointSize = 8;
// Sets the application font (idempotent); call once the application object exists.
void install();
// The application face at the given size.
QFont sized(double points);
// The named face at the given size where the machine has it; the application face otherwise.
QFont named(const QString& family, double points);
}  // namespace AppFont
