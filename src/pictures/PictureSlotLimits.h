#pragma once
// What the program (DecoderProcess.cpp) and its decoder, halvora-metafile (PictureSlotMetafile.cpp),
// agree on: how many bytes a picture may have, the box a drawing is asked for, the answer for a box and
// its size, and how the decoder says how it ended.
//
// The program starts the decoder as `halvora-metafile <width> <height> <scale>`: the box, in device
// pixels, that the drawing is shown in, and the screen's device pixels a pixel (a decimal with a point;
// 1 when not given). The decoder reads the picture at no more than the box's size (a JPEG scaled as it is
// decoded) and answers a drawing no larger than the box; a smaller picture is drawn at its size times the
// scale, so that it keeps its size on the screen, fitted to the box should that be larger.

#include <cstddef>
#include <cstdint>

namespace PictureLimits {

// The largest picture file shown, in bytes; larger ones are refused unread.
constexpr std::size_t kLargestInput = 16 * 1024 * 1024;
// The longest side of a box a drawing is asked for.
constexpr int kLargestSide = 2000;
// The decoder's answer: this header, in the machine's own byte order (both ends run on one machine),
// then the drawing's pixels line after line, each a 32-bit 0xAARRGGBB word with its colour not
// multiplied by its alpha (QImage::Format_ARGB32, in which every value is a colour). Nothing else is
// taken from the decoder, and nothing of it is parsed but this header.
struct AnswerHeader {
    std::uint32_t magic;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bytesPerLine;  // width * 4: lines follow each other with no padding
};
constexpr std::uint32_t kAnswerMagic = 0x4C564448;  // "HDVL" read as bytes on a little-endian machine
static_assert(sizeof(AnswerHeader) == 16, "the header has no padding");
// The screen scales a drawing is asked for.
constexpr double kSmallestScale = 0.25;
constexpr double kLargestScale = 8;

// The bytes of the answer for a drawing of `width` x `height` pixels; the most the program takes for a
// box is the answer for a drawing of the box's size.
constexpr std::size_t answerSize(int width, int height)
{
    return sizeof(AnswerHeader) + std::size_t(width) * std::size_t(height) * 4;
}

// The decoder's exit codes: 0 with the answer on its standard output; kRefused when the bytes are no
// picture it can draw (or the box it was given is none); kOutOfTime when its processor time ran out;
// kNotReady when it could not load its readers or confine itself, before it read the bytes as a
// picture (no fault of theirs).
constexpr int kRefused = 1;
constexpr int kOutOfTime = 3;
constexpr int kNotReady = 4;

}  // namespace PictureLimits
