#pragma once
// The caller's side of the message dialog: the text with ",1" (OK only) or ",2" (OK and Cancel) goes
// into gMessage, the dialog is shown modally, and gMessageResult holds the answer. Logic code calls
// ShowMessage; the windows library installs the function that shows the dialog.

#include <QString>
#include <functional>

namespace Messages {
using Shower = std::function<void()>;
void setShower(Shower shower);
// Puts the text into gMessage, shows the dialog and answers gMessageResult.
bool ShowMessage(const QString& textWithMode);
}  // namespace Messages
