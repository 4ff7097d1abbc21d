#pragma once
// Ties the folders that may not include each other together at start: the lower hooks
// (AppHooks::install), the food chooser behind FoodHandOver::openChooser, and the menu's caption
// following the current diet. The program installs them in modMain; the test fixture and the
// benchmarks install them the same way.

namespace ShellHooks {
void install();
}  // namespace ShellHooks
