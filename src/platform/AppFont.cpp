#include "platform/AppFont.h"

#include <QApplication>
#include <QFontDatabase>

QString AppFont::family() { return QStringLiteral("Liberation Sans"); }

void AppFont::install()
{
    QFont font(family());
    font.setPointSizeF(kPointSize);
    // Where the face is missing, the nearest sans-serif stands in rather than a serif or symbol face.
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

QFont AppFont::sized(double points)
{
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    return font;
}

QFont AppFont::named(const QString& family, double points)
{
    if (!QFontDatabase::hasFamily(family)) return sized(points);
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}
