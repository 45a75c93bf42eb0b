// The pictures the painter made, held against those it painted when this table was written,
// pixel for pixel: the digest of each picture's decoded pixels (so that another PNG
// library's compression does not count). Each seeded draw of the painter stands in a
// statement of its own, so that one seed gives one picture from any compiler at any
// optimization: the test tree's pictures and those of the shipped configuration must both
// be these. The shipped ones are painted by ctest's "shipped_pictures_build" entry (the
// painter alone, built as ./run.sh builds the game, in a tree of its own), and
// "shipped_pictures" runs this test on them, QUORVELD_PICTURES naming their run folder.
// A painter changed on purpose is pinned again from the digests the failures show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "kit/BitmapData.h"
#include "kit/Xxh64.h"

namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> PAINTED = {
    {"data/backgrounds.png", "52d0be45521ca362"},
    {"data/core.png", "f9af17048f8fe1da"},
    {"data/deities.png", "0b396fc90599077b"},
    {"data/disco.png", "d4f13a942a7e8976"},
    {"data/hifont.png", "39361d6301b19629"},
    {"data/lofont.png", "a269d706c16d75d4"},
    {"data/map.png", "a0ff4228ed28d556"},
    {"data/noise.png", "b69b8d19ed6f664c"},
    {"data/screens.png", "2c2cdf33a801e523"},
    {"data/shops.png", "4f7734eeeba7cb62"},
    {"data/thumb.png", "7256d2c972260fed"},
    {"data/torch-light.png", "a91f1e07b6496b58"},
    {"data/ui-bg.png", "cc797fb2da84f688"},
};

// The run folder the pictures are in: the test tree's own (the working folder) unless named.
fs::path paintedFolder() {
    const char* named = std::getenv("QUORVELD_PICTURES");
    return named && *named ? fs::path(named) : fs::current_path();
}

// The digest of the picture's size and its pixels as the game decodes them.
std::string pixelDigest(const fs::path& file) {
    const auto picture = kit::BitmapData::loadPng(file.string());
    std::vector<uint32_t> words{uint32_t(picture->width()), uint32_t(picture->height())};
    words.insert(words.end(), picture->data(), picture->data() + size_t(picture->width()) * picture->height());
    return kit::Xxh64::hex(reinterpret_cast<const uint8_t*>(words.data()), words.size() * sizeof(uint32_t));
}

} // namespace

TEST(PaintedPictures, EachPictureIsTheOnePinned) {
    const fs::path folder = paintedFolder();
    for (const auto& [file, digest] : PAINTED) {
        ASSERT_TRUE(fs::is_regular_file(folder / file)) << folder / file;
        EXPECT_EQ(pixelDigest(folder / file), digest) << file << " painted otherwise, in " << folder;
    }
}
