#pragma once
// What the picture decoder (halvora-metafile) may still do once it has loaded what it needs: a
// system-call filter it cannot lift (libseccomp), set before it reads a single byte of the picture
// as an image. What stays allowed:
//   - reading from the descriptors it holds (its input; the libraries' files are loaded and closed);
//   - writing to its standard output and standard error, nothing else;
//   - memory (brk, mmap, mremap, munmap, mprotect, madvise), threads (clone with CLONE_THREAD, futex
//     and the calls a new thread makes), the clocks, sleeping, closing its descriptors and lseek;
//   - signals to itself, signal handlers and masks, and ending (exit, exit_group).
// Every other call fails with EPERM and leaves the process running: no file is opened, for reading
// or writing, truncated, deleted, renamed or linked, no folder made, no socket made or connected, no
// process started, no signal sent to another process, no limit or privilege changed. clone3 fails
// with ENOSYS, on which the C library makes its threads with clone. A call of another
// architecture's table fails with EPERM too.

namespace DecoderConfinement {

// Confines the calling process for good; false when the filter could not be set (the decoder then
// draws nothing).
bool confine();

}  // namespace DecoderConfinement
