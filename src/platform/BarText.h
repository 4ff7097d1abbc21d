#pragma once
// A value written over the start of a bar, on a dark ground, in the bar graphs whose bar ends in a
// marker: the bar and its marker may end anywhere under the text, so each part of a letter takes
// the ink that reads on what lies behind it, the bar's ink over the bar, the marker's over the
// marker and the ground's elsewhere. Letters over the marker are outlined in the opposite of their
// ink, so thin strokes stand apart from a marker of any lightness. The label's own text colour is
// the ink most of the text is drawn in.

#include <QColor>
#include <QLabel>
#include <QList>
#include <QRegion>

class BarText : public QLabel {
    Q_OBJECT
public:
    explicit BarText(QWidget* parent = nullptr);

    // The bar covers `bar` and its marker `marker` (both in the parent's coordinates); the ground
    // lies around them. Call again after the text or the place changes.
    void setInks(const QRect& bar, const QRect& marker, const QColor& onBar, const QColor& onMark,
                 const QColor& onGround);

    // Each ink with the part of the label it is drawn in (the label's coordinates). None before
    // setInks: the label then draws as any label does.
    struct Ink {
        QRegion area;
        QColor colour;
    };
    const QList<Ink>& inks() const { return m_inks; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr qreal kEdge = 1.5;   // the outline's width round letters over the marker
    static constexpr int kMarkReach = 2;  // how far past the marker its ink and outline reach
    QList<Ink> m_inks;
    QRegion m_markArea;
    QColor m_edge;
};
