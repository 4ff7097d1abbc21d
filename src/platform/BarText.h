#pragma once
// A value written over a bar that ends in a marker, in the bar graphs whose bars start under their
// values. The whole value stands on a small plate of one colour, in one ink that reads on it: the
// bar's colour with the bar's ink where the value lies over the bar, the ground's colour with the
// ground's ink where it lies beside it. The plate keeps clear of the marker, so the marker stays in
// view: the value stands at its own place when the marker leaves it room, else just past the
// marker, else just before it. The label's own text colour is the ink.

#include <QColor>
#include <QLabel>
#include <QList>
#include <QRegion>

class BarText : public QLabel {
    Q_OBJECT
public:
    explicit BarText(QWidget* parent = nullptr);

    // What a value stands over, in the parent's coordinates.
    struct Scene {
        QRect home;                    // the value's own box: its text starts at the left, its baseline as a label's
        QRect room;                    // where the plate may stand: it moves up or down into it, and along it
        QRect bar;                     // the bar as filled; empty for none
        QRect marker;                  // the bar's end marker
        QColor barPlate, onBar;        // the plate over the bar and the ink on it
        QColor groundPlate, onGround;  // the plate beside the bar and the ink on it
    };
    // Places the value for its text, set before: call again after the text or the scene changes.
    void place(const Scene& scene);

    // The ink with the part of the label it is drawn in (the label's coordinates): the whole plate.
    // None before place(): the label then draws as any label does.
    struct Ink {
        QRegion area;
        QColor colour;
    };
    const QList<Ink>& inks() const { return m_inks; }
    QColor plateColour() const { return m_plate; }
    // Where the text's baseline starts, in the label's coordinates.
    QPoint textOrigin() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kPad = 2;  // the plate's margin round the letters' ink
    static constexpr int kGap = 1;  // the least room between the plate and the marker
    QList<Ink> m_inks;
    QColor m_plate;
    QPoint m_origin;
    Scene m_scene{};
    bool m_placed = false;
};
