/*
 * Keeps one replaceable diet-chooser callback in a function-local static. chooseDiet does nothing
 * until setChooseDiet has stored a callback.
 */
#include "app/StartupHooks.h"

namespace {
std::function<void()>& chooserRef()
{
    static std::function<void()> chooser;
    return chooser;
}
}  // namespace

void StartupHooks::chooseDiet()
{
    if (chooserRef())
        chooserRef()();
}

void StartupHooks::setChooseDiet(std::function<void()> chooser) { chooserRef() = std::move(chooser); }
