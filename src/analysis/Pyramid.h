#pragma once
// The two food-guide pyramids of the diet analysis window (recommended and eaten), drawn on two bar
// canvases, with the 18 amount labels. A band eaten past its recommendation runs on below the base,
// drawn up to twice the recommendation while the labels give the ratio uncapped.

#include <QLabel>
#include <QVariant>
#include <array>

class BarCanvas;
class DrawnPicture;

namespace Pyramid {

struct Targets {
    BarCanvas* diet = nullptr;
    BarCanvas* usda = nullptr;
    std::array<QLabel*, 6> ratios{};       // lblGrainAmount ... lblMeatAmount
    std::array<QLabel*, 6> eaten{};        // lblGrainsAAD ... lblMEatAAD
    std::array<QLabel*, 6> recommended{};  // lblGrainsAAU ... lblMeatAAU
    // The pale tags the eaten amounts stand on when over their recommendations or over a band, each
    // drawn round its amount's letters over the excess bands and the lines there, under the amount.
    std::array<DrawnPicture*, 6> tags{};
    // The "200 Percent" caption and the tag of the box's ground it stands on where bands run under it,
    // drawn under the rule below the caption.
    QLabel* twice = nullptr;
    DrawnPicture* twiceGround = nullptr;
};

// Eaten and recommended amounts of grains, vegetables, fruits, fats, milk and meat; a Null eaten
// amount counts 0. The recommendations are above 0.
void Plot(const Targets& targets, const std::array<QVariant, 6>& eaten, const std::array<float, 6>& recommended);

// The text colour of an eaten-amount label for its ratio; the fats label keeps one colour whatever its ratio.
QColor eatenLabelColor(int group, float ratio);

}  // namespace Pyramid
