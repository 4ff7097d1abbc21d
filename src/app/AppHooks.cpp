/*
 * Wires the logic-side hooks to windows: general messages show G().gMessage in the message dialog,
 * desktop help requests call OpenHelp, and record-editor messages use the dialog too.
 */
#include "app/AppHooks.h"

#include "app/GlobalVariables.h"
#include "app/Internet.h"
#include "app/Messages.h"
#include "app/frmMessage.h"
#include "platform/DesktopBehaviour.h"
#include "platform/RecordEditor.h"

void AppHooks::install()
{
    Messages::setShower([] { frmMessage::Show(G().gMessage); });
    DesktopBehaviour::install([] { OpenHelp(); });
    RecordEditor::setMessageShower([](const QString& text) { return frmMessage::Show(text); });
}

// Replacing the whole struct with a default-built one clears every shared field at once.
void AppHooks::resetSharedState() { G() = GlobalVariables{}; }
