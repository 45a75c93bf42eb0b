/*
 * Paints scene recipes and pastes them into two fixed grids, one of screens and one of backgrounds
 * with their light effects. Recipes are looked up by number from 0, and a missing one throws, so
 * neither sheet is returned with a scene left out.
 */
#include "BackdropSheets.h"

#include <stdexcept>

#include "ScenePainter.h"

namespace media {

Canvas BackdropSheets::screens(const std::string& file, const Canvas& font) {
  auto recipes = ScenePainter::read(file, "screens");
  // Five rows of four make 1280 x 1120. The division drops any remainder, so kScreens has to stay
  // a multiple of 4 or the last screens would be clipped.
  Canvas sheet(4 * 320, (kScreens / 4) * 224);
  for (int i = 0; i < kScreens; ++i) {
    auto it = recipes.find(i);
    if (it == recipes.end()) throw std::runtime_error("no recipe for screen " + std::to_string(i));
    sheet.paste(ScenePainter::paint(it->second, 320, 224, unsigned(100 + i), font), (i % 4) * 320, (i / 4) * 224);
  }
  return sheet;
}

Canvas BackdropSheets::backgrounds(const std::string& file, const Canvas& font) {
  auto recipes = ScenePainter::read(file, "backgrounds");
  Canvas sheet(4 * 320, 4 * 160);
  // Tile 6 lands at (640, 160) and tile 13 at (320, 480).
  auto place = [&](int tile, const Canvas& c) {
    // Tiles 0-11 fill the first three rows; 12 and 13 open the last one.
    int x = tile < 12 ? (tile % 4) * 320 : (tile - 12) * 320, y = tile < 12 ? (tile / 4) * 160 : 480;
    sheet.paste(c, x, y);
  };
  for (int i = 0; i < 10; ++i) {
    auto it = recipes.find(i);
    if (it == recipes.end()) throw std::runtime_error("no recipe for background " + std::to_string(i));
    place(i, ScenePainter::paint(it->second, 320, 160, unsigned(200 + i), font));
  }
  // Light overlays of caves, woods, volcano and sky.
  const char* lights[4][2] = {{"crystal", "spots"}, {"goldlight", "beams"}, {"orange", "spots"}, {"white", "beams"}};
  for (int i = 0; i < 4; ++i)
    place(10 + i, ScenePainter::paint({{"painter", "glow"}, {"colour", lights[i][0]}, {"shape", lights[i][1]}}, 320, 160, unsigned(300 + i), font));
  sheet.paste(ScenePainter::flash(true), 640, 480);
  sheet.paste(ScenePainter::flash(false), 800, 480);
  sheet.paste(ScenePainter::torchGlow(), 960, 480);
  // The four frames start at y 480 to 576, and the one for -1 takes the last 32 rows from 608.
  for (int k = 0; k < 4; ++k) sheet.paste(ScenePainter::torchFlame(k), 1263, 480 + 32 * k);
  sheet.paste(ScenePainter::torchFlame(-1), 1263, 480 + 128);
  return sheet;
}

}  // namespace media
