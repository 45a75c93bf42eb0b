#pragma once
// The picture of a spell or item dragged from the hotbar (or a spell or item window)
// during a battle. While it moves it enlarges the followers it would act on, names the
// action in a line of text and dims itself while it cannot be used; released over a
// valid target it calls its cast function, released over the hotbar it files itself
// into the slot there, and a short click runs its instant action instead. A release
// that uses nothing (and files nothing) has the battle screen say why, or how the
// spell or item is used when it was only clicked. Its creator
// adds it to the game controller and calls init with the press; it removes itself on
// release. It keeps the battle screen alive for as long as it is dragged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/Geometry.h"
#include "kit/Sprite.h"
#include "model/Follower.h"

namespace kit {
class DisplayObject;
class MouseEvent;
}
namespace ui {
class Text;
}
class BattleRenderer;
class FollowerRenderer;

class DragIcon : public kit::Sprite {
public:
    // Casts or uses the entry on the target's follower; false when it took no effect.
    using CastFunc = std::function<bool(int32_t, FollowerRenderer*)>;
    using InstantFunc = std::function<void(kit::MouseEvent&)>;
    static constexpr double HIGHLIGHT = 1.25;
    // The line naming the action stands just above the bottom panel, across the screen.
    static constexpr double TEXT_Y = 145;

    DragIcon(BattleRenderer* battle, int32_t spell, CastFunc doCast, double alpha = 0.75, InstantFunc instantFunc = {});

    std::shared_ptr<BattleRenderer> battle;
    int32_t spell;
    // A child of the battle screen's teams, which keep it alive while it is one: a follower
    // that leaves the field takes its figure off with it, and the icon lets it go.
    FollowerRenderer* target = nullptr;
    std::shared_ptr<ui::Text> text;
    bool canUse = false;
    CastFunc doCast;
    bool darken = false;
    InstantFunc instantFunc;
    double moved = 0;
    kit::Point last;
    std::string desc;
    // Where the press was, in the game's logical screen, and whether the battle stood still then.
    kit::Point pressedAt;
    bool pausedAtPress = false;
    // The follower the line names, which a release casts on only while it is under the
    // pointer still (the line may close up under a pointer that stands still).
    FollowerPtr aimed;
    kit::Point lastPointer;  // the stage point the pointer last aimed from

    void init(kit::MouseEvent& e);
    void end(kit::MouseEvent& e);
    void move(kit::MouseEvent* e);
    bool containsPoint(kit::Sprite& side, double x, double y) const;
    void clearHighlight();
    static void setSel(kit::DisplayObject& object, bool on);

    // The picture of a spell or item entry, drawn centred on the origin.
    static void drawEntry(kit::Graphics& g, int32_t spell);
    // Where a release lands in a hotbar: the slot column, or -1 for none.
    static int hotbarColumn(kit::DisplayObject& bar, bool firstActive, double stageX, double stageY);

private:
    void moveListener(kit::MouseEvent& e) { move(&e); }
    // Lets the target go when its figure is no longer on either side.
    void dropTargetOffField();
    // The follower sprite under the stage point on the side the action searches, and its
    // index there (code 2 also looks among the enemies, whose sprite wins; the index
    // stays the own side's); null when none.
    FollowerRenderer* under(int32_t code, kit::Point at, int* index) const;
    // Why a release at the stage point, which used and filed nothing, did so.
    std::string whyNothing(kit::Point at, bool click) const;
    void stopListening();
    void showText(const std::string& line);
    struct Action {
        std::string name;
        int32_t code = 0;
        std::string prefix;
        int32_t cost = 0;
    };
    Action action() const;
};
