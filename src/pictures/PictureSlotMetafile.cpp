// halvora-metafile <width> <height> [<scale>]: the program the picture slot starts to draw one picture,
// whatever its format, for a box of that many device pixels on a screen of `scale` device pixels a pixel
// (PictureSlotLimits.h). It reads the file's bytes from its standard input and writes the drawing to its
// standard output as a fixed header and raw pixels (PictureLimits::AnswerHeader), answering 0 then;
// PictureLimits::kRefused when the bytes are no picture it can draw, kOutOfTime when its processor time
// ran out, kNotReady when it could not load its readers or confine itself; any other ending (a crash, a
// kill) means no picture.
//
// Windows metafiles are drawn with libwmf, every other format with Qt's image readers. Both loop or
// take many seconds on some crafted files (libwmf on a bad bitmap header, the JPEG reader on a
// progressive file of thousands of scans), and no reader of outside bytes runs inside the program.
// The program starts this process with its limits already set (processor time, memory, open files, no
// further processes, no file written; PictureDecoder.cpp); when the processor time runs out the kernel
// signals it and it answers kOutOfTime. Before it reads a byte it lets go of every privilege of whoever
// started it (DecoderConfinement::dropPrivileges: root becomes nobody). Once it has read its input and loaded the
// readers (or the metafile library's faces), it confines itself (DecoderConfinement.h) before it reads the bytes as a
// picture: from then on it can open no file, use no network and start no process. A picture larger
// than the box is read at the box's size (a JPEG is scaled as it is decoded, so a phone's photo costs
// little) and drawn to fit it; a smaller one is drawn at its size times the screen's scale; a photo is
// turned the way its camera says it was held (its orientation tag). Whatever the format, the drawing is
// decoded here, never in the program: the program reads nothing of the answer but its header and copies
// its pixels.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "pictures/DecoderConfinement.h"
#include "pictures/PictureSlotLimits.h"

// libwmf's headers define short macro names that Qt's headers use: they come last.
#include <libwmf/api.h>
#include <libwmf/font.h>
#include <libwmf/gd.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr double kScreenDpi = 96;

// The soft processor-time limit signals before the hard one kills: the slot tells the two apart.
extern "C" void outOfTime(int) { _exit(PictureLimits::kOutOfTime); }

// The picture's bytes, read whole from the standard input into memory of their own: room for the
// largest picture, taken in large pages where the system has them, so that a photo's megabytes are
// neither copied again as they come nor met page by page.
class Input {
public:
    Input()
    {
        void* room = mmap(nullptr, kRoom, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (room == MAP_FAILED) return;
        m_data = static_cast<unsigned char*>(room);
        madvise(room, kRoom, MADV_HUGEPAGE);
    }
    ~Input()
    {
        if (m_data) munmap(m_data, kRoom);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // False when the input fails or holds more than the largest picture.
    bool read()
    {
        if (!m_data) return false;
        for (;;) {
            const ssize_t got = ::read(STDIN_FILENO, m_data + m_size, kRoom - m_size);
            if (got == 0) return m_size <= PictureLimits::kLargestInput;
            if (got < 0) return false;
            m_size += std::size_t(got);
            if (m_size > PictureLimits::kLargestInput) return false;
        }
    }
    unsigned char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    static constexpr std::size_t kRoom = PictureLimits::kLargestInput + 4096;
    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};

// Only bytes that begin as a metafile go to libwmf: a placeable header's key, or the plain header
// (type 1 or 2, nine words long, version 1 or 3).
bool looksLikeMetafile(const Input& bytes)
{
    if (bytes.size() < 18) return false;
    const uchar* data = bytes.data();
    if (qFromLittleEndian<quint32>(data) == 0x9AC6CDD7u) return true;
    const quint16 type = qFromLittleEndian<quint16>(data);
    const quint16 headerWords = qFromLittleEndian<quint16>(data + 2);
    const quint16 version = qFromLittleEndian<quint16>(data + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

// The box named on the command line: two whole numbers from 1 to PictureLimits::kLargestSide.
QSize askedBox(int argc, char** argv)
{
    if (argc != 3 && argc != 4) return QSize();
    const auto side = [](const char* text) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        return end != text && *end == '\0' && value >= 1 && value <= PictureLimits::kLargestSide ? int(value) : 0;
    };
    const QSize box(side(argv[1]), side(argv[2]));
    return box.width() > 0 && box.height() > 0 ? box : QSize();
}

// The screen's scale named on the command line after the box, 1 when none is; 0 when it is no number
// between PictureLimits::kSmallestScale and kLargestScale.
double askedScale(int argc, char** argv)
{
    if (argc != 4) return 1;
    char* end = nullptr;
    const double scale = std::strtod(argv[3], &end);
    const bool valid = end != argv[3] && *end == '\0' && scale >= PictureLimits::kSmallestScale &&
                       scale <= PictureLimits::kLargestScale;
    return valid ? scale : 0;
}

// The size a picture of `natural` pixels is drawn at for `box`: its size on the screen (its pixels times
// the screen's scale) when the box holds that, else fitted to the box with its shape kept.
QSize drawnSize(QSize natural, QSize box, double scale)
{
    const double width = natural.width() * scale;
    const double height = natural.height() * scale;
    if (width <= box.width() && height <= box.height())
        return QSize(std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height))));
    return natural.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

bool writeAll(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t put = write(STDOUT_FILENO, bytes + written, size - written);
        if (put <= 0) return false;
        written += std::size_t(put);
    }
    return true;
}

// The drawing as the program takes it: the header, then its pixels line after line.
bool writeDrawing(const QImage& drawing)
{
    const QImage image = drawing.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return false;
    const auto width = std::uint32_t(image.width());
    const PictureLimits::AnswerHeader header{PictureLimits::kAnswerMagic, width, std::uint32_t(image.height()),
                                             width * 4};
    if (!writeAll(&header, sizeof header)) return false;
    for (int y = 0; y < image.height(); ++y)
        if (!writeAll(image.constScanLine(y), header.bytesPerLine)) return false;
    return true;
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

// Drawn by the library into an image of its own, whose true-colour pixels (0x7FRRGGBB, with the
// library's 7-bit transparency, which it draws none of, in the top byte) are taken as opaque.
bool drawMetafile(Session& session, const Input& bytes, QSize asked, double scale, QImage& drawing)
{
    wmf_gd_t* device = WMF_GD_GetData(session.api);
    if (wmf_mem_open(session.api, bytes.data(), long(bytes.size())) != wmf_E_None) return false;
    wmfD_Rect box;
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_scan(session.api, 0, &box) != wmf_E_None ||
        wmf_display_size(session.api, &width, &height, kScreenDpi, kScreenDpi) != wmf_E_None || width == 0 ||
        height == 0)
        return false;
    const QSize drawn = drawnSize(QSize(int(width), int(height)), asked, scale);
    device->type = wmf_gd_image;
    device->bbox = box;
    device->width = static_cast<unsigned int>(drawn.width());
    device->height = static_cast<unsigned int>(drawn.height());
    if (wmf_play(session.api, 0, &box) != wmf_E_None) return false;
    wmf_mem_close(session.api);
    const int* pixels = device->gd_image ? wmf_gd_image_pixels(device->gd_image) : nullptr;
    if (!pixels) return false;
    drawing = QImage(int(device->width), int(device->height), QImage::Format_ARGB32);
    if (drawing.isNull()) return false;
    for (int y = 0; y < drawing.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(drawing.scanLine(y));
        for (int x = 0; x < drawing.width(); ++x)
            line[x] = 0xFF000000u | (QRgb(pixels[std::size_t(y) * device->width + std::size_t(x)]) & 0xFFFFFFu);
    }
    return true;
}

// Qt's image readers, loaded (the plugins among them) before the decoder is confined: a probe of no
// bytes goes through every reader.
bool loadImageReaders()
{
    QBuffer none;
    if (!none.open(QIODevice::ReadOnly)) return false;
    QImageReader(&none).canRead();
    return true;
}

// The size the reader gives a picture when it reads it: `shown` (the picture turned as its orientation
// tag says) in the stored picture's own orientation.
QSize storedWay(const QImageReader& reader, QSize shown)
{
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? shown.transposed() : shown;
}

// Any other format, read by Qt at no more than the box's size, turned as its orientation tag says.
bool drawImage(const Input& bytes, QSize box, double scale, QImage& drawing)
{
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer source;
    source.setData(input);
    if (!source.open(QIODevice::ReadOnly)) return false;
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    const QSize natural = stored.isValid() ? storedWay(reader, stored) : QSize();
    QSize wanted = natural.isValid() ? drawnSize(natural, box, scale) : QSize();
    // Read smaller as it is decoded; a picture drawn larger is read at its own size first.
    if (wanted.isValid() && wanted.width() < natural.width()) reader.setScaledSize(storedWay(reader, wanted));
    QImage image;
    if (!reader.read(&image) || image.isNull()) return false;
    if (!wanted.isValid()) wanted = drawnSize(image.size(), box, scale);
    if (image.size() != wanted) image = image.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    drawing = image;
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    std::signal(SIGXCPU, outOfTime);
    // No privilege of whoever started it reaches the reading of outside bytes.
    if (!DecoderConfinement::dropPrivileges()) return PictureLimits::kNotReady;
    const QSize box = askedBox(argc, argv);
    const double scale = askedScale(argc, argv);
    Input bytes;
    if (!box.isValid() || scale <= 0 || !bytes.read()) return PictureLimits::kRefused;
    const bool metafile = looksLikeMetafile(bytes);
    Session session;
    if (!(metafile ? session.open() : loadImageReaders())) return PictureLimits::kNotReady;
    // Nothing of the picture has been read as one yet; from here on the decoder can harm nothing.
    if (!DecoderConfinement::confine()) return PictureLimits::kNotReady;
    QImage drawing;
    const bool drawn =
        metafile ? drawMetafile(session, bytes, box, scale, drawing) : drawImage(bytes, box, scale, drawing);
    if (!drawn || drawing.width() > box.width() || drawing.height() > box.height()) return PictureLimits::kRefused;
    return writeDrawing(drawing) ? 0 : PictureLimits::kRefused;
}
