#include "analysis/Pyramid.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "analysis/AnalysisLogic.h"
#include "platform/AppError.h"
#include "platform/BarCanvas.h"
#include "platform/DrawnPicture.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"

namespace Pyramid {

namespace {
using namespace Analysis::PyramidGeometry;
const QString kModule = QStringLiteral("Pyramid");
const ErrorTrap trap{kModule, ErrorScope::Module};

const std::array<QColor, 6> kRecommended = {QColor(204, 102, 0), QColor(0, 102, 0),  QColor(204, 0, 0),
                                            QColor(255, 204, 0), QColor(1, 51, 204), QColor(128, 0, 128)};
const std::array<QColor, 6> kFilled = {QColor(255, 204, 51),  QColor(148, 200, 6),   QColor(255, 51, 102),
                                       QColor(255, 204, 102), QColor(102, 204, 255), QColor(204, 51, 204)};
const std::array<const char*, 6> kUnits = {" oz", " c.", " c.", " g", " c.", " oz"};

// The edges of each diet band as last painted: the fill reads the rows its own band just wrote.
std::array<Line, 12> EdgeLines;

int channel(double value) { return int(std::clamp(value, 0.0, 255.0)); }

int px(float value) { return int(Numbers::roundHalfEven(double(value))); }

// One whole band: its edges go to `lines` rows row and row + 1; every line from the apex down to the
// base takes start + N + 1 in each channel.
void paintTriangle(BarCanvas* canvas, std::array<Line, 12>& lines, int row, float leftX, float rightX,
                   const QColor& start, const QColor& end)
{
    lines[size_t(row)] = GetAB(kApexY, kHeight, leftX, kApexX);
    lines[size_t(row) + 1] = GetAB(kApexY, kHeight, rightX, kApexX);
    const Line& l = lines[size_t(row)];
    const Line& r = lines[size_t(row) + 1];
    auto step = [](int from, int to, float y) {
        return Numbers::roundHalfEven(double(float(to - from) / float(kHeight) * (y - 19.0f)));
    };
    for (float y = kApexY; y <= kBaseY; y += 1.0f) {
        const float x1 = (y - l.b) / l.a;
        const float x2 = (y - r.b) / r.a;
        const QColor colour(channel(start.red() + step(start.red(), end.red(), y) + 1),
                            channel(start.green() + step(start.green(), end.green(), y) + 1),
                            channel(start.blue() + step(start.blue(), end.blue(), y) + 1));
        canvas->line(QPoint(px(x1), px(y)), QPoint(px(x2), px(y)), colour);
    }
}

void ColorTriangle(BarCanvas* canvas, int row, float leftX, float rightX, const QColor& start, const QColor& end)
{
    trap("ColorTriangle", [&] { paintTriangle(canvas, EdgeLines, row, leftX, rightX, start, end); });
}

void ColorTriangleUSDA(BarCanvas* canvas, int row, float leftX, float rightX, const QColor& start, const QColor& end)
{
    trap("ColorTriangleUSDA", [&] {
        // The recommended pyramid's edges are not read again: keep them apart from the diet's.
        std::array<Line, 12> scratch{};
        paintTriangle(canvas, scratch, row, leftX, rightX, start, end);
    });
}

// The fill (from the level down to the base) or the excess (from 20 pixels below the base down to the
// level) of a diet band, its colour passing from start towards end.
void ColorTrapez(BarCanvas* canvas, bool excess, float level, int row, const QColor& start, const QColor& end)
{
    trap("ColorTrapez", [&] {
        const Line& l = EdgeLines[size_t(row)];
        const Line& r = EdgeLines[size_t(row) + 1];
        const float first = excess ? 220.0f : level;
        const float last = excess ? level : float(kBaseY);
        const float lines = last + 1.0f - first;
        int n = 0;
        for (float y = first; y <= last; y += 1.0f) {
            ++n;
            auto c = [&](int from, int to) {
                return channel(from + Numbers::roundHalfEven(double(float(to - from) / lines * float(n))));
            };
            const QColor colour(c(start.red(), end.red()), c(start.green(), end.green()), c(start.blue(), end.blue()));
            canvas->line(QPoint(px((y - l.b) / l.a), px(y)), QPoint(px((y - r.b) / r.a), px(y)), colour);
        }
    });
}

// The pale tag an amount stands on when over its recommendation or over a band: its colour then reads
// whatever lies behind the tag, an excess band or the box's dark red.
const QColor kOverGround(255, 255, 224);

void SetLabelsAAD(const Targets& t, const std::array<float, 6>& ratios)
{
    for (size_t g = 0; g < 6; ++g) {
        QLabel* label = t.eaten[g];
        if (!label) continue;
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, eatenLabelColor(int(g), ratios[g]));
        label->setPalette(p);
    }
}

// A tag reaches this far past its text's letters on every side, and no further than this past the
// text's box: the amounts beside it keep clear of it.
constexpr int kTagMargin = 2;

// The room a one-line text's tag covers: its letters (left-aligned in its box) as high as the box,
// and the margin round them.
QRect tagArea(const QLabel* label)
{
    const int letters = std::min(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    return QRect(label->pos(), QSize(letters, label->height()))
        .adjusted(-kTagMargin, -kTagMargin, kTagMargin, kTagMargin);
}

// Whether the diet's pyramid draws anything but its ground within `area`.
bool drawnWithin(const BarCanvas* canvas, const QRect& area)
{
    const QImage& drawn = canvas->image();
    const QRgb ground = canvas->background().rgb();
    const QRect within = area.intersected(drawn.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (drawn.pixel(x, y) != ground) return true;
    return false;
}

// Each eaten amount in its dark colour (over its recommendation) stands on its pale tag, and so does
// any amount with a band drawn within its tag's reach (the excess bands run on below the base, under
// the amounts): its letters then read on the tag alone, in their colour moved just far enough to read
// there. The "200 Percent" caption, where the bands eaten twice over run under it, stands on a tag of
// the box's own ground.
void StandOnTags(const Targets& t, const std::array<float, 6>& ratios)
{
    constexpr size_t kFats = 3;  // its amount keeps one colour, never the dark one
    for (size_t g = 0; g < 6; ++g) {
        QLabel* label = t.eaten[g];
        DrawnPicture* tag = t.tags[g];
        if (!label || !tag) continue;
        const QRect area = tagArea(label);
        const bool tagged = (g != kFats && ratios[g] > 1.0f) || drawnWithin(t.diet, area);
        if (tagged) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText,
                       ReadableColour::readableOn(eatenLabelColor(int(g), ratios[g]), kOverGround));
            label->setPalette(p);
        }
        tag->setGeometry(area);
        tag->fill(kOverGround);
        tag->setVisible(tagged);
    }
    if (t.twice && t.twiceGround) {
        const QRect area = tagArea(t.twice);
        t.twiceGround->setGeometry(area);
        t.twiceGround->fill(t.diet->background());
        t.twiceGround->setVisible(drawnWithin(t.diet, area));
    }
}

QString plainNumber(float value)
{
    QString text = QString::number(double(value), 'f', 6);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}
}  // namespace

QColor eatenLabelColor(int group, float ratio)
{
    static const std::array<std::pair<QColor, QColor>, 6> colours = {{{QColor(255, 216, 176), QColor(220, 138, 20)},
                                                                      {QColor(188, 204, 155), QColor(1, 103, 1)},
                                                                      {QColor(240, 130, 121), QColor(205, 1, 1)},
                                                                      {QColor(218, 191, 5), QColor(218, 191, 5)},
                                                                      {QColor(192, 255, 255), QColor(2, 52, 205)},
                                                                      {QColor(192, 192, 255), QColor(129, 1, 129)}}};
    const auto& pair = colours[size_t(group)];
    return ratio > 1.0f ? pair.second : pair.first;
}

void Plot(const Targets& t, const std::array<QVariant, 6>& eaten, const std::array<float, 6>& recommended)
{
    trap("Plot", [&](ErrorScope& scope) {
        scope.step(10);
        t.diet->clear();
        t.usda->clear();
        scope.step(20);
        std::array<float, 6> amounts{};
        std::array<float, 6> ratios{};
        for (size_t g = 0; g < 6; ++g) {
            amounts[g] = eaten[g].isNull() ? 0.0f : eaten[g].toFloat();
            if (!(recommended[g] > 0)) throw AppError(ErrNo::DivisionByZero, QStringLiteral("Division by zero"));
            ratios[g] = amounts[g] / recommended[g];
        }
        scope.step(30);
        for (size_t g = 0; g < 6; ++g) {
            t.ratios[g]->setText(Numbers::format(double(ratios[g]) * 100.0, QStringLiteral("###.00")) +
                                 QLatin1Char('%'));
            t.eaten[g]->setText(Numbers::format(double(amounts[g]), QStringLiteral("##0.00")) +
                                QLatin1String(kUnits[g]));
            t.recommended[g]->setText(plainNumber(recommended[g]) + QLatin1String(kUnits[g]));
        }
        scope.step(60);
        SetLabelsAAD(t, ratios);
        scope.step(70);
        for (size_t g = 0; g < 6; ++g) {
            const float ratio = std::min(ratios[g], 2.0f);
            const Band& band = bands()[g];
            const int row = int(g) * 2;
            const QColor unfilled = kRecommended[g];
            ColorTriangleUSDA(t.usda, 0, band.left, band.right, Qt::white, kRecommended[g]);
            ColorTriangle(t.diet, row, band.left, band.right, unfilled, unfilled);
            const float level =
                GetActualArea(EdgeLines[size_t(row)], EdgeLines[size_t(row) + 1], band.width, kHeight, ratio);
            if (ratio > 1.0f) {
                ColorTriangle(t.diet, row, band.left, band.right, Qt::white, kFilled[g]);
                ColorTrapez(t.diet, true, level, row, Qt::white, kFilled[g]);
            } else {
                ColorTrapez(t.diet, false, level, row, Qt::white, kFilled[g]);
            }
        }
        StandOnTags(t, ratios);
    });
}

}  // namespace Pyramid
