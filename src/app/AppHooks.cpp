#include "app/AppHooks.h"

#include "app/GlobalVariables.h"
#include "app/Messages.h"
#include "app/frmMessage.h"
#include "platform/RecordEditor.h"

void AppHooks::install()
{
    Messages::setShower([] { frmMessage::Show(G().gMessage); });
    RecordEditor::setMessageShower([](const QString& text) { return frmMessage::Show(text); });
}

void AppHooks::resetSharedState() { G() = GlobalVariables{}; }
