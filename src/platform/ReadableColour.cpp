#include "platform/ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace {
double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
}  // namespace

double ReadableColour::contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableColour::readableOn(const QColor& ink, const QColor& ground, double minimum)
{
    if (contrast(ink, ground) >= minimum) return ink;
    const QColor hsl = ink.toHsl();
    const double hue = hsl.hslHueF(), saturation = hsl.hslSaturationF(), lightness = hsl.lightnessF();
    // Toward black on a light ground, toward white on a dark one (whichever end reads better).
    const bool darker = contrast(Qt::black, ground) >= contrast(Qt::white, ground);
    double near = lightness, far = darker ? 0.0 : 1.0;
    const auto at = [&](double l) { return QColor::fromHslF(float(hue), float(saturation), float(l)).toRgb(); };
    if (contrast(at(far), ground) < minimum) return at(far);
    // The least change of lightness that reads: bisect between the colour and the far end.
    for (int i = 0; i < 30; ++i) {
        const double mid = (near + far) / 2;
        (contrast(at(mid), ground) >= minimum ? far : near) = mid;
    }
    QColor out = at(far);
    // Rounding to whole channel values may lose the last fraction: step on until it reads.
    for (int i = 0; i < 255 && contrast(out, ground) < minimum; ++i) out = darker ? out.darker(101) : out.lighter(101);
    return out;
}

QColor ReadableColour::plainOn(const QColor& ground)
{
    const QColor black(0, 0, 0), white(255, 255, 255);
    return contrast(black, ground) >= contrast(white, ground) ? black : white;
}

QColor ReadableColour::clearestOn(const QList<QColor>& choices, const QList<QColor>& grounds)
{
    QColor best;
    double bestLeast = 0;
    for (const QColor& choice : choices) {
        double least = 21.0;
        for (const QColor& ground : grounds) least = std::min(least, contrast(choice, ground));
        if (!best.isValid() || least > bestLeast) {
            best = choice;
            bestLeast = least;
        }
    }
    return best;
}

QColor ReadableColour::groundFor(const QList<QColor>& marks, const QColor& ground, double minimum)
{
    const auto worst = [&marks](const QColor& g) {
        double least = 21.0;
        for (const QColor& mark : marks) least = std::min(least, contrast(mark, g));
        return least;
    };
    if (worst(ground) >= minimum) return ground;
    const QColor hsl = ground.toHsl();
    const int hue = hsl.hslHue(), saturation = hsl.hslSaturation(), lightness = hsl.lightness();
    // Out from the ground's own lightness a step at a time, both ways, so the first that serves is
    // the nearest.
    QColor best = ground;
    double bestWorst = worst(ground);
    for (int step = 1; step <= 255; ++step) {
        for (const int l : {lightness - step, lightness + step}) {
            if (l < 0 || l > 255) continue;
            const QColor candidate = QColor::fromHsl(hue, saturation, l).toRgb();
            const double w = worst(candidate);
            if (w >= minimum) return candidate;
            if (w > bestWorst) {
                best = candidate;
                bestWorst = w;
            }
        }
    }
    return best;
}

QColor ReadableColour::edgeFor(const QColor& mark, const QColor& ground, double minimum)
{
    if (contrast(mark, ground) >= minimum) return {};
    return clearestOn({QColor(0, 0, 0), QColor(255, 255, 255)}, {mark, ground});
}
