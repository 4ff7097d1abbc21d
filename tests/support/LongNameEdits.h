#pragma once
// Runs of edits, undos and redos in a one-line box that shows the beginning of a name too long to lay
// out whole and "…" for the rest, each with the name it must store: the whole name with exactly the
// person's edits. Shared by the windows whose names such a box edits.

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <functional>

class QLineEdit;

namespace LongNameEdits {

using Run = std::function<void(QLineEdit* box)>;

// A name of 12,000 characters, `word` and a number over and over.
QString name(const QString& word);
// Adds the columns "run" (Run), "expected" (the name to store) and "copied" (the text the clipboard
// holds after the run; null where it does not matter) and a row for each run over a box showing `name`.
void addRows(const QString& name);
// Empty when the bytes `stored` are `expected` in UTF-8 and the clipboard holds `copied` (unless it is
// null); else where they part, in few words (a name too long to print).
QString differs(const QByteArray& stored, const QString& expected, const QString& copied = QString());

}  // namespace LongNameEdits

Q_DECLARE_METATYPE(LongNameEdits::Run)
