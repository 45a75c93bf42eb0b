/*
 * Keeps an area's enemy groups and pays out its rewards. Groups heal and hand themselves to a
 * battle, and their teams are saved and loaded as fixed-size follower records. Treasure from boxes
 * and unique chests ends in addItem, which adds to the player's stocks in Main and logs a pop-up.
 */
#include "placeholders/PlaceholderEvents.h"

#include "Battle.h"
#include "Book.h"
#include "Equipment.h"
#include "Item.h"
#include "Deity.h"
#include "Follower.h"
#include "FollowerType.h"
#include "Main.h"

void PlaceholderEnemyGroup::reorder(Battle& battle) {
    for (const auto& f : team) {
        f->heal(f->max_hp());
        f->_setOwner(battle.enemy);
    }
    battle.team2 = team;
}

void PlaceholderEnemyGroup::write(kit::ByteArray& out) const {
    out.writeByte(static_cast<int>(team.size()));
    for (const auto& f : team) {
        out.writeShort(f->type ? f->type->id : 0);
        out.writeShort(f->level);
        out.writeInt(static_cast<int32_t>(f->hp()));
    }
}

void PlaceholderEnemyGroup::read(kit::ByteArray& in) {
    int n = in.readUnsignedByte();
    team.clear();
    // The three fields are read before the kind is judged, so a skipped follower still leaves the
    // stream at the next record.
    for (int i = 0; i < n; ++i) {
        int kind = in.readShort();
        int level = in.readShort();
        int hp = in.readInt();
        auto type = kind >= 0 && static_cast<size_t>(kind) < FollowerType::list.size() ? FollowerType::list[kind]
                                                                                         : nullptr;
        if (!type) continue;
        auto f = std::make_shared<Follower>(nullptr, type, level);
        // Hit points are set through the difference: a saved 12 on a follower built with 30 heals
        // by -18.
        f->heal(hp - f->hp());
        team.push_back(f);
    }
}

void PlaceholderEvents::write(kit::ByteArray& out) const {
    for (const auto& g : enemy_groups) g->write(out);
}

void PlaceholderEvents::read(kit::ByteArray& in) {
    // No group count is stored, so enemy_groups must already hold as many groups, in the same
    // order, as when written.
    for (const auto& g : enemy_groups) g->read(in);
}

void PlaceholderEvents::addItem(int reward, int count, bool sound) {
    auto add = [count](std::vector<int>& list, int id) {
        // Stock lists grow on demand: id 5 in a list of 3 resizes it to 6, the new entries zero.
        if (list.size() <= static_cast<size_t>(id)) list.resize(id + 1, 0);
        list[id] += count;
    };
    int items = static_cast<int>(Item::list.size()), equipment = static_cast<int>(Equipment::list.size());
    // Ids run through the three lists in turn. With 10 items and 5 pieces of equipment, reward 12
    // is equipment 2 and reward 17 is book 2.
    if (reward < 0) Main::gold += count;
    else if (reward < items) add(Main::item_list, reward);
    else if (reward < items + equipment) add(Main::equipment_list, reward - items);
    else add(Main::book_list, reward - items - equipment);
    popups.emplace_back(reward, count);
    if (sound) Main::playSFX("buy");
}

void PlaceholderEvents::openBox(bool sound) {
    addItem(-1, BOX_GOLD, sound);
    if (!sound) Main::playSFX("chest");
}

void PlaceholderEvents::openChest(world::Area&, world::Followers&, int, int, int j) {
    // Rewards sit at the even places of unique, so chest 1 reads unique[2].
    if (j < battle_ct && static_cast<size_t>(2 * j) < unique.size()) {
        addItem(unique[2 * j], 1, false);
        Main::playSFX("chest");
    } else {
        ++traps;
    }
}
