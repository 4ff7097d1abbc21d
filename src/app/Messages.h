#pragma once
// The message dialog as widget-free logic reaches it: the text with ",1" (OK only) or ",2" (OK and
// Cancel) goes into gMessage, the dialog is shown modally, and gMessageResult holds the answer. The
// logic library links no widgets, so the windows library installs the function that shows the dialog
// (frmMessage::Show, the same dialog with the same answers). Windows call frmMessage::Show themselves.

#include <QString>
#include <functional>

namespace Messages {
using Shower = std::function<void()>;
void setShower(Shower shower);
// Puts the text into gMessage, shows the dialog and answers gMessageResult.
bool ShowMessage(const QString& textWithMode);
}  // namespace Messages
