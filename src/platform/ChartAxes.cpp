#include "platform/ChartAxes.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>

namespace ChartAxes {

namespace {
// The chart library keeps 4 pixels either side of a label, and its text items 4 pixels of margin
// around the text; one pixel more against rounding.
constexpr double kLabelPadding = 2 * 4.0 + 1.0;
constexpr double kTextMargin = 2 * 4.0;

int labelCount(int count, int step) { return (count + step - 1) / step; }

QSizeF turned(const QSizeF& label, int angle)
{
    if (angle == 0) return label;
    if (angle == -90) return label.transposed();
    const double side = (label.width() + label.height()) * std::sqrt(0.5);
    return QSizeF(side, side);
}

// Labels on a category axis share its width with one slot more than there are labels.
bool fitsAcross(int count, int step, double width, const QSizeF& label, int angle)
{
    const double room = width / (labelCount(count, step) + 1) - kLabelPadding;
    return turned(label, angle).width() <= room;
}

// The plot's size and the height its date labels may take. The chart gives its axes at most 40 % of
// its height within its margins; before the chart has been laid out in its view, the view's size
// stands in, less the room of the value axes and the margins.
QSizeF labelRoom(QChart* chart)
{
    QSizeF size = chart->size();
    double width = chart->plotArea().width();
    if (QGraphicsScene* scene = chart->scene(); scene && !scene->views().isEmpty()) {
        const QSize viewport = scene->views().constFirst()->viewport()->size();
        if (width < 1 || std::abs(size.width() - viewport.width()) > 2) {
            size = viewport;
            width = viewport.width() - 160;
        }
    }
    return QSizeF(std::max(40.0, width), std::max(0.0, 0.4 * (size.height() - 40) - kLabelPadding - 4));
}

QString shortFormat() { return QLocale().dateFormat(QLocale::ShortFormat); }

// The short date form without its year ("d MMM yyyy" gives "d MMM", "M/d/yy" "M/d").
QString formatWithoutYear()
{
    QString format = shortFormat();
    static const QRegularExpression year(QStringLiteral("[^dM]*y+[^dM]*$|^y+[^dM]*"));
    format.remove(year);
    return format.isEmpty() ? shortFormat() : format;
}

// The widest of the days' labels. A text's width is measured once in the run (a chart drawn again
// over the same days, or fitted again, measures nothing), and without a year or a weekday name the
// days of one date of the year share their label, so five years of days give some 366 texts.
QSizeF widestLabel(const QFont& font, const QList<QDate>& days, const QString& format)
{
    static QHash<QString, QHash<QString, double>> widths;  // by font and screen density, then by text
    const QScreen* screen = QGuiApplication::primaryScreen();
    QHash<QString, double>& measured =
        widths[font.key() + QLatin1Char('@') + QString::number(screen ? screen->logicalDotsPerInch() : 0.0)];
    const QFontMetricsF metrics(font);
    const bool byDateOfYear = !format.contains(QLatin1Char('y')) && !format.contains(QLatin1String("ddd"));
    QSet<int> datesOfYear;
    double widest = 0;
    for (const QDate& day : days) {
        if (byDateOfYear) {
            const int dateOfYear = day.month() * 32 + day.day();
            if (datesOfYear.contains(dateOfYear)) continue;
            datesOfYear.insert(dateOfYear);
        }
        const QString text = day.toString(format);
        auto width = measured.constFind(text);
        if (width == measured.constEnd()) width = measured.insert(text, metrics.horizontalAdvance(text));
        widest = std::max(widest, *width);
    }
    return QSizeF(widest + kTextMargin, metrics.height() + kTextMargin);
}

struct Labelling {
    QString format;
    DateFit fit;
    bool operator==(const Labelling& other) const
    {
        return format == other.format && fit.step == other.fit.step && fit.angle == other.fit.angle;
    }
};

// The full form where it fits at the least step; else the form without the year, thinned as needed.
Labelling chooseLabelling(const QFont& font, const QList<QDate>& days, int minimumStep, const QSizeF& room)
{
    const int count = int(days.size());
    const auto atLeastStep = [minimumStep](const DateFit& fit) {
        return fit.whole && fit.step <= std::max(1, minimumStep);
    };
    // A wider label never fits where a narrower one does not: where the first day's full label does
    // not fit at the least step, no day's is measured.
    if (atLeastStep(fitDateLabels(count, minimumStep, room, widestLabel(font, days.mid(0, 1), shortFormat())))) {
        Labelling full{shortFormat(), fitDateLabels(count, minimumStep, room, widestLabel(font, days, shortFormat()))};
        if (atLeastStep(full.fit)) return full;
    }
    const QString shorter = formatWithoutYear();
    return {shorter, fitDateLabels(count, minimumStep, room, widestLabel(font, days, shorter))};
}

void applyLabels(QCategoryAxis* axis, const QList<QDate>& days, const Labelling& labelling)
{
    for (const QString& label : axis->categoriesLabels()) axis->remove(label);
    const QLocale locale;
    for (int i = 0; i < days.size(); i += labelling.fit.step)
        axis->append(locale.toString(days[i], labelling.format), i);
    axis->setLabelsAngle(labelling.fit.angle);
}
}  // namespace

DateFit fitDateLabels(int count, int minimumStep, const QSizeF& room, const QSizeF& label)
{
    DateFit fit;
    fit.step = std::max(1, minimumStep);
    if (count <= 0) return fit;
    const std::array<int, 3> angles = {0, -45, -90};
    for (int angle : angles) {
        if (turned(label, angle).height() <= room.height() && fitsAcross(count, fit.step, room.width(), label, angle)) {
            fit.angle = angle;
            return fit;
        }
    }
    // Thinned: the turn that takes the least width among those whose height fits.
    fit.angle = -90;
    bool tallEnough = false;
    double narrowest = 0;
    for (int angle : angles) {
        const QSizeF size = turned(label, angle);
        if (size.height() > room.height() || (tallEnough && size.width() >= narrowest)) continue;
        tallEnough = true;
        narrowest = size.width();
        fit.angle = angle;
    }
    while (fit.step < count && !fitsAcross(count, fit.step, room.width(), label, fit.angle)) ++fit.step;
    fit.whole = tallEnough && fitsAcross(count, fit.step, room.width(), label, fit.angle);
    return fit;
}

int setDateLabels(QChart* chart, QCategoryAxis* axis, const QList<QDate>& days, int minimumStep)
{
    const QFont font = axis->labelsFont();
    Labelling labelling = chooseLabelling(font, days, minimumStep, labelRoom(chart));
    applyLabels(axis, days, labelling);
    // A chart that changes its size fits its labels again; the follower goes with the axis or with
    // the next labelling.
    delete axis->findChild<QObject*>(QStringLiteral("dateLabelFollower"), Qt::FindDirectChildrenOnly);
    auto* follower = new QObject(axis);
    follower->setObjectName(QStringLiteral("dateLabelFollower"));
    QObject::connect(chart, &QChart::plotAreaChanged, follower, [=]() mutable {
        const Labelling now = chooseLabelling(font, days, minimumStep, labelRoom(chart));
        if (now == labelling) return;
        labelling = now;
        applyLabels(axis, days, labelling);
    });
    return labelling.fit.step;
}

double wholeStep(double rough)
{
    if (!(rough > 1 / 0.75)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double multiple : {1.0, 2.0, 5.0})
        if (multiple * power >= rough * 0.75) return multiple * power;
    return 10 * power;
}

void wholeNumberTicks(QValueAxis* axis, int divisions)
{
    const double step = wholeStep((axis->max() - axis->min()) / std::max(1, divisions));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(QStringLiteral("%.0f"));
}

void wholeNumberRange(QValueAxis* axis, double low, double high, int divisions)
{
    const double step = wholeStep((high - low) / std::max(1, divisions));
    const double lower = std::floor(low / step) * step;
    double upper = std::ceil(high / step) * step;
    if (upper <= lower) upper = lower + step;
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(lower, upper);
    axis->setTickCount(int(std::lround((upper - lower) / step)) + 1);
    axis->setLabelFormat(QStringLiteral("%.0f"));
}

void divisionTicks(QValueAxis* axis, double low, double high, int divisions)
{
    divisions = std::max(1, divisions);
    int decimals = 0;
    for (int i = 0; i <= divisions; ++i) {
        const double cents = std::round((low + (high - low) * i / divisions) * 100);
        const int needed = std::fmod(cents, 10) != 0 ? 2 : std::fmod(cents, 100) != 0 ? 1 : 0;
        decimals = std::max(decimals, needed);
    }
    axis->setTickType(QValueAxis::TicksFixed);
    axis->setRange(low, high);
    axis->setTickCount(divisions + 1);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
}

}  // namespace ChartAxes
