// The core sprite sheet: one image cut into the frame pieces, the quarter-cell icons,
// the whole cells of every picture section and the autotile quarters, all addressed
// by one sheet index.
#include <cmath>

#include "kit/BitmapData.h"
#include "kit/Graphics.h"
#include "kit/Tilesheet.h"
#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"

int Main::EQUIPMENT_ST = 0;
int Main::ITEM_ST = 0;
int Main::SKILL_BG = 0;
int Main::SKILL_ST = 0;
int Main::PROJECTILE_ST = 0;
int Main::TILE_ST = 0;
int Main::AUTO_TILE_ST = 0;
// A reference, not a copy: the assignment in setSheetStarts writes straight into
// CustomFollower::sheet_start, so the two cannot drift apart.
int& Main::CUSTOM_FOLLOWER_ST = CustomFollower::sheet_start;
static_assert(Main::FOLLOWER_ST == FollowerType::SHEET_START, "the kinds' pictures start where the kinds place them");
int Main::FRAME_X = 0;
int Main::FRAME_Y = 0;
std::shared_ptr<kit::Tilesheet> Main::core;
std::shared_ptr<kit::BitmapData> Main::core_img;

// Each start is the one before it plus that section's length, so the order of the lines matters.
// Call this before the first getCore: cutCore reads FRAME_X, FRAME_Y and AUTO_TILE_ST, and its
// sheet is kept, so later changes would not recut it.
void Main::setSheetStarts(int followers, int equipment, int items, int books, int skills, int customLength,
                          int autotileSt) {
    EQUIPMENT_ST = FOLLOWER_ST + followers;
    ITEM_ST = EQUIPMENT_ST + equipment;
    SKILL_BG = ITEM_ST + items + books + 17;
    SKILL_ST = SKILL_BG + 16;
    PROJECTILE_ST = SKILL_ST + skills + 13;
    // Counted from the end of the skills, which leaves 27 indexes (40 - 13) for the projectiles.
    CUSTOM_FOLLOWER_ST = SKILL_ST + skills + 40;
    TILE_ST = CUSTOM_FOLLOWER_ST + customLength;
    AUTO_TILE_ST = TILE_ST + autotileSt;
    // Sheet index to cell number, as in drawCoreRev; the row and column then take the image to be
    // 32 cells wide.
    int cell = SKILL_BG - 32;
    FRAME_X = (cell % 32) * 32;
    FRAME_Y = (cell / 32) * 32;
}

std::shared_ptr<kit::Tilesheet> Main::cutCore(std::shared_ptr<kit::BitmapData> image) {
    auto sheet = std::make_shared<kit::Tilesheet>(image);
    const double X = FRAME_X, Y = FRAME_Y;
    // Indexes 0 to 3 are the corners, then top, bottom, left and right edges; 3 + 26 + 3 fills the
    // 32-pixel cell.
    const kit::Rectangle frame[8] = {{X, Y, 3, 3},      {X + 29, Y, 3, 3},  {X, Y + 29, 3, 3},
                                     {X + 29, Y + 29, 3, 3}, {X + 3, Y, 26, 3}, {X + 3, Y + 29, 26, 3},
                                     {X, Y + 3, 3, 26},  {X + 29, Y + 3, 3, 26}};
    for (const auto& r : frame) sheet->addTileRect(r);
    // A missing image gives a sheet without a picture, which draws nothing.
    int columns = image ? static_cast<int>(std::floor(image->width() * 0.03125)) : 0;
    int rows = image ? static_cast<int>(std::floor(image->height() * 0.03125)) : 0;
    int n = 8;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            double x = 32.0 * c, y = 32.0 * r;
            // The first eight cells give four quarters each, indexes 8 to 39. Cell 8 is then index
            // 40, so a whole cell's index is its number plus 32, up to AUTO_TILE_ST, where
            // quarters begin again.
            if (n > 39 && n < AUTO_TILE_ST) {
                sheet->addTileRect({x, y, 32, 32});
                n += 1;
            } else {
                sheet->addTileRect({x, y, 16, 16});
                sheet->addTileRect({x + 16, y, 16, 16});
                sheet->addTileRect({x, y + 16, 16, 16});
                sheet->addTileRect({x + 16, y + 16, 16, 16});
                n += 4;
            }
        }
    }
    return sheet;
}

std::shared_ptr<kit::BitmapData> Main::getCore() {
    // Tests the sheet, not the image: cutCore returns a sheet even for a null image, so a missing
    // file is looked up only once.
    if (!core) {
        core_img = getImage("data/core.png");
        core = cutCore(core_img);
    }
    return core_img;
}

void Main::drawCore(kit::Graphics& g, const std::vector<double>& data) {
    // Called for its side effect: core is null until the first getCore.
    getCore();
    std::vector<float> tiles(data.begin(), data.end());
    g.drawTiles(*core, tiles);
}

std::shared_ptr<kit::Sprite> Main::createCoreSprite(int i) {
    auto sprite = std::make_shared<kit::Sprite>();
    drawCore(sprite->graphics(), {0, 0, static_cast<double>(i)});
    return sprite;
}

// Draws a cell mirrored left to right. Only whole-cell indexes fit, from 40 to below AUTO_TILE_ST.
void Main::drawCoreRev(kit::Graphics& g, double x, double y, int i) {
    auto img = getCore();
    if (!img) return;
    int columns = std::max(1, static_cast<int>(std::floor(img->width() * 0.03125)));
    int cell = i - 32;
    int row = cell / columns, column = cell % columns;
    // With x scaled by -1, the cell's left edge lands on x + 32 and its right edge on x. For index
    // 75 on 32 columns, cell 43 is row 1, column 11, so the shift is x + 384, y - 32.
    g.beginBitmapFill(img, kit::Matrix{-1, 0, 0, 1, x + 32 + 32.0 * column, y - 32.0 * row});
    g.drawRect(x, y, 32, 32);
    g.endFill();
}

// Types 0, 7 and 8 share the first background, so from 9 on the offset drops by two: 6 gives 6, 9
// gives 7.
int Main::getBGForType(int t) {
    if (t < 0) return SKILL_BG + 15;
    if (t == 0 || t == 7 || t == 8) return SKILL_BG;
    if (t <= 6) return SKILL_BG + t;
    return SKILL_BG + t - 2;
}
