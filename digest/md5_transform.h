#pragma once
// The MD5 block transform (RFC 1321 section 3.4), internal to the engine.

#include <cstddef>
#include <cstdint>

// Runs the transform over Count consecutive 64-byte blocks at Blocks (any
// alignment), chaining through the four state words A, B, C, D.
void MD5Transform(std::uint32_t State[4], const std::uint8_t* Blocks, std::size_t Count) noexcept;
