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

QByteArray phonePhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator grain(quint32(width) * 7 + quint32(height));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 noise = grain.generate();
            const auto channel = [noise](int base, int shift) {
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
    const PictureLimits::AnswerHeader header{PictureLimits::kAnswerMagic, width, quint32(pixels.height()), width * 4};
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (int y = 0; y < pixels.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), qsizetype(width) * 4);
    return bytes;
}

}  // namespace TestPictures
