#pragma once
// PNG decoding and encoding (libpng) to and from straight ARGB words.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/PixelAllocator.h"

namespace kit {

class Png {
public:
    struct Image {
        int width = 0, height = 0;
        PixelWords argb;  // straight ARGB, row by row
    };
    // Any colour type and bit depth; throws PngError with the reason.
    static Image decode(std::span<const uint8_t> bytes);
    // 8-bit RGBA; without `alpha` every pixel is written opaque.
    static std::vector<uint8_t> encode(const Image& image, bool alpha);
};

} // namespace kit
