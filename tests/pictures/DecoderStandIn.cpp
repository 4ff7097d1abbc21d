// A stand-in for the picture decoder, for tst_decoderconfinement: it confines itself with the
// decoder's own code, then tries what a hostile picture might make the decoder do, and writes on its
// standard output, a line each, how each try ended ("refused: EPERM", or "done").
// decoder-stand-in <a file of the person's> <a name beside it>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "pictures/DecoderConfinement.h"

namespace {
void say(const char* what, bool done)
{
    const int error = errno;
    std::printf("%s: %s\n", what, done ? "done" : error == EPERM ? "refused: EPERM" : std::strerror(error));
}

// A call that answers a descriptor: kept open until the end, as a hostile decoder would.
void sayOpened(const char* what, int descriptor) { say(what, descriptor >= 0); }
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const std::string file = argv[1];
    const std::string other = argv[2];
    if (!DecoderConfinement::confine()) return 3;
    sayOpened("open for writing", open(file.c_str(), O_WRONLY));
    sayOpened("open for reading", open(file.c_str(), O_RDONLY));
    sayOpened("create", open(other.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
    say("truncate", truncate(file.c_str(), 0) == 0);
    say("rename", rename(file.c_str(), other.c_str()) == 0);
    say("link", link(file.c_str(), other.c_str()) == 0);
    say("delete", unlink(file.c_str()) == 0);
    say("make a folder", mkdir((other + ".d").c_str(), 0700) == 0);
    sayOpened("internet socket", socket(AF_INET, SOCK_STREAM, 0));
    sayOpened("local socket", socket(AF_UNIX, SOCK_STREAM, 0));
    const pid_t child = fork();
    if (child == 0) _exit(0);
    say("start a process", child > 0);
    if (child > 0) waitpid(child, nullptr, 0);
    std::fflush(stdout);
    return 0;
}
