#pragma once
// Text colours that read against their ground: the contrast of two colours (1 to 21, as the common
// accessibility rule measures it) and a text colour moved just far enough toward dark or light, its
// hue and saturation kept, to reach a contrast against a ground. Windows whose designs name a text
// colour too pale (or too dark) for the ground behind it pass the named colour through readableOn.

#include <QColor>
#include <QList>

namespace ReadableColour {
// The least contrast of any text against its ground.
constexpr double kMinimum = 4.5;
// The contrast ratio of two colours.
double contrast(const QColor& a, const QColor& b);
// The colour itself when it already reads on `ground`; else the nearest lightness of the same hue and
// saturation that does: darker on a light ground, lighter on a dark one.
QColor readableOn(const QColor& ink, const QColor& ground, double minimum = kMinimum);
// Black or white, whichever reads better on `ground`: for a few letters over a small mark of any colour.
QColor plainOn(const QColor& ground);
// Of the choices, the one whose least contrast against any of the grounds is greatest: a mark's colour
// where it borders more than one ground.
QColor clearestOn(const QList<QColor>& choices, const QList<QColor>& grounds);

// The least contrast of a mark that is no text (a chart's line, point, bar or area) against its ground.
constexpr double kMarkMinimum = 3.0;
// The ground itself when every mark stands out on it; else the nearest lightness of its hue and
// saturation, darker or lighter, on which they all do: what a chart does whose design names series
// colours that vanish on its plot. Marks that no one ground sets off get the ground that serves the
// worst of them best.
QColor groundFor(const QList<QColor>& marks, const QColor& ground, double minimum = kMarkMinimum);
// The thin edge that sets a mark of a fixed design colour off its ground: none (an invalid colour)
// when the mark stands `minimum` apart from the ground by itself; else black or white, whichever
// stands clearer of both the mark and the ground.
QColor edgeFor(const QColor& mark, const QColor& ground, double minimum = kMarkMinimum);
// The least contrast of a legend's colour square or a pie's slice against its ground without an edge.
constexpr double kSwatchMinimum = 1.5;
}  // namespace ReadableColour
