// halvora-metafile: the program the picture slot starts to draw one Windows metafile. It reads the
// file's bytes from its standard input, draws them with libwmf and writes the picture as PNG to its
// standard output, answering 0 then; any other ending (a refusal, a crash, a kill) means no picture.
//
// libwmf loops for ever on some crafted files and takes many seconds on others, and a library of its
// kind is no safe place for hostile bytes: it never runs inside the program. The process limits
// itself before it reads anything: 2 s of processor time, after which the kernel kills it (the time
// limit a window sees on an idle machine), 10 s on the clock, 1 GB of address space (not in sanitizer
// builds, whose shadow memory alone reserves terabytes) and no core file. The slot kills it too when
// it has waited 10 s (PictureSlot.cpp). It uses neither Qt nor anything else of the program, which
// keeps it small and quick to start.
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HALVORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALVORA_ADDRESS_SANITIZER 1
#endif
#endif

namespace {
// A metafile may claim any size; one larger than this is drawn scaled down to fit, since the box
// shows pictures far smaller and a claimed size of thousands of inches would exhaust the memory.
constexpr double kLargestSide = 2000;
constexpr double kScreenDpi = 96;
// The slot sends no more than its cap (PictureSlot.h); more is refused unread.
constexpr std::size_t kLargestFile = 16 * 1024 * 1024;
constexpr rlim_t kProcessorSeconds = 2;
constexpr unsigned kClockSeconds = 10;
constexpr rlim_t kAddressSpace = rlim_t(1) << 30;

void limitItself()
{
    const auto limit = [](int resource, rlim_t value) {
        const rlimit both{value, value};
        return setrlimit(resource, &both) == 0;
    };
    // Soft and hard limit alike: the kernel kills outright instead of sending a signal to catch.
    bool limited = limit(RLIMIT_CPU, kProcessorSeconds) && limit(RLIMIT_CORE, 0);
#ifndef HALVORA_ADDRESS_SANITIZER
    limited = limited && limit(RLIMIT_AS, kAddressSpace);
#endif
    if (!limited) _exit(2);
    alarm(kClockSeconds);
}

bool readInput(std::vector<unsigned char>& bytes)
{
    unsigned char buffer[65536];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) return false;
        if (bytes.size() + std::size_t(got) > kLargestFile) return false;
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

// Ends the library's session however the drawing ended.
struct Session {
    wmfAPI* api = nullptr;
    ~Session()
    {
        if (api) wmf_api_destroy(api);
    }
};

bool draw(std::vector<unsigned char>& bytes, std::vector<char>& png)
{
    Session session;
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&session.api, flags, &options) != wmf_E_None) return false;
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
}  // namespace

int main()
{
    limitItself();
    std::vector<unsigned char> bytes;
    std::vector<char> png;
    if (!readInput(bytes) || !draw(bytes, png)) return 1;
    return writeOutput(png) ? 0 : 1;
}
