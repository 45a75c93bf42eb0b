#pragma once
// A follower kind's picture as core-sheet tiles, (x, y, cell) triples with their top-left
// corner at (x, y): a designed kind's layers, or a fixed kind's cell of the sheet; empty
// for a kind the kind table lacks. For the window kit, which shows kinds among its
// choices without knowing the model; draw them with Main::drawCore.
#include <cstddef>
#include <vector>

namespace KindPicture {
std::vector<double> tiles(size_t kind, double x, double y);
}
