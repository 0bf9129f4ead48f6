#pragma once
// The display server's clock, by which it stamps the user's input.

#include <optional>

#include "widgets/InputGate.h"

namespace DisplayServer {

// The X server's time now; none on a display server that tells none
// (Wayland's compositors stamp input with a clock that nothing can ask).
std::optional<TServerTime> ServerTime() noexcept;

}  // namespace DisplayServer
