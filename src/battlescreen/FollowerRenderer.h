#pragma once
// One follower's figure on the battle screen: the picture of its kind (mirrored on
// the player's side), hit-point and mana (or conversion) bars, a level label and
// status marks, walking into its slot, sliding between slots, fading when hidden or
// dead, cross-fading when its kind changes. It holds its follower; the battle screen
// holds it in a team container and calls update every frame, and remove when the
// follower has left its side (the sprite then walks off or fades out on its own and
// takes itself off the screen). A press on it opens the skill ring (the player's
// living followers) and a click the follower's information window, but for a tap that
// ends a tutorial hint holding the battle. Its still figure, bars and hit test are
// FollowerFigure's, which the windows draw with too.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "draw/FollowerFigure.h"
#include "kit/Sprite.h"
#include "model/Follower.h"

namespace kit {
class DisplayObject;
class Event;
class Graphics;
class MouseEvent;
}
namespace ui {
class Text;
}
namespace skill {
class Skill;
}
namespace _FollowerRenderer {
class SkillRing;
}
class BattleRenderer;

class FollowerRenderer : public kit::Sprite, public FollowerFigure {
public:
    // Slot i stands at column positions[2i], row positions[2i + 1], in 32-pixel units.
    static const std::vector<double> positions;
    static constexpr int SLOTS = 6;
    // Kind codes of draw(): the follower's current kind, and the dead marker.
    static constexpr int CURRENT_KIND = 1000;
    static constexpr int DEAD_MARKER = -1;
    static bool canShowType;

    // renderer: the battle screen, which outlives the sprite (it owns the team containers).
    FollowerRenderer(BattleRenderer* renderer, FollowerPtr follower, int idx, bool isFirstTeam);
    ~FollowerRenderer() override;

    BattleRenderer* renderer;
    FollowerPtr follower;
    bool isFirstTeam;
    double interp = 0;
    double move = 0;
    double hp = 0;
    int type = 0;
    int idx = 0;
    std::shared_ptr<kit::Sprite> fade1, fade2, swarm;
    double sx = 0, sy = 0, tx = 0, ty = 0;
    std::shared_ptr<kit::Sprite> health = std::make_shared<kit::Sprite>();
    int hit = NO_TINT;
    int level = 0;
    std::shared_ptr<ui::Text> levelText;
    std::shared_ptr<kit::Sprite> inner = std::make_shared<kit::Sprite>();
    int lastHP = 0, lastMP = 0, lastConvert = 0;
    std::shared_ptr<kit::Sprite> stat_up, stat_down, stunned, poisoned, change;
    int ct = 0;
    double stX = -1, stY = -1;
    std::shared_ptr<_FollowerRenderer::SkillRing> ring;
    // The marks of what the follower could not do on its turn (out of range, out of mana),
    // while they show: a follower that falls takes them down with it.
    std::vector<std::weak_ptr<kit::Sprite>> notices;

    BattleRenderer* getRenderer() const { return renderer; }
    double getX() const;
    double getY() const;
    void update(int i);
    // The level label follows the follower's level (also while the screen stands still
    // under a window that names the level).
    void showLevel();
    void updateHealth();
    void updateMod();
    static std::string typeIcon(int t);
    void showType(int attack, int defence, const std::string& mark);
    bool tryShowType(int attack, int d1, int d2);
    void showTypes();
    void showHP();
    void enter_frame(kit::Event& e);
    void remove();
    void drawCore(kit::Graphics& g, const std::vector<double>& list) const;
    std::vector<double> draw(int kind, double x, double y, std::vector<double> list = {}) const;
    // Pops up the mark of that code over the figure; returns it.
    std::shared_ptr<kit::Sprite> showIcon(int code);
    void showSkill(const skill::Skill& skill, FollowerRenderer* target);
    void setDarknessInner(kit::DisplayObject& sprite, double v) const;
    void setDarkness(double v);
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void mouse_down(kit::MouseEvent& e);
    void mouse_up(kit::MouseEvent& e);
    void mouse_move(kit::MouseEvent& e);

    static void enableShowType() { canShowType = true; }

private:
    void placeMarks(int shown);
    void updateAlive();
    void updateDead(int i);
    void showNotice();
    void dropNotices();
    void stepMove(int i);
    void startCrossFade();
    void stepSwarm();
    std::shared_ptr<kit::Sprite> picture(int kind, double x, double y) const;
    kit::Sprite* grandparent() const;
    void stopTracking();
};
