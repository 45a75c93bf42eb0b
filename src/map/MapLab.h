#pragma once
// The lab: for 50 gold the player designs a new follower kind (appearance, then the
// kind) and receives a follower of it. The gold is tested on entering and charged only
// when the design is finished and kept in the file of designed kinds; closing either
// designer, or a file that cannot take the kind, ends the chain with nothing charged or
// registered.
#include <memory>

#include "map/MapPoint.h"

class CustomFollower;
class FollowerType;

namespace map {

class MapLab : public MapPoint {
public:
    static constexpr int COST = 50;
    static constexpr int NEW_FOLLOWER_LEVEL = 2;
    static constexpr const char* NOT_KEPT =
        "The new kind could not be kept: the file data/custom_followers cannot be written. No gold was taken.";

    MapLab(std::string name, std::string desc, int x, int y);

    void drawIcon(kit::Sprite& icon, int x, int y) override;
    std::optional<std::string> getDetail() const override;
    std::string getLabel() const override { return "Lab"; }
    void enter() override;

    // The appearance designer's completion: the kind designer.
    static void createFollower(const CustomFollower& appearance);
    // The kind designer's completion: keep the kind in the file, charge, register, give
    // a follower, autosave.
    static void addFollower(const std::shared_ptr<FollowerType>& kind);
};

} // namespace map
