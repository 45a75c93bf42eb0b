#pragma once
// The lab's list of the options of one appearance layer, each with its picture and
// name; every layer but the race offers "None" first, and the bottom layer offers only
// the entries that fit the race chosen so far. A choice reports (layer, option) and the
// list stays open, so the player can try one option after another. It stands to the
// left of the screen, leaving the designer's preview in view.
#include <functional>
#include <vector>

#include "ui/lab/LabList.h"

namespace ui {

class SelectLayer : public LabList {
public:
    using OnSelect = std::function<void(int layer, int option)>;
    static constexpr int WIDTH = 193, ROW = 38, PICTURE_AT = 3, NAME_X = 40, NAME_Y = 14;
    static constexpr int RACE = 1, BOTTOM = 2;
    static constexpr double SHIFT_LEFT = 43.5;

    SelectLayer(int layer, OnSelect onSelect, int race);

    // The options offered for the layer, top to bottom.
    static std::vector<int> options(int layer, int race);
    // The shown name of an option ("None" for 0 outside the race layer).
    static std::string optionName(int layer, int option);
};

}  // namespace ui
