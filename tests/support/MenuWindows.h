#pragma once
// Every window the menu opens (and the food chooser, the food's all-nutrients and servings windows,
// the tracked nutrients, the meal entry dialog and the ideal-weight "More" window), each after its
// main action: the list the whole-program tests walk, and the way to bring each one up.

#include <QList>
#include <QWidget>
#include <functional>

#include "TestSupport.h"

namespace MenuWindows {

using Action = std::function<void(QWidget*)>;

struct Window {
    const char* label;       // the window as the findings name it
    const char* menuButton;  // the menu button that opens it (or its owner); empty for the menu itself
    const char* className;   // the window that opens
    Action act;              // its main action, run before the look
    // For a window opened modally from the first one: the button that opens it, and its own action.
    const char* modalButton = nullptr;
    Action modalAct = {};
};

const QList<Window>& windows();

// The rows of a test over every window: an "index" into windows(), named by the window's label.
void addRows();

// The state the windows are looked at in: the shipped database (through the fixture), the sample
// diet current with a few weeks of journals up to the day before "now".
void fillJournals(TestSupport::Fixture& fixture, int weeks);

// Shows the menu, opens the window (a modal one through the modal seam), runs its main action and
// hands the shown window to `look` while it is up (the menu itself when the window is the menu).
// False when the window did not come up.
bool visit(const Window& window, const Action& look);

}  // namespace MenuWindows
