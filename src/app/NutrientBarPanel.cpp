#include "app/NutrientBarPanel.h"

#include <QFrame>
#include <QLabel>
#include <cmath>

#include "app/GlobalVariables.h"
#include "app/NutrientColumns.h"
#include "platform/Numbers.h"
#include "platform/ReadableColour.h"
#include "platform/WindowParts.h"

namespace {
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// The shortest text of a number: as many digits as it needs, no trailing zeros, no grouping.
QString general(double value) { return QString::number(value, 'g', 7); }

// Dark letters on a bar's colour stand well past the least contrast, so that their thin strokes,
// whose smoothed pixels blend into the plate, still read on it.
constexpr double kValueContrast = 7.0;
}  // namespace

NutrientBarPanel::NutrientBarPanel(const Look& look, QWidget* parent)
    : BarCanvas(look.size.width(), look.size.height(), 1, parent), m_look(look)
{
    setObjectName(QStringLiteral("pctNutrients"));
    // Dark, so that white values beside short bars and the coloured names can be read.
    setBackground(look.ground);
    for (int k = 0; k < kRows; ++k) {
        const Colours& c = look.colours[size_t(k)];
        shpNutrient[k] = new QFrame(this);
        shpNutrient[k]->setObjectName(indexed("shpNutrient", k));
        shpNutrient[k]->setGeometry(QRect(markerAt(k, 0), QSize(kMarker, kMarker)));
        shpNutrient[k]->setAutoFillBackground(true);
        QPalette p = shpNutrient[k]->palette();
        p.setColor(QPalette::Window, c.marker);
        if (look.markerEdge.isValid()) {
            p.setColor(QPalette::WindowText, look.markerEdge);
            shpNutrient[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
            shpNutrient[k]->setLineWidth(1);
        }
        shpNutrient[k]->setPalette(p);
        Label3[k] = new QLabel(this);
        Label3[k]->setObjectName(indexed("Label3", k));
        Label3[k]->setTextFormat(Qt::PlainText);
        QRect name = look.firstName.translated(0, look.pitch * k);
        if (look.nameTops.back() != 0) name.moveTop(look.nameTops[size_t(k)]);
        Label3[k]->setGeometry(name);
        // A name box starts a pixel past a full bar's marker; its letters a pixel further in, so that
        // at a scale between whole ones, where that pixel is less than two of the screen's, they still
        // stand clear of the marker.
        Label3[k]->setIndent(1);
        Label3[k]->setFont(look.nameFont);
        WindowParts::setTextColour(Label3[k], ReadableColour::readableOn(c.name, look.ground));
        // The value's letters stand centred on the marker, so they lie within its height.
        lblAmount[k] = new BarText(this);
        lblAmount[k]->setObjectName(indexed("lblAmount", k));
        lblAmount[k]->setGeometry(valueHome(k));
        lblAmount[k]->setFont(look.valueFont);
    }
}

QRect NutrientBarPanel::valueHome(int row) const
{
    return {m_look.value.left(), barTop(row) + m_look.markerDrop + (kMarker - m_look.value.height() + 1) / 2,
            m_look.value.width(), m_look.value.height()};
}

QPoint NutrientBarPanel::markerAt(int row, double length) const
{
    return QPoint(int(std::floor(length + 1.0)), barTop(row) + m_look.markerDrop);
}

void NutrientBarPanel::showNames()
{
    Label3[0]->setText(QStringLiteral("Calories"));
    for (int k = 1; k < kRows; ++k) Label3[k]->setText(G().gNutrient[k]);
}

void NutrientBarPanel::resetMarkers()
{
    for (int k = 0; k < kRows; ++k) shpNutrient[k]->move(markerAt(k, 0));
}

void NutrientBarPanel::showValues(bool shown)
{
    for (BarText* value : lblAmount) value->setVisible(shown);
}

void NutrientBarPanel::plot(const std::array<double, kRows>& totals)
{
    clear();
    showNames();
    const QColor white(255, 255, 255);
    for (int k = 0; k < kRows; ++k) {
        const Colours& c = m_look.colours[size_t(k)];
        const int top = barTop(k);
        const int bottom = top + m_look.barHeight;
        if (m_look.outlined)
            outline({QPoint(kBarLeft, bottom), QPoint(kBarLeft, top), QPoint(kBarLeft + kFull, top),
                     QPoint(kBarLeft + kFull, bottom), QPoint(kBarLeft, bottom)},
                    c.outline);
        const bool calories = k == 0;
        const bool known = calories || !NutrientColumns::canonical(G().gNutrient[k]).isEmpty();
        const double total = totals[size_t(k)];
        const double target = calories ? double(G().gDietCalories) : double(G().gNutRecommended[k]);
        const bool hasTarget = calories ? target != 0 : target > 0;
        const double scale = hasTarget ? target : total == 0 ? 1 : total;
        const double reached = hasTarget && total >= target ? target : total;
        const double length = known ? reached * kFull / scale : 0;
        const int width = Numbers::toInt32(length);
        if (known) gradientFill(kBarLeft, kBarLeft + width, top, bottom, white, c.fill);
        shpNutrient[k]->move(markerAt(k, length));
        if (known)
            lblAmount[k]->setText(Numbers::format(total, QStringLiteral("####.00")) +
                                  (calories ? QStringLiteral("kcal") : G().gNutUnits[k]) + QLatin1Char('/') +
                                  (hasTarget ? general(target) : QStringLiteral("NA")));
        else
            lblAmount[k]->clear();
        // The value on a plate clear of the marker: the bar's colour with dark letters that read
        // on it where it lies over the bar, the panel's with white ones beside it.
        const QRect bar(QPoint(kBarLeft, top), QPoint(kBarLeft + (known ? width : -1), bottom));
        // It stays off the neighbouring rows, and inside the bar's frame where the bar has one.
        const QRect room = m_look.outlined
                               ? QRect(QPoint(kBarLeft + 1, top + 1), QPoint(kBarLeft + kFull - 1, bottom - 1))
                               : QRect(QPoint(kBarLeft, bottom - m_look.pitch + 2),
                                       QPoint(m_look.firstName.left() - 2, top + m_look.pitch - 2));
        lblAmount[k]->place({valueHome(k), room, bar, shpNutrient[k]->geometry(), c.fill,
                             ReadableColour::readableOn(c.text, c.fill, kValueContrast), m_look.ground,
                             ReadableColour::plainOn(m_look.ground)});
    }
}
