#include "PictureFiles.h"

#include <QBuffer>
#include <QIODevice>
#include <QImage>
#include <QRandomGenerator>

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

}  // namespace TestPictures
