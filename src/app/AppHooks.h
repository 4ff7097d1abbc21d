#pragma once
// Connects the widget-free logic to the windows: the message dialog behind Messages::ShowMessage and
// the error box behind error reports. The program installs them at start; tests install their own
// error sink afterwards.

namespace AppHooks {
void install();
// Back to the state before any diet was made current (tests).
void resetSharedState();
}  // namespace AppHooks
