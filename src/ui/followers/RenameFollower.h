#pragma once
// The small window in which the player types a follower's new name, at most 14
// characters. Enter or "Rename" stores it, as typed, in the follower and in the opener's
// name text, then closes; an empty field keeps the old name. "Close" closes without a
// change.
#include <memory>

#include "ui/Window.h"

class Follower;

namespace ui {

class Text;
class TextField;

class RenameFollower : public Window {
public:
    static constexpr int WIDTH = 206, HEIGHT = 78, MAX_NAME = 14;

    RenameFollower(std::shared_ptr<Follower> follower, std::shared_ptr<Text> shown);

    TextField& field() const { return *_field; }

private:
    void rename();
    std::shared_ptr<Follower> follower;
    std::weak_ptr<Text> shown;  // the opener's name line; it may close first
    std::shared_ptr<TextField> _field;
};

}  // namespace ui
