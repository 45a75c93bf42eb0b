/*
 * Converts between PNG bytes and pixel words through libpng's simplified API. Both directions
 * start from a zeroed control structure with its version set, then work in two steps: decoding
 * reads the header before it sizes the pixels, and encoding measures the output before it writes.
 * A libpng failure becomes a PngError carrying the library's message.
 */
#include "kit/Png.h"

#include <png.h>

#include <bit>
#include <cstring>

#include "kit/BitmapData.h"

namespace kit {

namespace {
// The simplified-API format whose bytes in memory form native 0xAARRGGBB words.
constexpr png_uint_32 kWordFormat = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
constexpr png_uint_32 kMaxSide = BitmapData::kMaxSide;
} // namespace

Png::Image Png::decode(std::span<const uint8_t> bytes) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size()))
        throw PngError(std::string("PNG unreadable: ") + img.message);
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
        // The header read succeeded, so libpng still holds its read state; the finishing call that
        // would release it is not reached here.
        png_image_free(&img);
        throw PngError("PNG too large or empty");
    }
    img.format = kWordFormat;
    Image out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    if (!png_image_finish_read(&img, nullptr, out.argb.data(), 0, nullptr))
        throw PngError(std::string("PNG unreadable: ") + img.message);
    return out;
}

std::vector<uint8_t> Png::encode(const Image& image, bool alpha) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = kWordFormat;
    if (image.width <= 0 || image.height <= 0) throw PngError("PNG of an empty bitmap");
    // A copy, so forcing alpha leaves the caller's image alone: 0x40112233 is written as
    // 0xFF112233.
    PixelWords words = image.argb;
    if (!alpha)
        for (auto& w : words) w |= 0xFF000000u;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(img, size, 0, words.data(), 0, nullptr))
        throw PngError(std::string("PNG not written: ") + img.message);
    std::vector<uint8_t> out(size);
    // size goes in as the buffer's capacity and comes back as the bytes written, to which out is
    // then trimmed.
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, words.data(), 0, nullptr))
        throw PngError(std::string("PNG not written: ") + img.message);
    out.resize(size);
    return out;
}

} // namespace kit
