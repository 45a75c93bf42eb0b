#pragma once
// Divaradevo, the sky quest: thin cloud paths running east over open sky past cloud
// islands to the Sand Man, with two side branches that each end on an island holding a
// lost fairy, Pia or Lia. Where a path crosses open sky it is a bridge, and some bridges
// hide an ambush. Helping one fairy and then finding the other reunites them, after
// which the Sand Man can be won as an ally instead of fought. Finishing the catacombs
// first finishes this quest too: the Sand Man gives way to the rival's note.
//
// `state` bits: ENTERED (the warning was shown), DONE, PIA and LIA (that fairy follows),
// REUNITED (the gift was given). Bits are only ever set. The map and the bits are saved;
// the following fairy and the drift are rebuilt on each entry.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "ui/DialogBox.h"
#include "world/quest/WalledQuest.h"

namespace world {
class Drift;
}

namespace world::quest {

class Fairy;

class Sky1 : public WalledQuest {
public:
    static int WALL, WATER;
    static const std::array<std::string, 11> dialog;
    static const std::string warning;

    // Misc objects.
    enum Misc { AMBUSH_TRIGGER = 0, SANDMAN = 1, PIA = 2, LIA = 3, NOTE = 4 };
    // State bits.
    static constexpr int ENTERED = 1, DONE = 2, PIA_FOLLOWS = 4, LIA_FOLLOWS = 8, REUNITED = 16;
    // The open sky, the path as first drawn, and the first cloud edge tile.
    static constexpr int SKY = 2, PATH = 0, EDGE = 72;
    static constexpr int SANDMAN_SPEAKER = 16, PIA_SPEAKER = 17, LIA_SPEAKER = 18;
    static constexpr int SANDMAN_KIND = 54;
    static constexpr int AMBUSH_GROUP = 10, AMBUSH_KINDS = 5, BOSS_GROUP = 15, BOSS_MEMBER = 5;
    static constexpr int LOOSE_ITEM = 6;  // a Rope beside the Sand Man
    static constexpr int GIFT_ITEM = 8;
    static constexpr int CATACOMBS_POINT = 19;  // the catacombs on the world map

    explicit Sky1(std::shared_ptr<Events> events);

    // The layer-1 tile that marks path cells while the map is drawn.
    static int marker();

    // The sway of the shown tile layer, and the fairy following the party; both are held
    // by the area view, so they go with it.
    std::weak_ptr<Drift> drift;
    std::weak_ptr<Fairy> fairy;

    int waterTile() const override { return WATER; }
    int pathTile() const override { return PATH; }

    // ---- The cloud map ----
    void generate() override;
    virtual void addPath();
    virtual bool isFloor(int x, int y, const Tile& tile, bool noEvent) const;
    void addCircle(int x, int y, int kind) override;
    void placeRoad(int x, int y, int tile) override;
    // Strips the path marker from every cell that holds tile in its layer (with invert,
    // from every cell that does not), keeping the floor, the layer-2 tile and the event.
    static void removePath(Area& area, const Tile& tile, bool invert = false);
    int placeEvents(std::vector<int>& cells, std::vector<int>& aside, int count) override;
    int transparentTile() const override { return SKY; }
    bool isPath(int32_t cell) const override;
    int getType() const override { return 9; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer& renderer) override;
    std::shared_ptr<kit::DisplayObject> getBackground(AreaRenderer& renderer) override;
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;
    // The catacombs finished first: this quest is done and the Sand Man leaves his note.
    void update() override;

    // ---- The story ----
    void enter(Followers& party) override;
    void handleMisc(int m, Followers& party, int x, int y) override;
    bool isMiscVisible(int m) const override { return m >= SANDMAN && m <= NOTE; }
    bool miscBlocking(int m) const override { return m != AMBUSH_TRIGGER && Area::miscBlocking(m); }
    bool canLeave() const override { return isComplete(); }
    bool isComplete() const override { return (state & DONE) != 0; }

    virtual void handleAttack(int kind, Followers& party, int x, int y);
    virtual void uniteFairies(Followers& party, int x, int y);
    // The battle against the Sand Man's party, started beside him.
    virtual void divaradevo_boss();
    // Clears the Sand Man's event from cell (x, y) when he stands there.
    virtual void removeSandman(int x, int y);
    // The alliance: the Sand Man joins the player once the last line has slid out.
    virtual void accept_alliance();

    // Choice handlers of the talks: the index chosen, -1 for none.
    virtual void choice1_handle(int index);
    virtual void choice2_handle(int index);
    virtual void choice3_handle(int index);
    // A fairy's "Help" / "Leave", for the fairy (PIA or LIA) standing on (x, y).
    virtual void fairy_handle(int which, int x, int y, int index);
    static void select_stayleave(int index);

private:
    static int wallTile();
    std::weak_ptr<Sky1> self();
    // The view showing this area, when it is the current view.
    AreaRenderer* shownView() const;
    // A close step that runs step on this quest, if it still exists, after the slide-out.
    ui::DialogBox::CloseCallback then(void (Sky1::*step)());
    // A choice handler that hands the index to handle on this quest, if it still exists
    // (else the game just resumes).
    std::function<void(int)> handler(void (Sky1::*handle)(int));
    void choice1();
    void choice2();
    void choice3();
    void stayleave();
    // Done, and the Sand Man gone from beside the leader's tile (the leader bumped into him).
    void finishBesideSandman(int tileX, int tileY);
    void alliance_end();
    void reunion_end(int x, int y);
    // A new following fairy (picture 0 Pia, 1 Lia) at cell (x, y), replacing any other.
    void followFairy(Followers& party, int x, int y, int picture);
    void dropFairy();
    void talkToFairy(int which, int x, int y);
    // Takes the picture of the event at (x, y) off the shown map; the event stays.
    void hidePicture(int x, int y);
};

} // namespace world::quest
