#include "platform/LongText.h"

#include <QLocale>

namespace LongText {

QString beginning(const QString& text, int limit)
{
    if (text.size() <= limit) return text;
    int cut = qMax(0, limit);
    if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut);
}

QString line(const QString& text, int limit)
{
    if (text.size() <= limit) return text;
    return beginning(text, limit - 1) + QChar(0x2026);
}

QString box(const QString& text, int limit, const QString& note)
{
    if (text.size() <= limit) return text;
    const QString shown = beginning(text, limit);
    const QString rest = QLocale().toString(text.size() - shown.size());
    return shown + QStringLiteral("\n[… %1 more characters%2]")
                       .arg(rest, note.isEmpty() ? QString() : QStringLiteral(", ") + note);
}

}  // namespace LongText
