#include "app/AppHooks.h"

#include "app/GlobalVariables.h"
#include "app/Messages.h"
#include "app/frmMessage.h"

void AppHooks::install()
{
    Messages::setShower([] { frmMessage::Show(G().gMessage); });
}

void AppHooks::resetSharedState() { G() = GlobalVariables{}; }
