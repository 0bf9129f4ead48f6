#pragma once
// Ending the program at once, from a place where unwinding is no option.

// Flushes the program's output and ends the process with exit code 0,
// running no destructor: the objects still in use (by a handler that
// failed, by a thread that does not stop) may be in any state.
[[noreturn]] void EndProgramNow() noexcept;
