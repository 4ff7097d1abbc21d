#pragma once
// Layout measures given in twips (1/1440 inch): 15 twips make a pixel at 96 dots per inch.

#include <QRect>

constexpr int kTwipsPerPixel = 15;

inline QRect twips(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}
