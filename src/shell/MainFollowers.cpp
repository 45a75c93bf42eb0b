// The player's follower tables: how many of each kind the player owns and how much of
// each kind the bestiary knows, and the file of follower kinds the player designed.
#include <iostream>

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"

namespace {

constexpr const char* CUSTOM_FOLLOWERS = "custom_followers";

void growTo(std::vector<int>& list, int kind) {
    if (kind >= 0 && static_cast<int>(list.size()) <= kind) list.resize(kind + 1, 0);
}

int entryOf(const std::vector<int>& list, int kind) {
    return kind >= 0 && kind < static_cast<int>(list.size()) ? list[kind] : 0;
}

} // namespace

void Main::_viewFollower(int kind, int value) {
    if (kind < 0) return;
    growTo(known_follower, kind);
    if (known_follower[kind] < value) known_follower[kind] = value;
}

void Main::ownFollower(const Follower& f) {
    if (f.isHidden()) return;
    int kind = f.type->id;
    _viewFollower(kind, static_cast<int>(f.skills.size()));
    growTo(own_follower, kind);
    own_follower[kind] += 1;
}

void Main::loseFollower(const Follower& f) {
    if (f.isHidden()) return;
    int kind = f.type->id;
    if (entryOf(own_follower, kind) > 0) own_follower[kind] -= 1;
}

void Main::viewFollower(const Follower& f) {
    if (!f.isHidden()) _viewFollower(f.type->id, static_cast<int>(f.skills.size()));
}

int Main::getOwnFollower(int kind) { return entryOf(own_follower, kind); }

int Main::getKnownFollower(int kind) { return entryOf(known_follower, kind); }

std::vector<std::shared_ptr<FollowerType>> Main::getAddTypes() {
    std::vector<std::shared_ptr<FollowerType>> kinds;
    auto bytes = loadData(CUSTOM_FOLLOWERS);
    if (!bytes) return kinds;
    bytes->setPosition(0);
    try {
        while (bytes->bytesAvailable() > 0)
            kinds.push_back(FollowerType::read(*bytes, FollowerType::TOTAL + static_cast<int>(kinds.size())));
    } catch (const std::exception& e) {
        // A damaged record ends the file: the kinds before it are kept.
        std::cerr << "Warning: " << CUSTOM_FOLLOWERS << " is damaged after " << kinds.size()
                  << " designed kinds (" << e.what() << ")\n";
    }
    return kinds;
}

void Main::addFollowerType(const std::shared_ptr<FollowerType>& kind) {
    auto kinds = getAddTypes();
    kinds.push_back(kind);
    kit::ByteArray bytes;
    // A designed kind's record carries its appearance only under a designed id (131 up);
    // the file is written under the ids it is read back with, whatever id a kind was given.
    for (size_t i = 0; i < kinds.size(); ++i) {
        FollowerType stored = *kinds[i];
        stored.id = FollowerType::TOTAL + static_cast<int>(i);
        stored.write(bytes);
    }
    saveData(CUSTOM_FOLLOWERS, bytes);
}
