#pragma once
// The lab's list of skills for one of a kind's four skill slots: every skill but
// "Reap", in id order. A choice closes the list and reports (slot, skill id).
#include <functional>

#include "ui/lab/LabList.h"

class FollowerType;

namespace ui {

class SelectSkill : public LabList {
public:
    using OnSelect = std::function<void(int slot, int skill)>;
    static constexpr int WIDTH = 280, ROW = 34, ROW_X = 4, ROW_Y = 4, SHORTER = 26;
    static constexpr const char* LEFT_OUT = "Reap";

    SelectSkill(const FollowerType& kind, int slot, OnSelect onSelect);
};

}  // namespace ui
