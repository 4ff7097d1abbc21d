/*
 * Builds picture files in memory for tests and benchmarks. Images are encoded through an in-memory
 * buffer, a JPEG gets an orientation segment spliced in, a noisy gradient photo is made from a
 * fixed seed, and an image is laid out as the decoder's answer: a header, then packed rows.
 */
#include "PictureFiles.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QRandomGenerator>

#include "pictures/PictureSlotLimits.h"

namespace TestPictures {

QByteArray encoded(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QByteArray withOrientation(const QByteArray& jpeg, int orientation)
{
    // Little-endian TIFF header, one directory of one entry: Orientation (0x0112), a SHORT, the value.
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    exif += char(orientation);
    exif += QByteArray(7, '\0');  // the value's unused half, and no next directory
    // A JPEG segment length counts its two length bytes but not the marker: 24 + 1 + 7 payload
    // bytes give 34.
    const int length = int(exif.size()) + 2;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif;
    // After the start of image and the segment that follows it (the writer's JFIF header).
    const qsizetype first =
        jpeg.size() > 6 && uchar(jpeg[2]) == 0xFF ? 4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5])) : 2;
    return jpeg.left(first) + segment + jpeg.mid(first);
}

QByteArray phonePhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Seeded from the size, so equal sizes give identical bytes.
    QRandomGenerator grain(quint32(width) * 7 + quint32(height));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 noise = grain.generate();
            const auto channel = [noise](int base, int shift) {
                // One noise byte mod 56, less 28, shifts the channel by -28 to 27 before clamping
                // to 0–255.
                return qBound(0, base + int((noise >> shift) & 0xFF) % 56 - 28, 255);
            };
            line[x] = qRgb(channel((x / 16) % 256, 0), channel((y / 12) % 256, 8), channel(128, 16));
        }
    }
    return encoded(image, "JPEG", 90);
}

QByteArray decoderAnswer(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const auto width = quint32(pixels.width());
    // The stride is width × 4 bytes, and the rows are copied unpadded to match it.
    const PictureLimits::AnswerHeader header{PictureLimits::kAnswerMagic, width, quint32(pixels.height()), width * 4};
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), qsizetype(width) * 4);
    return bytes;
}

}  // namespace TestPictures
