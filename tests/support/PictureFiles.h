#pragma once
// Picture files made in memory, for the tests and the benchmarks alike: an image encoded as a file,
// a photo as a phone takes it, and a drawing as the decoder answers it. Qt Gui only.

#include <QByteArray>

class QImage;

namespace TestPictures {

// `image` as a file of `format` ("PNG", "JPEG", …), at `quality` (-1: the writer's default).
QByteArray encoded(const QImage& image, const char* format, int quality = -1);

// A photo as a phone takes it: a JPEG at quality 90 of a soft gradient under grain of its own, about 5 MB
// at 4000 x 3000.
QByteArray phonePhoto(int width = 4000, int height = 3000);

// `image` as the decoder answers it (PictureLimits::AnswerHeader): the header, then its pixels.
QByteArray decoderAnswer(const QImage& image);

// The JPEG `jpeg` with the orientation tag a camera writes (EXIF, 1 to 8: 6 for a phone held upright, its
// picture stored on its side, to be turned a quarter clockwise), in a segment of its own after the
// file's first one.
QByteArray withOrientation(const QByteArray& jpeg, int orientation);

}  // namespace TestPictures
