#pragma once
// A lab list of plain texts (the powers, the alignments); a choice closes the list and
// reports the row's index.
#include <functional>
#include <string>
#include <vector>

#include "ui/lab/LabList.h"

namespace ui {

class SelectChoice : public LabList {
public:
    using OnSelect = std::function<void(int index)>;
    static constexpr int WIDTH = 136, ROW = 26;

    SelectChoice(const std::vector<std::string>& choices, OnSelect onSelect, const std::string& title);
};

}  // namespace ui
