#pragma once
// The lab's list of damage types for one of a kind's two type slots; the second slot
// also offers "None" (-1). A choice closes the list and reports (slot, type).
#include <functional>

#include "ui/lab/LabList.h"

namespace ui {

class SelectType : public LabList {
public:
    using OnSelect = std::function<void(int slot, int type)>;
    static constexpr int WIDTH = 146, ROW = 26, ICON_X = 8, ICON_Y = 3, NAME_X = 28;

    SelectType(int slot, OnSelect onSelect);
};

}  // namespace ui
