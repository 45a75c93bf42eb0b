#pragma once
// The page of one follower kind that has no number in the bestiary (the sheep, the wall,
// the golem and kinds made by a quest): the kind's plain name, its values, chart and
// description, with the links to its skills and the type table. It only shows.
#include <memory>

#include "ui/Window.h"

class FollowerType;

namespace ui {

class Text;

class HiddenFollowerTypeInfo : public Window {
public:
    static constexpr int WIDTH = 280, HEIGHT = 177;

    explicit HiddenFollowerTypeInfo(std::shared_ptr<FollowerType> kind);
    void mouse_up(kit::MouseEvent& e) override;

    std::shared_ptr<FollowerType> type;
    std::shared_ptr<Text> skills, types;
};

}  // namespace ui
