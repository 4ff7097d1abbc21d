#pragma once
// A plain sentence for the person (a table the file lacks, a file that cannot be written, a damaged
// file) is said once in one action of theirs, however many steps of the action meet it: one click that
// runs a dozen statements on a missing table shows one box, not a dozen. An action runs from a key or
// mouse button the person presses to the next such press; the presses that answer a message belong to
// the action that showed it. Opening a file begins an action too.

class AppError;

namespace SaidInAction {
// A new action: every sentence may be said again.
void begin();
// True the first time the sentence of `error` (one for the person) is asked in the action, false after.
// A table the file lacks is not said once a record was deleted in the action.
bool first(const AppError& error);
// A record was deleted in this action: a table the file lacks, which the window then reads to show
// what is left, is not said in the rest of it. The window said so as it opened; said now, it would read
// as though the delete had failed.
void recordDeleted();
// The property that marks a window as a message (a box with a text and its answers): a press in it
// answers the message and begins no action.
inline constexpr char kMessage[] = "halvoraMessage";
}  // namespace SaidInAction
