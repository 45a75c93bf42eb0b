#pragma once
// What a story scene hands over: one more of a catalogue item or weapon in the player's
// counts (the list grown with zero entries first when it is too short), and the
// found-item box that announces it, built but not shown.
#include <memory>
#include <vector>

#include "ui/DialogBox.h"

namespace cutscenes {

class Reward {
public:
    static std::shared_ptr<ui::DialogBox> giveItem(int id);
    static std::shared_ptr<ui::DialogBox> giveEquipment(int id);
    // How many the counts hold of id; an entry past the end counts as none.
    static int held(const std::vector<int>& counts, int id);
    // One more of id, growing the counts as needed.
    static void addOne(std::vector<int>& counts, int id);
};

}  // namespace cutscenes
