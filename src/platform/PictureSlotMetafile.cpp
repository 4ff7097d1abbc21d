// halvora-metafile: the program the picture slot starts to draw one picture, whatever its format. It
// reads the file's bytes from its standard input and writes the drawing as PNG to its standard output,
// answering 0 then; PictureLimits::kRefused when the bytes are no picture it can draw, kOutOfTime when
// its processor time ran out; any other ending (a crash, a kill) means no picture.
//
// Windows metafiles are drawn with libwmf, every other format with Qt's image readers. Both loop or
// take many seconds on some crafted files (libwmf on a bad bitmap header, the JPEG reader on a
// progressive file of thousands of scans), and no reader of outside bytes runs inside the program.
// The slot starts this process with its limits already set (processor time, memory, open files, no
// further processes, no file written; PictureSlot.cpp); when the processor time runs out the kernel
// signals it and it answers kOutOfTime. Once it has read its input and loaded the readers (or the
// metafile library's faces), it confines itself (DecoderConfinement.h) before it reads the bytes as a
// picture: from then on it can open no file, use no network and start no process. A picture larger
// than PictureLimits::kLargestSide is drawn scaled down to fit.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <vector>

#include "platform/DecoderConfinement.h"
#include "platform/PictureSlotLimits.h"

// libwmf's headers define short macro names that Qt's headers use: they come last.
#include <libwmf/api.h>
#include <libwmf/font.h>
#include <libwmf/gd.h>
#include <unistd.h>

namespace {
constexpr double kScreenDpi = 96;
constexpr double kLargestSide = PictureLimits::kLargestSide;

// The soft processor-time limit signals before the hard one kills: the slot tells the two apart.
extern "C" void outOfTime(int) { _exit(PictureLimits::kOutOfTime); }

// Only bytes that begin as a metafile go to libwmf: a placeable header's key, or the plain header
// (type 1 or 2, nine words long, version 1 or 3).
bool looksLikeMetafile(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() < 18) return false;
    const uchar* data = bytes.data();
    if (qFromLittleEndian<quint32>(data) == 0x9AC6CDD7u) return true;
    const quint16 type = qFromLittleEndian<quint16>(data);
    const quint16 headerWords = qFromLittleEndian<quint16>(data + 2);
    const quint16 version = qFromLittleEndian<quint16>(data + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

bool readInput(std::vector<unsigned char>& bytes)
{
    unsigned char buffer[65536];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) return false;
        if (bytes.size() + std::size_t(got) > PictureLimits::kLargestInput) return false;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

bool writeOutput(const std::vector<char>& png)
{
    std::size_t written = 0;
    while (written < png.size()) {
        const ssize_t put = write(STDOUT_FILENO, png.data() + written, png.size() - written);
        if (put <= 0) return false;
        written += std::size_t(put);
    }
    return true;
}

int appendToPng(void* context, char* buffer, int length)
{
    auto* png = static_cast<std::vector<char>*>(context);
    png->insert(png->end(), buffer, buffer + length);
    return length;
}

// The library's session, ended however the drawing ended. It is opened, and every face the
// library can map a metafile's font to is loaded into it, before the decoder is confined: from
// then on it can open no file.
struct Session {
    wmfAPI* api = nullptr;
    ~Session()
    {
        if (api) wmf_api_destroy(api);
    }
    bool open()
    {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        if (wmf_api_create(&api, flags, &options) != wmf_E_None) return false;
        // Every name maps to one of these families (an unknown one to Times), each in four faces.
        auto* fonts = static_cast<wmfFontData*>(api->font_data);
        for (const char* family : {"Times", "Helvetica", "Courier", "Symbol"})
            for (U16 weight : {400, 700})
                for (U8 italic : {0, 1}) {
                    wmfFont font{};
                    font.lfFaceName = const_cast<char*>(family);
                    font.lfWeight = weight;
                    font.lfItalic = italic;
                    fonts->map(api, &font);
                }
        return true;
    }
};

bool drawMetafile(Session& session, std::vector<unsigned char>& bytes, std::vector<char>& png)
{
    wmf_gd_t* device = WMF_GD_GetData(session.api);
    if (!(device->flags & WMF_GD_SUPPORTS_PNG)) return false;
    if (wmf_mem_open(session.api, bytes.data(), long(bytes.size())) != wmf_E_None) return false;
    wmfD_Rect box;
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_scan(session.api, 0, &box) != wmf_E_None ||
        wmf_display_size(session.api, &width, &height, kScreenDpi, kScreenDpi) != wmf_E_None || width == 0 ||
        height == 0)
        return false;
    const double scale = std::min(1.0, kLargestSide / std::max(width, height));
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    device->sink.function = appendToPng;
    device->bbox = box;
    device->width = std::max(1u, static_cast<unsigned int>(std::lround(width * scale)));
    device->height = std::max(1u, static_cast<unsigned int>(std::lround(height * scale)));
    if (wmf_play(session.api, 0, &box) != wmf_E_None) return false;
    wmf_mem_close(session.api);
    return !png.empty();
}

// Qt's image readers and its PNG writer, loaded (the plugins among them) before the decoder is
// confined: a probe of no bytes goes through every reader.
bool loadImageCoders()
{
    QBuffer none;
    QBuffer sink;
    if (!none.open(QIODevice::ReadOnly) || !sink.open(QIODevice::WriteOnly)) return false;
    QImageReader(&none).canRead();
    return QImageWriter(&sink, "png").canWrite();
}

// Any other format, read by Qt at no more than the largest side.
bool drawImage(const std::vector<unsigned char>& bytes, std::vector<char>& png)
{
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer source;
    source.setData(input);
    if (!source.open(QIODevice::ReadOnly)) return false;
    QImageReader reader(&source);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kLargestSide || size.height() > kLargestSide))
        reader.setScaledSize(size.scaled(int(kLargestSide), int(kLargestSide), Qt::KeepAspectRatio));
    QImage image;
    if (!reader.read(&image) || image.isNull()) return false;
    if (image.width() > kLargestSide || image.height() > kLargestSide)
        image = image.scaled(int(kLargestSide), int(kLargestSide), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray written;
    QBuffer sink(&written);
    if (!sink.open(QIODevice::WriteOnly) || !QImageWriter(&sink, "png").write(image)) return false;
    png.assign(written.cbegin(), written.cend());
    return true;
}
}  // namespace

int main()
{
    std::signal(SIGXCPU, outOfTime);
    std::vector<unsigned char> bytes;
    std::vector<char> png;
    if (!readInput(bytes)) return PictureLimits::kRefused;
    const bool metafile = looksLikeMetafile(bytes);
    Session session;
    if (!(metafile ? session.open() : loadImageCoders())) return PictureLimits::kRefused;
    // Nothing of the picture has been read as one yet; from here on the decoder can harm nothing.
    if (!DecoderConfinement::confine()) return PictureLimits::kRefused;
    const bool drawn = metafile ? drawMetafile(session, bytes, png) : drawImage(bytes, png);
    if (!drawn) return PictureLimits::kRefused;
    return writeOutput(png) ? 0 : PictureLimits::kRefused;
}
