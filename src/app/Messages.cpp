/*
 * Stores the text in gMessage, runs the installed shower if there is one, and answers
 * gMessageResult, which stays as last set when none is installed.
 */
#include "app/Messages.h"

#include "app/GlobalVariables.h"

namespace {
Messages::Shower& showerRef()
{
    static Messages::Shower shower;
    return shower;
}
}  // namespace

void Messages::setShower(Shower shower) { showerRef() = std::move(shower); }

bool Messages::ShowMessage(const QString& textWithMode)
{
    G().gMessage = textWithMode;
    if (showerRef()) showerRef()();
    return G().gMessageResult;
}
