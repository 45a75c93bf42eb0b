// The pictures of events on the map: enemy members, ground rewards, fountains and
// chests, and signs; misc objects are left to renderMisc.
#include <algorithm>

#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/ChunkData.h"
#include "world/Events.h"
#include "world/TilePixels.h"

namespace world {

namespace {
constexpr int SPECIAL_PICTURES = 7;  // the last special picture serves every closed unique chest
constexpr int SIGN_EVENT_PICTURE = 9;

// A draw list is flat, three numbers to a picture: x, y and the sheet index.
void pushPicture(Tile::DrawList& list, double px, double py, int index) {
    list.push_back(px);
    list.push_back(py);
    list.push_back(index);
}

void pushFollower(Tile::DrawList& list, double px, double py, const FollowerType& kind) {
    if (kind.image) kind.image->draw(px, py, list);
    else pushPicture(list, px, py, Main::FOLLOWER_ST + kind.id);
}

// Event pictures follow those of the items and books, so adding to either catalogue shifts them:
// 10 items and 4 books put the first at ITEM_ST + 14.
int eventPictures(const EventLayout& l) { return Main::ITEM_ST + l.items + l.books; }

} // namespace

// Narrows the code down range by range, subtracting each range's size, so the tests must keep the
// order of the layout. Without a list to draw into it does nothing.
void Area::renderEvent(int code, int x, int y, ChunkData* data, std::vector<Tile::DrawList>* lists) const {
    auto* L = data ? &data->events : lists;
    if (!L || L->empty()) return;
    Tile::DrawList& list = L->front();
    double px = CELL * x + PIXEL_CENTRE, py = CELL * (y - RAISE) + PIXEL_CENTRE;
    auto l = layout();
    if (code < l.firstItem()) {
        const auto& team = events->enemy_groups.at(code / EventLayout::MEMBERS)->team;
        size_t k = code % EventLayout::MEMBERS;
        // A member number beyond the team, or a member without a type, draws nothing.
        if (k < team.size() && team[k]->type) pushFollower(list, px, py, *team[k]->type);
        return;
    }
    int c = code - l.firstItem();
    if (c < l.items) return pushPicture(list, px, py, Main::ITEM_ST + c);
    c -= l.items;
    if (c < l.equipment) return pushPicture(list, px, py, Main::EQUIPMENT_ST + c);
    c -= l.equipment;
    if (c < l.books) return pushPicture(list, px, py, Main::ITEM_ST + l.items + c);
    c -= l.books;
    if (c < EventLayout::SPECIALS + 1 + l.unique)
        return pushPicture(list, px, py, eventPictures(l) + std::min(c, SPECIAL_PICTURES));
    renderMisc(c - (EventLayout::SPECIALS + 1 + l.unique), list, data, x, y);
}

int Area::miscPicture(int k) const { return eventPictures(layout()) + k; }

// By default each misc object of an area with signs, except the checkpoint, gets the same sign
// picture. Area kinds with figures of their own override this.
void Area::renderMisc(int m, Tile::DrawList& list, ChunkData*, int x, int y) const {
    if (!hasSigns() || m == CHECKPOINT) return;
    pushPicture(list, CELL * x + PIXEL_CENTRE, CELL * (y - RAISE) + PIXEL_CENTRE,
                eventPictures(layout()) + SIGN_EVENT_PICTURE);
}

} // namespace world
