#pragma once
// Start-up: opens the shared connection on "ABREV.db" in the program's folder, makes a diet current
// (the only one, else the default one, else the user's choice) and shows the main menu.

#include <QString>

namespace modMain {
// Answers whether the menu is shown; false means the program has nothing to show and ends.
bool Main(const QString& programFolder);
}  // namespace modMain
