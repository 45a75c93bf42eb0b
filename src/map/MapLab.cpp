/*
 * Runs the lab as a chain of windows: enter() opens the appearance designer, whose completion
 * opens the kind designer with that appearance, whose completion in turn registers the kind and
 * grants the follower. The completions are static and carry their data as arguments, so the chain
 * keeps nothing in the map point.
 */
#include "map/MapLab.h"

#include "map/MapShop.h"
#include "model/CustomFollower.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/followers/ConvertedInfo.h"
#include "ui/lab/CreateFollower.h"
#include "ui/lab/CreateFollowerAppearance.h"

namespace map {

namespace {
constexpr double LAB_PICTURE_X = 3.5, LAB_PICTURE_Y = -26.5;
}

MapLab::MapLab(std::string name, std::string desc, int x, int y) : MapPoint(std::move(name), std::move(desc), LAB, x, y) {}

std::optional<std::string> MapLab::getDetail() const { return "COST: " + std::to_string(COST); }

void MapLab::drawIcon(kit::Sprite& icon, int x, int y) {
    MapShop::drawShop(icon.graphics(), {x + LAB_PICTURE_X, y + LAB_PICTURE_Y, double(MapShop::LAB_PICTURE)});
}

void MapLab::enter() {
    // Exactly 50 gold is enough; 49 is refused.
    if (Main::gold < COST) {
        queueNotice("Not enough money!");
        return;
    }
    Main::openMenuLater(std::make_shared<ui::CreateFollowerAppearance>(&MapLab::createFollower));
}

void MapLab::createFollower(const CustomFollower& appearance) {
    Main::openMenuLater(std::make_shared<ui::CreateFollower>(&MapLab::addFollower, appearance));
}

void MapLab::addFollower(const std::shared_ptr<FollowerType>& kind) {
    if (!kind) return;
    // The kind is kept in the file first: when the file cannot take it, nothing is charged
    // and nothing registered.
    try {
        Main::addFollowerType(kind);
    } catch (const SaveError&) {
        Main::showMessage(NOT_KEPT);
        return;
    }
    Main::playSFX("buy");
    Main::gold -= COST;
    // The id is the kind's index in the list, so it must be taken before the push: with 40 kinds
    // the new one gets id 40 and lands at index 40.
    kind->id = static_cast<int>(FollowerType::list.size());
    FollowerType::list.push_back(kind);
    Follower follower(nullptr, kind, NEW_FOLLOWER_LEVEL);
    std::vector<std::shared_ptr<Follower>> newKinds;
    // newKinds is filled by the conversion; if it stays empty, no window opens.
    Main::convertFollower(follower, newKinds);
    if (!newKinds.empty()) Main::openMenuLater(std::make_shared<ui::ConvertedInfo>(std::move(newKinds)));
    // Saving comes last, after the charge and the conversion.
    Main::autosave();
}

} // namespace map
