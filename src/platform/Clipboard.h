#pragma once
// What the clipboard holds, as the boxes that paste from it ask.

namespace Clipboard {

// Whether a paste would bring nothing: the clipboard holds no text (nothing copied since the desktop
// started, or the program that copied has exited, which may leave formats named but no text to read).
bool nothingToPaste();

}  // namespace Clipboard
