/*
 * Both overloads end in Main::drawCoreRev, which gets one core-sheet cell at a time; a kind with
 * its own image takes the second overload.
 */
#include "draw/FollowerPicture.h"

#include <vector>

#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"

void FollowerPicture::drawRev(kit::Graphics& g, const FollowerType& kind, double x, double y) {
    if (kind.image) drawRev(g, *kind.image, x, y);
    else Main::drawCoreRev(g, x, y, FollowerType::SHEET_START + kind.id);
}

void FollowerPicture::drawRev(kit::Graphics& g, const CustomFollower& look, double x, double y) {
    std::vector<double> list;
    look.draw(0, 0, list);
    // Only the third value of each triple, the cell, is used.
    for (size_t k = 0; k + 2 < list.size(); k += 3) Main::drawCoreRev(g, x, y, static_cast<int>(list[k + 2]));
}
