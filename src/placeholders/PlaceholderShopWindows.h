#pragma once
// Stand-in for the windows the world map's shops, lab and panels open until the shop,
// lab and menu windows are built (ui::BuyMenu, ui::SellMenu, ui::CreateFollowerAppearance,
// ui::CreateFollower, ui::TypeTable, ui::ConvertedInfo, ui::ItemPopup::createGold): each
// a placeholder window naming what it stands for, holding what it was given.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "placeholders/PlaceholderScreen.h"

class CustomFollower;
class FollowerType;

class PlaceholderShopWindows {
public:
    // The buy list of a category for the stock mask (none: the category is not sold).
    static std::shared_ptr<PlaceholderScreen> buyMenu(const std::optional<std::vector<bool>>& stock, int category);
    static std::shared_ptr<PlaceholderScreen> sellMenu(int category);
    static std::shared_ptr<PlaceholderScreen> typeTable() { return std::make_shared<PlaceholderScreen>("Type Table"); }
    // The appearance designer; onDone would receive the appearance on "Ok".
    static inline std::function<void(std::shared_ptr<CustomFollower>)> appearanceDone;
    static std::shared_ptr<PlaceholderScreen> createFollowerAppearance(
        std::function<void(std::shared_ptr<CustomFollower>)> onDone);
    // The kind designer; onDone would receive the finished kind.
    static inline std::function<void(std::shared_ptr<FollowerType>)> kindDone;
    static std::shared_ptr<PlaceholderScreen> createFollower(std::function<void(std::shared_ptr<FollowerType>)> onDone,
                                                             std::shared_ptr<CustomFollower> appearance);
    static std::shared_ptr<PlaceholderScreen> convertedInfo(size_t kinds) {
        return std::make_shared<PlaceholderScreen>("New Follower Types", std::vector<std::string>(kinds));
    }
    // The found-gold window ("It's a pile of gold!"), not yet opened.
    static std::shared_ptr<PlaceholderScreen> createGold(int amount, bool sfx);
};
