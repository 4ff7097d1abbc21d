/*
 * Installs the lower hooks, makes the food hand-over open frmFindFoods::Find with the caller's
 * tag, and connects each current-diet change to the menu's caption and lock, once per process.
 */
#include "shell/ShellHooks.h"

#include "app/AppHooks.h"
#include "app/CurrentDiet.h"
#include "app/FoodHandOver.h"
#include "app/GlobalVariables.h"
#include "foodsearch/frmFindFoods.h"
#include "platform/WindowRegistry.h"
#include "shell/frmMenu.h"

void ShellHooks::install()
{
    AppHooks::install();
    FoodHandOver::setOpener([](const QString& callerTag) { frmFindFoods::Find(callerTag); });
    // Installed again by every test: one connection only.
    static bool connected = false;
    if (!connected) {
        connected = true;
        QObject::connect(&CurrentDiet::notifier(), &CurrentDiet::changed, [] {
            // The menu's caption takes the new diet name, and its diet-bound buttons are locked or
            // unlocked again.
            frmMenu* menu = WindowRegistry::instance<frmMenu>();
            menu->setWindowTitle(QStringLiteral("Menu: ") + G().gDietName);
            menu->LockWithoutDiet();
        });
    }
}
