#pragma once
// The dance hall behind the third puzzle room: a round floor in the cave's rock with a
// carpet from the entrance to a stranger in the middle and twelve dancers, two of each of
// six kinds. Arriving shows the player's first thought and starts the hall's music; a
// dancer greets a touch with a bouncing word (one greeting on screen at a time). Touching
// the stranger freezes the party for good, flashes, and plays the conversation with
// Boudri; a fade brings in his gnoll witness, and closing the last line moves the story
// to step 7 and returns to the world map with an autosave. There is no other way out.
//
// The hall is generated when it is made, belongs to no map location and is never saved;
// it borrows the cave's event set for the numbering of event codes. The party that touched
// the stranger is only observed: it goes with the view when the hall is left.
#include <array>
#include <memory>
#include <string>

#include "world/Location.h"

namespace ui {
class DialogBox;
}

namespace world::quest {

class Disco : public Location {
public:
    static int WALL, WATER;  // resolved by the first hall made
    static constexpr int FLOOR = 1, PATH = 47, WALL_TILE = 2;
    static constexpr int SIZE_IN_CHUNKS = 2;
    static constexpr int START_X = 16, START_Y = 23;
    static constexpr int CENTRE = 16, RADIUS = 8;
    static constexpr int STRANGER_X = 16, STRANGER_Y = 15;
    // Misc objects: the stranger, the witness, then the dancers of each kind.
    static constexpr int STRANGER = 0, GNOLL = 1, FIRST_DANCER = 2;
    static constexpr int DANCERS = 12;
    static constexpr int GNOLL_KIND = 8;
    static constexpr int BOUDRI = 24, GNOLL_SPEAKER = 25;
    static constexpr int STORY_STEP = 7;
    static constexpr int FADE_FRAMES = 48;
    static constexpr uint32_t COLOR = 0xE3E3DA;
    static constexpr int OWN_MUSIC = 10;  // the look whose music the hall chooses itself
    static constexpr const char* MUSIC = "Cutscene7";
    static const std::array<int, 6> enemies;
    static const std::array<std::string, 15> dialog;
    static const std::array<std::string, 5> greetings;

    explicit Disco(std::shared_ptr<Events> events);

    std::weak_ptr<Followers> followers;  // the party that touched the stranger
    bool canTalk = true;

    void generate() override;
    void enter(Followers& party) override;
    int startX() const override { return START_X; }
    int startY() const override { return START_Y; }
    uint32_t getColor() const override { return COLOR; }
    int getType() const override { return OWN_MUSIC; }
    std::shared_ptr<kit::DisplayObject> getOverlay(AreaRenderer& view) override;
    bool centerOverlay() const override { return false; }
    void handleMisc(int m, Followers& party, int x, int y) override;
    bool isMiscVisible(int) const override { return true; }
    void renderMisc(int m, Tile::DrawList& list, ChunkData* data, int x, int y) const override;
    bool canLeave() const override { return false; }
    bool canUseRope() const override { return false; }
    bool isPath(int32_t cell) const override;
    void placeRoad(int x, int y, int tile) override;

    // The conversation, the witness and the end, in the order they follow each other.
    virtual void startDialog();
    virtual bool gnoll(ui::DialogBox& box);
    virtual void addGnoll();
    virtual bool end(ui::DialogBox& box);
    virtual void closeTalk() { canTalk = true; }

private:
    static int wallTile();
    void placeDancers();
    void greet(Followers& party, int x, int y);
    void meetStranger(Followers& party, int x, int y);
};

} // namespace world::quest
