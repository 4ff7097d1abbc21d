#pragma once
// What the program (PictureDecoder.cpp) and its decoder, halvora-metafile (PictureSlotMetafile.cpp),
// agree on: how many bytes a picture may have, the box a drawing is asked for, how large the answer for
// a box may be, and how the decoder says how it ended.
//
// The program starts the decoder as `halvora-metafile <width> <height> <scale>`: the box, in device
// pixels, that the drawing is shown in, and the screen's device pixels a pixel (a decimal with a point;
// 1 when not given). The decoder reads the picture at no more than the box's size (a JPEG scaled as it is
// decoded) and answers a drawing no larger than the box; a smaller picture is drawn at its size times the
// scale, so that it keeps its size on the screen, fitted to the box should that be larger.

#include <cstddef>

namespace PictureLimits {

// The largest picture file shown, in bytes; larger ones are refused unread.
constexpr std::size_t kLargestInput = 16 * 1024 * 1024;
// The longest side of a box a drawing is asked for.
constexpr int kLargestSide = 2000;
// The screen scales a drawing is asked for.
constexpr double kSmallestScale = 0.25;
constexpr double kLargestScale = 8;
// The most bytes the program takes from the decoder for a box: the PNG of a drawing of the box's size
// (32 bits a pixel) stored without compression, with room for its chunk headers.
constexpr std::size_t largestOutput(int width, int height)
{
    return std::size_t(width) * std::size_t(height) * 4 + std::size_t(width + height) * 16 + 65536;
}

// The decoder's exit codes: 0 with the PNG on its standard output; kRefused when the bytes are no
// picture it can draw (or the box it was given is none); kOutOfTime when its processor time ran out.
constexpr int kRefused = 1;
constexpr int kOutOfTime = 3;

}  // namespace PictureLimits
