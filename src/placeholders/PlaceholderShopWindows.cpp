/*
 * Each function makes a new window whose title tells what it stands for and returns it unopened.
 * The two designer functions also put their callback in a static, where a later call replaces the
 * earlier one.
 */
#include "placeholders/PlaceholderShopWindows.h"

#include <string>

#include "Main.h"

std::shared_ptr<PlaceholderScreen> PlaceholderShopWindows::buyMenu(const std::optional<std::vector<bool>>& stock,
                                                                   int category) {
    std::vector<std::string> ids;
    // Lists the indices whose entry is set: a mask of true, false, true gives "0" and "2". No mask
    // gives an empty list, just like a mask with nothing set.
    if (stock)
        for (size_t i = 0; i < stock->size(); ++i)
            if ((*stock)[i]) ids.push_back(std::to_string(i));
    return std::make_shared<PlaceholderScreen>("Buy " + std::to_string(category), ids);
}

std::shared_ptr<PlaceholderScreen> PlaceholderShopWindows::sellMenu(int category) {
    return std::make_shared<PlaceholderScreen>("Sell " + std::to_string(category));
}

std::shared_ptr<PlaceholderScreen> PlaceholderShopWindows::createFollowerAppearance(
    std::function<void(std::shared_ptr<CustomFollower>)> onDone) {
    appearanceDone = std::move(onDone);
    return std::make_shared<PlaceholderScreen>("Set Follower Appearance");
}

std::shared_ptr<PlaceholderScreen> PlaceholderShopWindows::createFollower(
    std::function<void(std::shared_ptr<FollowerType>)> onDone, std::shared_ptr<CustomFollower>) {
    kindDone = std::move(onDone);
    return std::make_shared<PlaceholderScreen>("Create Follower Type");
}

std::shared_ptr<PlaceholderScreen> PlaceholderShopWindows::createGold(int amount, bool sfx) {
    auto window = std::make_shared<PlaceholderScreen>("Gold", std::vector<std::string>{std::to_string(amount)});
    // The sound plays when the window is made, before the caller opens it.
    if (sfx) Main::playSFX("buy");
    return window;
}
