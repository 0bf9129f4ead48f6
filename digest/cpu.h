#pragma once
// What this CPU can run, for the engine's fast paths. The CPU is asked once.

// AVX-512 F and VL, with the system saving their state.
bool CpuRunsAVX512() noexcept;

// The SHA extensions, with SSSE3 and SSE4.1.
bool CpuRunsSHAExtensions() noexcept;
