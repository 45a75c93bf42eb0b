/*
 * Turns a layer and a race into a list of option numbers, then builds a picture-and-name row for
 * each. options() runs once to size the window, before the base class is built, and again to fill
 * it, so the height and the rows agree as long as both calls get the same layer and race.
 */
#include "ui/lab/SelectLayer.h"

#include "model/CustomFollower.h"
#include "shell/Main.h"
#include "ui/Label.h"

namespace ui {

namespace {
// Races and the part of the bottom layer made for them.
constexpr int CENTAUR_FIRST = 4, CENTAUR_LAST = 5, FINNED_FIRST = 6, FINNED_LAST = 9;
constexpr int FINNED_BOTTOMS = 1, CENTAUR_BOTTOMS = 5, OTHER_BOTTOMS = 9, BOTTOMS_EACH = 4;

// Both ends are included; a last below first gives an empty list.
std::vector<int> rangeOf(int first, int last) {
    std::vector<int> out;
    for (int v = first; v <= last; ++v) out.push_back(v);
    return out;
}

int layerListHeight(int layer, int race) { return SelectLayer::ROW * static_cast<int>(SelectLayer::options(layer, race).size()); }
}  // namespace

std::vector<int> SelectLayer::options(int layer, int race) {
    const int n = static_cast<int>(CustomFollower::layers.at(layer).size());
    if (layer == RACE) return rangeOf(0, n - 1);
    // With 20 bottoms, race 4 gets 0 and 5 to 8, race 6 gets 0 and 1 to 4, and race 0 gets 0 and 9
    // to 20.
    std::vector<int> out{0};
    std::vector<int> rest;
    if (layer != BOTTOM)
        rest = rangeOf(1, n);
    else if (race >= CENTAUR_FIRST && race <= CENTAUR_LAST)
        rest = rangeOf(CENTAUR_BOTTOMS, CENTAUR_BOTTOMS + BOTTOMS_EACH - 1);
    else if (race >= FINNED_FIRST && race <= FINNED_LAST)
        rest = rangeOf(FINNED_BOTTOMS, FINNED_BOTTOMS + BOTTOMS_EACH - 1);
    else
        rest = rangeOf(OTHER_BOTTOMS, n);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

std::string SelectLayer::optionName(int layer, int option) {
    const auto& names = CustomFollower::layers.at(layer);
    // Outside the race layer the entries are numbered from 1, so option 3 is names[2]; a number
    // past the end gives an empty name.
    const int index = layer == RACE ? option : option - 1;
    if (layer != RACE && option == 0) return "None";
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : "";
}

SelectLayer::SelectLayer(int layer, OnSelect onSelect, int race)
    : LabList(WIDTH, layerListHeight(layer, race), CustomFollower::LAYER_NAMES.at(layer) + ":", OnChoice::StayOpen) {
    for (int option : options(layer, race)) {
        auto row = framedRow(ROW);
        auto picture = std::make_shared<kit::Sprite>();
        picture->x = picture->y = PICTURE_AT;
        const int cell = CustomFollower::_getLayerImage(layer, option);
        // At -1 nothing is drawn, and the empty sprite is still added.
        if (cell != -1) Main::drawCoreRev(picture->graphics(), 0.5, 0.5, cell);
        row->addChild(picture);
        Label::add(*row, optionName(layer, option), NAME_X, NAME_Y);
        addRow(row, [onSelect, layer, option] { onSelect(layer, option); });
    }
    x -= SHIFT_LEFT;
}

}  // namespace ui
