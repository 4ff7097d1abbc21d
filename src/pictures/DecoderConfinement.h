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

// The user nobody, whom a decoder started as root becomes.
constexpr unsigned kNobody = 65534;

// Sets the calling process down to no privilege at all, before it reads anything it is given: started as
// root (in any of its user or group ids, or holding group 0) it becomes the user and group nobody with no
// further groups and an empty bounding set, so that nothing it runs later can win a capability back, and
// every capability set is emptied, the ambient one too. Each step is checked and the ids read back: where
// the system keeps root from any of it (no right to change user or group, or to empty the bounding set;
// no user nobody in its namespace) the process would go on as root, and the answer is false. A process
// started as another user cannot empty its bounding set (no right to) and runs on without; its other
// sets are emptied. The parent-death signal, which the kernel clears as the user changes, is set again.
// False when a step failed, a capability stays held, or the process has lost its parent meanwhile (the
// decoder then draws nothing).
bool dropPrivileges();

// Confines the calling process for good; false when the filter could not be set (the decoder then
// draws nothing).
bool confine();

}  // namespace DecoderConfinement
