/*
 * Checks how an index into the game's core sheet becomes a rectangle of pixels, and that drawing
 * by index shows those pixels. Main::setSheetStarts works out where each section begins,
 * Main::cutCore cuts the tiles from those starts, and createCoreSprite and drawCoreRev draw them.
 * The starts and the sheet are statics of Main that outlast a test, so each test sets them before
 * cutting or drawing.
 */
#include <gtest/gtest.h>

#include "kit/BitmapData.h"
#include "kit/HeadlessStage.h"
#include "kit/Stage.h"
#include "kit/Tilesheet.h"
#include "shell/Main.h"

TEST(CoreSheet, SectionsFollowTheCatalogueSizes) {
    const int E = 60, I = 31, B = 20, S = 150;
    // With these sizes ITEM_ST is 243, SKILL_BG 311, SKILL_ST 327, PROJECTILE_ST 490,
    // CUSTOM_FOLLOWER_ST 517, TILE_ST 645 and AUTO_TILE_ST 685.
    Main::setSheetStarts(131, E, I, B, S, 128, 40);
    EXPECT_EQ(Main::EQUIPMENT_ST, 183);
    EXPECT_EQ(Main::ITEM_ST, 183 + E);
    EXPECT_EQ(Main::SKILL_BG, 200 + E + I + B);
    EXPECT_EQ(Main::SKILL_ST, 216 + E + I + B);
    EXPECT_EQ(Main::PROJECTILE_ST, 229 + E + I + B + S);
    EXPECT_EQ(Main::CUSTOM_FOLLOWER_ST, 256 + E + I + B + S);
    EXPECT_EQ(Main::TILE_ST, Main::CUSTOM_FOLLOWER_ST + 128);
    EXPECT_EQ(Main::AUTO_TILE_ST, Main::TILE_ST + 40);
    // The first 8 cells are cut into 32 quarters, numbered 8 to 39, so from 40 on a whole cell's
    // number is its index less 32. Here 311 gives cell 279, which is column 23 of row 8, so the
    // frame is at (736, 256).
    int cell = Main::SKILL_BG - 32;
    EXPECT_EQ(Main::FRAME_X, (cell % 32) * 32);
    EXPECT_EQ(Main::FRAME_Y, (cell / 32) * 32);
    EXPECT_EQ(Main::getAutoTile(2, 5), Main::AUTO_TILE_ST + 53);
    struct Case { int type, offset; };
    // The cases sit at the edges of the ranges: 1 and 6 keep their value, 9 and 16 lose two, and
    // 0, 7 and 8 share the first background. Type -1 takes offset 15, the last place before
    // SKILL_ST.
    for (auto c : std::vector<Case>{{-1, 15}, {0, 0}, {7, 0}, {8, 0}, {1, 1}, {6, 6}, {9, 7}, {16, 14}})
        EXPECT_EQ(Main::getBGForType(c.type), Main::SKILL_BG + c.offset) << c.type;
    // The second argument replaces the colour's alpha byte: 0xAB is dropped and 128 becomes 0x80.
    EXPECT_EQ(Main::getColor(0xAB123456, 128), 0x80123456u);
}

TEST(CoreSheet, CutsQuartersWholeCellsAndAutotileQuarters) {
    Main::setSheetStarts(131, 60, 31, 20, 150, 128, 0);
    // Must come after setSheetStarts, which sets this value too, and before cutCore, which uses it
    // to choose where whole cells give way to quarters.
    Main::AUTO_TILE_ST = 1000;
    auto sheet = Main::cutCore(kit::BitmapData::create(1024, 1024));
    auto rect = [&](int i) { return sheet->tile(i)->rect; };
    auto expectRect = [&](int i, double x, double y, double w) {
        EXPECT_EQ(rect(i).x, x) << i;
        EXPECT_EQ(rect(i).y, y) << i;
        EXPECT_EQ(rect(i).width, w) << i;
        EXPECT_EQ(rect(i).height, w) << i;
    };
    // The frame's pieces end at index 7. The first is 3 pixels square, and index 4 is 26 wide,
    // which is a cell of 32 less 3 on either side.
    expectRect(0, Main::FRAME_X, Main::FRAME_Y, 3);
    EXPECT_EQ(rect(4).width, 26);
    expectRect(8, 0, 0, 16);
    expectRect(9, 16, 0, 16);
    expectRect(10, 0, 16, 16);
    // Index 39 is 31 past the first quarter: 31 / 4 gives cell 7 and the remainder 3 its lower
    // right quarter, at (240, 16).
    expectRect(39, 7 * 32 + 16, 16, 16);
    expectRect(40, 256, 0, 32);
    expectRect(999, (967 % 32) * 32, (967 / 32) * 32, 32);
    // Index 1000 is cell 968, column 8 of row 30, so its first quarter is at (256, 960). Index
    // 1003 is the last quarter of that same cell.
    expectRect(1000, (968 % 32) * 32, (968 / 32) * 32, 16);
    expectRect(1003, (968 % 32) * 32 + 16, (968 / 32) * 32 + 16, 16);
}

namespace {
// A sheet two cells high (8 cells wide unless asked) whose every pixel differs, set as
// the game's sheet for one test.
struct NumberedSheet {
    // These initialisers run before the constructor's body replaces the statics, so they hold the
    // sheet that was in use.
    std::shared_ptr<kit::BitmapData> savedImage = Main::core_img;
    std::shared_ptr<kit::Tilesheet> savedSheet = Main::core;
    std::shared_ptr<kit::BitmapData> image;
    explicit NumberedSheet(int cellsWide = 8) : image(kit::BitmapData::create(32 * cellsWide, 64, false, 0xFF000000)) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 32 * cellsWide; ++x) image->setPixel32(x, y, texel(x, y));
        Main::setSheetStarts(131, 60, 31, 20, 150, 128, 0);
        Main::AUTO_TILE_ST = 1000;
        Main::core_img = image;
        Main::core = Main::cutCore(image);
    }
    // Runs on an early return from a failed ASSERT as well, so the numbered sheet never outlives
    // its test.
    ~NumberedSheet() {
        Main::core_img = savedImage;
        Main::core = savedSheet;
    }
    // y takes steps of 4 up to 252 and so stays in the blue byte, while x fills green and, on a
    // sheet 32 cells wide, spills into red. Pixel (160, 32) is 0xFF00A080. Only (0, 0) equals the
    // black background.
    static uint32_t texel(int x, int y) { return 0xFF000000u | (x << 8) | (y << 2); }
};
} // namespace

TEST(CoreSheet, CoreSpriteShowsOneTileAtItsOrigin) {
    NumberedSheet sheet;
    kit::HeadlessStage headless(40, 40);
    struct Case { int index, cellX, cellY, size; };
    // On a sheet 8 cells wide, index 45 is cell 13: column 5 of the second row, at (160, 32).
    for (auto c : std::vector<Case>{{40, 0, 32, 32}, {45, 160, 32, 32}, {9, 16, 0, 16}, {39, 7 * 32 + 16, 16, 16}}) {
        auto sprite = Main::createCoreSprite(c.index);
        headless.stage().addChild(sprite);
        const auto& fb = headless.render();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                // The stage is larger than any tile here, so the margin shows that no neighbouring
                // cell is drawn.
                bool inside = x < c.size && y < c.size;
                uint32_t want = inside ? NumberedSheet::texel(c.cellX + x, c.cellY + y) : 0xFF000000u;
                ASSERT_EQ(fb.getPixel32(x, y), want) << "index " << c.index << " at " << x << "," << y;
            }
        // Without this the next, possibly smaller, tile would be compared with this one still on
        // the stage.
        headless.stage().removeChild(sprite.get());
    }
    EXPECT_NE(Main::createCoreSprite(40), Main::createCoreSprite(40)) << "a new sprite each call";
}

TEST(CoreSheet, MirroredCellFillsItsSquareRightToLeft) {
    struct Case { int cellsWide, index; double x, y; int cellX, cellY; };
    for (auto c : std::vector<Case>{{32, 40, 10, 20, 256, 0},   // cell 8 in the first row
                                    {8, 40, 10, 20, 0, 32},     // cell 8 starts the second row
                                    {8, 45, 3, 1, 160, 32}}) {  // cell 13
        SCOPED_TRACE("index " + std::to_string(c.index) + " on a sheet " + std::to_string(c.cellsWide) +
                     " cells wide");
        // Built anew for each case, because the sheet's width decides which column and row a cell
        // number falls in.
        NumberedSheet sheet(c.cellsWide);
        kit::HeadlessStage headless(64, 64);
        auto sprite = std::make_shared<kit::Sprite>();
        Main::drawCoreRev(sprite->graphics(), c.x, c.y, c.index);
        headless.stage().addChild(sprite);
        const auto& fb = headless.render();
        int x0 = static_cast<int>(c.x), y0 = static_cast<int>(c.y);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // With the square at x 10, screen column 10 must show the cell's column 31, and
                // screen column 41 its column 0.
                bool inside = x >= x0 && x < x0 + 32 && y >= y0 && y < y0 + 32;
                // The cell's left column lands in the square's right column, and the reverse.
                uint32_t want = inside ? NumberedSheet::texel(c.cellX + (x0 + 31 - x), c.cellY + (y - y0)) : 0xFF000000u;
                ASSERT_EQ(fb.getPixel32(x, y), want) << "at " << x << "," << y;
            }
    }
}
