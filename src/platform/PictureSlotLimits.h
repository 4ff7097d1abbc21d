#pragma once
// What the picture slot (PictureSlot.cpp) and its decoder, halvora-metafile (PictureSlotMetafile.cpp),
// agree on: how many bytes a picture may have, how large a drawing comes back, and how the decoder
// says how it ended.

#include <cstddef>

namespace PictureLimits {

// The largest picture file shown, in bytes; larger ones are refused unread.
constexpr std::size_t kLargestInput = 16 * 1024 * 1024;
// The longest side of a drawing the decoder answers; a larger picture is drawn scaled down to fit.
constexpr int kLargestSide = 2000;
// The most bytes the slot takes from the decoder: the PNG of the largest drawing stored without
// compression, with room for its chunk headers.
constexpr std::size_t kLargestOutput = std::size_t(kLargestSide) * kLargestSide * 4 + kLargestSide * 16 + 65536;

// The decoder's exit codes: 0 with the PNG on its standard output; kRefused when the bytes are no
// picture it can draw; kOutOfTime when its processor time ran out.
constexpr int kRefused = 1;
constexpr int kOutOfTime = 3;

}  // namespace PictureLimits
