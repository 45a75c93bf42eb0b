#pragma once
// What the screenshot tests share: the folder a suite writes its pictures into (under
// the system's temporary folder, made on first use), and a count of the bright,
// text-like pixels in a part of the logical screen drawn at twice its size.
#include <cstdint>
#include <filesystem>
#include <string>

#include "kit/BitmapData.h"

namespace test_shots {

inline std::filesystem::path shotFolder(const std::string& suite) {
    auto dir = std::filesystem::temp_directory_path() / ("quorveld-" + suite + "-shots");
    std::filesystem::create_directories(dir);
    return dir;
}

// Pixels whose red and green both pass 200 in the logical rectangle (x0, y0, w, h) of a
// framebuffer at scale 2.
inline int brightPixels(const kit::BitmapData& fb, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0 * 2; y < (y0 + h) * 2; ++y)
        for (int x = x0 * 2; x < (x0 + w) * 2; ++x) {
            uint32_t p = fb.getPixel32(x, y);
            if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200) ++n;
        }
    return n;
}

} // namespace test_shots
