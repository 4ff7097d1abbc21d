// Windows metafiles, which Qt cannot read, drawn by libwmf into a PNG that Qt then reads. Kept apart
// from PictureSlot.cpp because libwmf's headers need the FreeType include folders.
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <cmath>

#include "platform/PictureSlot.h"

// After Qt's headers: libwmf's define short macro names that would break them.
#include <libwmf/api.h>
#include <libwmf/gd.h>

namespace {
// A metafile may claim any size; one larger than this is drawn scaled down to fit, since the box
// shows pictures far smaller and a claimed size of thousands of inches would exhaust the memory.
constexpr double kLargestSide = 2000;
constexpr double kScreenDpi = 96;

// Only bytes that begin as a metafile reach libwmf: a placeable header's key, or the plain header
// (type 1 or 2, nine words long, version 1 or 3).
bool looksLikeMetafile(const QByteArray& bytes)
{
    if (bytes.size() < 18) return false;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (qFromLittleEndian<quint32>(data) == 0x9AC6CDD7u) return true;
    const quint16 type = qFromLittleEndian<quint16>(data);
    const quint16 headerWords = qFromLittleEndian<quint16>(data + 2);
    const quint16 version = qFromLittleEndian<quint16>(data + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

int appendToPng(void* context, char* buffer, int length)
{
    static_cast<QByteArray*>(context)->append(buffer, length);
    return length;
}

// Ends the library's session however the drawing ended.
struct Session {
    wmfAPI* api = nullptr;
    ~Session()
    {
        if (api) wmf_api_destroy(api);
    }
};
}  // namespace

QImage PictureSlot::decodeMetafile(const QByteArray& bytes)
{
    if (!looksLikeMetafile(bytes)) return QImage();
    Session session;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&session.api, flags, &options) != wmf_E_None) return QImage();
    wmf_gd_t* device = WMF_GD_GetData(session.api);
    if (!(device->flags & WMF_GD_SUPPORTS_PNG)) return QImage();
    // The library reads from the buffer without writing to it.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData()));
    if (wmf_mem_open(session.api, data, long(bytes.size())) != wmf_E_None) return QImage();
    wmfD_Rect box;
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_scan(session.api, 0, &box) != wmf_E_None ||
        wmf_display_size(session.api, &width, &height, kScreenDpi, kScreenDpi) != wmf_E_None || width == 0 ||
        height == 0)
        return QImage();
    const double scale = std::min(1.0, kLargestSide / std::max(width, height));
    QByteArray png;
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    device->sink.function = appendToPng;
    device->bbox = box;
    device->width = std::max(1u, static_cast<unsigned int>(std::lround(width * scale)));
    device->height = std::max(1u, static_cast<unsigned int>(std::lround(height * scale)));
    if (wmf_play(session.api, 0, &box) != wmf_E_None) return QImage();
    wmf_mem_close(session.api);
    return QImage::fromData(png, "PNG");
}
