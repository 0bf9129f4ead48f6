#pragma once
// What this CPU can run, for the engine's fast paths. The CPU (or, on arm64,
// the system for it) is asked once.

// AVX-512 F and VL, with the system saving their state.
bool CpuRunsAVX512() noexcept;

// The SHA extensions, with SSSE3 and SSE4.1.
bool CpuRunsSHAExtensions() noexcept;

// ARMv8's SHA-1 instructions (arm64 only; false elsewhere).
bool CpuRunsARMv8SHA1() noexcept;
