#pragma once
// The nutrient panel of the meal journal and the menu generator: calories and the nine tracked
// nutrients of the current diet, each a bar against its target on a dark ground, with an end marker,
// the value written over the bar's start ("amount unit/target") and the nutrient's name beside it.
// One set of rules for both windows:
// - a bar is full at its target; a nutrient without a positive target, and a calorie target of 0,
//   are no target: the bar is then full for any amount and empty for none, and the text reads "NA";
//   a negative calorie target is still the diet's target (the plan asks to adjust it), which every
//   amount reaches;
// - a row whose nutrient is not a column of the food table shows no bar and no value;
// - each value stands whole on a plate of one colour clear of its marker (BarText): the bar's colour
//   with dark letters over the bar, the panel's with white ones beside it; the names are their
//   design colours moved just far enough to read on the ground;
// - the value's letters stand centred on the marker's height, at the value's own place unless the
//   marker lies there: then just past the marker, or just before it.
// The windows lay the bars out and colour them each in their own way (`Look`).

#include <QColor>
#include <QFont>
#include <QRect>
#include <array>

#include "platform/BarCanvas.h"
#include "platform/BarText.h"

class QFrame;
class QLabel;

class NutrientBarPanel : public BarCanvas {
    Q_OBJECT
public:
    static constexpr int kRows = 10;     // calories, then the nine tracked nutrients
    static constexpr int kBarLeft = 10;  // where every bar starts
    static constexpr int kFull = 250;    // a full bar's length
    static constexpr int kMarker = 10;   // the end marker's side

    // A bar's colours: its fill runs from white to `fill`; `text` is the value's design colour over
    // the bar and `name` the name's; `outline` frames the bar's full length in a look with frames.
    struct Colours {
        QColor fill, name, marker, text, outline;
    };
    // Where a window puts its bars, and in which colours (in the panel's pixels). A bar's fill runs
    // `barHeight` + 1 rows down from its top; the bars follow each other by `pitch`.
    struct Look {
        QSize size;
        QColor ground;
        std::array<Colours, kRows> colours;
        int firstTop = 0;
        int pitch = 0;
        int barHeight = 0;
        int markerDrop = 0;  // the marker's top below its bar's top
        bool outlined = false;
        QColor markerEdge;  // a one-pixel outline round each marker, inside its square; none when invalid
        QRect value;        // the value boxes' left, width and height (its top follows the marker)
        QRect firstName;    // the first name's box; the others follow by the pitch
        std::array<int, kRows> nameTops{};  // each name's own top instead, where the last is not 0
        QFont valueFont, nameFont;
    };

    explicit NutrientBarPanel(const Look& look, QWidget* parent = nullptr);

    // Draws the bars of the totals (row 0 calories, rows 1 to 9 the tracked nutrients; an empty
    // total counts 0) against the current diet's targets.
    void plot(const std::array<double, kRows>& totals);
    // The names of the current diet's nutrients.
    void showNames();
    // Every marker back at the start of its bar, as for a day with nothing eaten.
    void resetMarkers();
    // Shows or hides the value texts.
    void showValues(bool shown);

    std::array<QLabel*, kRows> Label3{};  // the nutrients' names
    std::array<BarText*, kRows> lblAmount{};
    std::array<QFrame*, kRows> shpNutrient{};

private:
    int barTop(int row) const { return m_look.firstTop + m_look.pitch * row; }
    QPoint markerAt(int row, double length) const;
    QRect valueHome(int row) const;  // where a value stands when its marker leaves it room

    Look m_look;
};
