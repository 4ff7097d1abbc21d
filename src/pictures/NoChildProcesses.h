#pragma once
// Keeps a process from starting others, whoever it runs as (the limit on processes does not hold for
// root): a system-call filter, fixed at build time, that the picture slot's child sets between fork
// and exec, so that the decoder, and any program in its place, can start nothing that outlives it.
// From then on fork and vfork fail with EPERM, as does clone unless it makes a thread; clone3, whose
// flags a filter cannot read, fails with ENOSYS, on which the C library makes its threads with clone.
// Calls of another architecture's table (a 32-bit call from a 64-bit process) fail with EPERM.
// Everything else is left as it was.

namespace NoChildProcesses {

// Sets the filter on the calling thread and whatever it runs later; false when the system refused
// it. Safe between fork and exec: one system call, no memory taken. The caller has set no new
// privileges first (or runs with the right to set filters).
bool forbid() noexcept;

}  // namespace NoChildProcesses
