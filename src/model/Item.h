#pragma once
// The item catalogue of "data/items". Using an item runs the use function of its
// id; the player's stock of each item is kept by the game controller.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kit { class ByteArray; }
class Follower;

class Item {
public:
    // (target follower or null, item id) -> true when the item was used.
    using UseFunc = std::function<bool(Follower*, int32_t)>;
    static constexpr int USE_COUNT = 31;

    static std::vector<Item> list;
    // One use function per item id 0..30.
    static const std::vector<UseFunc>& use_func();

    std::string name;
    std::string desc;
    int32_t id = 0;
    int32_t target = 0;
    int32_t cost = 0;

    // Runs this item's use function; false for an id without one.
    bool use(Follower* follower) const;
    // Whether the item serves in battle: it is aimed at followers, or it is one of the
    // crystals that give the deity mana. The rest serve on the map and in the story.
    bool servesInBattle() const;
    static constexpr int32_t MANA_CHARGE = 8, HEAVY_CHARGE = 30;
    void write(kit::ByteArray& bytes) const;
    const std::string& toString() const { return name; }

    // Reads one record; throws kit::EOFError when cut short.
    static Item read(kit::ByteArray& bytes, int32_t id);
    static void init(kit::ByteArray& bytes);
};
