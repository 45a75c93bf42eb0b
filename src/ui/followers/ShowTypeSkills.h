#pragma once
// The four skills a follower kind learns, as many revealed as the bestiary allows (one
// more than the kind's record, at most four) or as the opener asks; the rest show as
// unknown. It only shows; it changes nothing.
#include <memory>

#include "ui/Window.h"

class FollowerType;

namespace ui {

class ShowTypeSkills : public Window {
public:
    static constexpr int WIDTH = 280, HEIGHT = 158, ROWS = 4, FIRST_ROW = 20, ROW = 34;

    // reveal -1 takes the number from the bestiary.
    explicit ShowTypeSkills(const std::shared_ptr<FollowerType>& kind, int reveal = -1);
    // How many skills a kind shows with the bestiary's record of it.
    static int revealed(const FollowerType& kind);
};

}  // namespace ui
