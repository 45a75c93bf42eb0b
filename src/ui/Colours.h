#pragma once
// The colours that the windows' texts share by name.
#include <cstdint>

namespace ui {

inline constexpr uint32_t WHITE = 0xFFFFFF;

} // namespace ui
