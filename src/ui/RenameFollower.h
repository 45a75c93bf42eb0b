#pragma once
// The small window in which the player types a follower's new name, at most 14
// characters. Enter or "Rename" stores it (spaces at its ends dropped) in the follower
// and in the opener's name text, then closes; a name left blank keeps the old one.
// "Close" closes without a change.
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
    // The name stored for what was typed, or "" when it is kept.
    static std::string cleanName(const std::string& typed);

private:
    void rename();
    std::shared_ptr<Follower> follower;
    std::weak_ptr<Text> shown;  // the opener's name line; it may close first
    std::shared_ptr<TextField> _field;
};

}  // namespace ui
