#pragma once
// Windows of other subsystems that start-up needs, reached without start-up depending on them.

#include <functional>

namespace StartupHooks {
// Shows the diet chooser modally; the chooser makes the chosen diet current itself.
void chooseDiet();
void setChooseDiet(std::function<void()> chooser);
}  // namespace StartupHooks
