#pragma once
// The party screen: every owned follower in three groups, the active team and the
// reserves in a fixed panel at the screen's left edge and the others in the scrolling
// list, moved between them by dragging their portraits (ui::DragFollower holds the
// rules). Nothing is written while the window is open: the arrangement shown is
// committed once the closing slide has ended, every time it closes. The window never
// copies or changes a follower; the portraits refer to them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ScrollList.h"

class Follower;

namespace ui {

class Text;

struct FollowerManagerOptions {
    // Whether followers that start among the others may be dragged out of them.
    bool accessList = false;
    std::string otherTitle = "Other Followers:";
    std::string activeTitle = "Active Followers:";
    // Runs after a successful commit.
    std::function<void()> onComplete = nullptr;
    // Commits the new active team; none takes Main::setActiveSwap, which also keeps
    // at least one follower in the active column.
    std::function<bool(std::vector<std::shared_ptr<Follower>>)> updateActive = nullptr;
};

class FollowerManager : public ScrollList {
public:
    using Followers = std::vector<std::shared_ptr<Follower>>;
    enum class Group { Active, Reserve, Other };

    static constexpr int WIDTH = 190;
    static constexpr int PANEL_W = 118, PANEL_H = 224;
    static constexpr int ROW = 35, CELL = 32, PER_ROW = 5, COLUMN_SLOTS = 6;
    static constexpr int ACTIVE_X = 7, RESERVE_X = 65, FIRST_Y = 7, LIST_X = 7;
    static constexpr double RESERVE_EDGE = 34.5;
    static constexpr const char* RESERVE_TITLE = "Reserve Followers:";

    FollowerManager(const Followers& team, const Followers& reserves, const Followers& others,
                    FollowerManagerOptions options = {});

    void init(kit::Event& e) override;
    void enter_frame(kit::Event& e) override;
    bool containsPt(kit::Point p) const override;
    bool onClose() override;

    // The x of a portrait's corner in the panel when it overlaps the panel, else -1.
    double isOnTop(const kit::DisplayObject& portrait) const;
    kit::Sprite& getInner() const { return *inner; }
    kit::Sprite& panel() const { return *frame; }
    kit::Sprite& container(Group g) const;
    // The group a container holds (the list for any other sprite).
    Group groupOf(const kit::DisplayObjectContainer* c) const;
    Followers followersOf(Group g) const;

    bool accessList() const { return options.accessList; }
    // Whether the last active follower has to stay (the default commit).
    bool keepsOneActive() const { return !options.updateActive; }
    // The Active column's slot numbers, 1 to 6, shown only on the slots no follower holds.
    const std::vector<std::shared_ptr<Text>>& slotNumbers() const { return digits; }

private:
    void buildPanel();
    void fill(kit::Sprite& c, const Followers& fs);
    // A number seen through a follower's picture only muddles it: it shows on free slots.
    void showFreeSlotNumbers();

    FollowerManagerOptions options;
    std::shared_ptr<kit::Sprite> active, reserve, list, frame;
    std::vector<std::shared_ptr<Text>> digits;
};

}  // namespace ui
