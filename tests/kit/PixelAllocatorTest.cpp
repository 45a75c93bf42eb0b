#include "kit/PixelAllocator.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "kit/BitmapData.h"

namespace pm = kit::pixel_memory;

namespace {

constexpr size_t MB = size_t(1) << 20;

// The process's mapped address space in kB, as the kernel counts it.
long mappedKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7));
    return -1;
}

} // namespace

// A run starts on a huge page's edge, holds every byte asked for, and gives back all it
// mapped: the slack trimmed off either end and the run itself.
TEST(PixelAllocator, MappedRunsAreAlignedWholeAndGivenBackWhole) {
    for (size_t bytes : {MB, 2 * MB, 3 * MB + 4, 8 * MB + 1}) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<unsigned char*>(pm::mapRun(bytes));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (2 * MB), 0u);
        std::memset(p, 0xA5, bytes);
        EXPECT_EQ(p[0], 0xA5);
        EXPECT_EQ(p[bytes - 1], 0xA5);
        pm::unmapRun(p, bytes);
    }
    const long before = mappedKb();
    for (int i = 0; i < 2000; ++i) pm::unmapRun(pm::mapRun(3 * MB + 4), 3 * MB + 4);
    EXPECT_LT(mappedKb() - before, 64 * 1024) << "each run leaves slack mapped";
}

// Bitmaps small and large keep their pixels through copies and moves, whichever memory
// holds them.
TEST(PixelAllocator, BitmapsOnEitherSideOfTheThresholdKeepTheirPixels) {
    for (int side : {16, 511, 512, 1100}) {
        SCOPED_TRACE(side);
        kit::BitmapData bmp(side, side, false, 0xFF102030);
        bmp.setPixel32(side - 1, side - 1, 0xFF405060);
        kit::BitmapData copy(bmp);
        kit::BitmapData moved(std::move(bmp));
        for (const auto* b : {&copy, &moved}) {
            EXPECT_EQ(b->getPixel32(0, 0), 0xFF102030u);
            EXPECT_EQ(b->getPixel32(side - 1, side - 1), 0xFF405060u);
        }
    }
}
