#include "battlescreen/FollowerRenderer.h"

#include <cmath>

#include "battle/Battle.h"
#include "battlescreen/BattleHooks.h"
#include "battlescreen/BattleRenderer.h"
#include "battlescreen/SkillIcon.h"
#include "battlescreen/SkillRing.h"
#include "kit/Event.h"
#include "kit/Graphics.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "model/CustomFollower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "ui/BounceWriter.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "ui/followers/FollowerInfo.h"

const std::vector<double> FollowerRenderer::positions{5.625, 1.5, 6.375, 2.75, 7.125, 4,
                                                      7.875, 1.5, 8.625, 2.75, 9.375, 4};
bool FollowerRenderer::canShowType = true;

namespace {

constexpr double RENDERER_PICTURE = -15.5;
constexpr double WALK = 160;
constexpr double HEALTH_X = -16, HEALTH_Y = -19;
constexpr int MARK_CELLS[] = {8, 9, 10, 11, 12};
// The level label stands centred just under the picture, clear of it and of the
// neighbours' labels; small on a screen drawn at twice its size or more.
constexpr double RENDERER_LEVEL_Y = FollowerRenderer::HALF;
constexpr double LEVEL_BAND_ALPHA = 0.7;
constexpr int RENDERER_COLUMNS = 10;  // the player's side mirrors the columns about x = 160
constexpr int MARK_HOLD = 8;
constexpr int MARK_DELAY = 4;

// Whether a press began on a window: one that closes itself as it is pressed (the items
// window as an item is picked up to be dropped on the battle) has already left the stack
// of windows when the press reaches the stage, and the press is still the window's.
bool pressedOnWindow(const kit::MouseEvent& e) {
    for (auto* o = dynamic_cast<kit::DisplayObject*>(e.target()); o; o = o->parent())
        if (dynamic_cast<ui::Window*>(o)) return true;
    return false;
}

} // namespace

FollowerRenderer::FollowerRenderer(BattleRenderer* renderer, FollowerPtr f, int idx, bool isFirstTeam)
    : renderer(renderer), follower(std::move(f)), isFirstTeam(isFirstTeam), hp(follower->hp()),
      type(follower->type->id), idx(idx) {
    _drawCore(inner->graphics(), draw(type, RENDERER_PICTURE, RENDERER_PICTURE), isFirstTeam);
    addChild(inner);
    tx = getX();
    ty = getY();
    if (follower->isSummon()) {
        inner->alpha = 0;
        sx = tx;
        sy = ty;
        move = 0;
    } else {
        sx = isFirstTeam ? tx - WALK : tx + WALK;
        sy = ty;
        move = 1;
    }
    x = sx;
    y = sy;
    updateHealth();
    health->x = HEALTH_X;
    health->y = HEALTH_Y;
    addChild(health);
    int cell = 0;
    for (auto* mark : {&stat_up, &stat_down, &stunned, &poisoned, &change}) {
        *mark = std::make_shared<kit::Sprite>();
        Main::drawCore((*mark)->graphics(), {0.5, 6.5, double(MARK_CELLS[cell++])});
        addChild(*mark);
    }
    level = follower->level;
    const int size = levelSize();
    levelText = std::make_shared<ui::Text>(0xFFFFFF, size, 0, 0, levelLabel(level));
    levelText->x = -LEVEL_CHARS * size / 2.0;
    levelText->y = RENDERER_LEVEL_Y;
    // The label stands on a dark band of its own, so that its white letters read over
    // snow and a pale sky; the band comes and goes with it (it holds the label).
    auto band = std::make_shared<kit::Sprite>();
    band->graphics().beginFill(0x000000, LEVEL_BAND_ALPHA);
    band->graphics().drawRect(levelText->x, levelText->y, LEVEL_CHARS * size, size);
    band->graphics().endFill();
    band->addChild(levelText);
    addChild(band);
    updateMod();
    follower->crit = 1;
    follower->evaded = false;
    follower->notification = 0;
    follower->renderer = this;
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &FollowerRenderer::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &FollowerRenderer::destroy);
}

FollowerRenderer::~FollowerRenderer() {
    if (follower->renderer == this) follower->renderer = nullptr;
}

double FollowerRenderer::getX() const {
    size_t at = 2 * static_cast<size_t>(idx);
    double column = idx >= 0 && at < positions.size() ? positions[at] : 0;
    return Main::TILE_SIZE * (isFirstTeam ? RENDERER_COLUMNS - column : column);
}

double FollowerRenderer::getY() const {
    size_t at = 2 * static_cast<size_t>(idx) + 1;
    return Main::TILE_SIZE * (idx >= 0 && at < positions.size() ? positions[at] : 0);
}

std::vector<double> FollowerRenderer::draw(int kind, double x, double y, std::vector<double> list) const {
    const FollowerType* k = nullptr;
    if (kind == CURRENT_KIND)
        k = follower->type.get();
    else if (kind < 0) {
        list.insert(list.end(), {x, y, double(Main::FOLLOWER_ST + kind)});
        return list;
    } else if (kind < static_cast<int>(FollowerType::list.size()))
        k = FollowerType::list[kind].get();
    if (!k) return list;
    if (k->image)
        CustomFollower::drawCustom(x, y, list, k->image->bottom, k->image->top);
    else
        list.insert(list.end(), {x, y, double(Main::FOLLOWER_ST + k->id)});
    return list;
}

void FollowerRenderer::drawCore(kit::Graphics& g, const std::vector<double>& list) const {
    _drawCore(g, list, isFirstTeam);
}

std::string FollowerRenderer::typeIcon(int t) { return std::string(1, static_cast<char>(7 + t)); }

std::shared_ptr<kit::Sprite> FollowerRenderer::showIcon(int code) {
    auto mark = ui::BounceWriter::create({.color = 0xFFFFFF, .size = 10, .text = std::string(1, char(code)), .x = -5,
                                          .y = 0, .extra = BattleRenderer::FRAME_RATE - MARK_HOLD,
                                          .delay = MARK_DELAY});
    addChild(mark);
    return mark;
}

// ---- Leaving the side ----

void FollowerRenderer::remove() {
    sx = getX();
    sy = getY();
    if (follower->hp() > 0) {
        tx = isFirstTeam ? sx - WALK : sx + WALK;
        ty = sy;
    }
    move = 1;
    addEventListener(kit::Event::ENTER_FRAME, this, &FollowerRenderer::enter_frame);
    auto keep = sharedAs<FollowerRenderer>();
    if (parent()) parent()->removeChild(this);
    renderer->addChildAt(keep, 0);
}

void FollowerRenderer::enter_frame(kit::Event&) {
    if (!Main::menus.empty()) return;
    move -= 0.1;
    if (move < 0.1) {
        removeEventListener(kit::Event::ENTER_FRAME, this, &FollowerRenderer::enter_frame);
        if (parent()) parent()->removeChild(this);
        return;
    }
    if (follower->hp() > 0) {
        x = move * sx + (1 - move) * tx;
        y = move * sy + (1 - move) * ty;
    } else {
        inner->alpha = move;
    }
}

// ---- Mouse input ----

void FollowerRenderer::init(kit::Event& e) {
    destroy(e);
    if (Main::instance && Main::instance->stage())
        Main::instance->stage()->addEventListener(kit::MouseEvent::MOUSE_DOWN, this, &FollowerRenderer::mouse_down);
}

void FollowerRenderer::destroy(kit::Event&) {
    // Off the stage the release of a held press never arrives, and a follower that has
    // left the field is never pressed again: its ring fades now, or it would stay open
    // over the battle to the end.
    if (ring) {
        ring->fadeOut();
        ring.reset();
    }
    stX = stY = -1;
    if (!Main::instance || !Main::instance->stage()) return;
    auto* stage = Main::instance->stage();
    stage->removeEventListener(kit::MouseEvent::MOUSE_DOWN, this, &FollowerRenderer::mouse_down);
    stopTracking();
}

void FollowerRenderer::stopTracking() {
    if (!Main::instance || !Main::instance->stage()) return;
    auto* stage = Main::instance->stage();
    stage->removeEventListener(kit::MouseEvent::MOUSE_UP, this, &FollowerRenderer::mouse_up);
    stage->removeEventListener(kit::MouseEvent::MOUSE_MOVE, this, &FollowerRenderer::mouse_move);
}

void FollowerRenderer::mouse_down(kit::MouseEvent& e) {
    if (renderer->battle->result != Battle::IN_PROGRESS || !Main::menus.empty()) return;
    // While a tutorial hint holds the battle for a tap, the tap is the hint's alone.
    if (renderer->isPaused()) return;
    if (pressedOnWindow(e) || !containsPoint(*this, e.stageX, e.stageY)) return;
    stX = e.stageX;
    stY = e.stageY;
    auto* stage = Main::instance->stage();
    stage->addEventListener(kit::MouseEvent::MOUSE_UP, this, &FollowerRenderer::mouse_up);
    stage->addEventListener(kit::MouseEvent::MOUSE_MOVE, this, &FollowerRenderer::mouse_move);
    if (ring) ring->fadeOut();
    if (follower->hp() > 0 && follower->owner == Main::player) {
        ring = std::make_shared<_FollowerRenderer::SkillRing>(sharedAs<FollowerRenderer>());
        renderer->addChild(ring);
    }
}

void FollowerRenderer::mouse_move(kit::MouseEvent& e) {
    if (stX != -1 && stY != -1) {
        if (std::abs(stX - e.stageX) + std::abs(stY - e.stageY) >= Main::DRAG_DELTA) stY = -1;
        return;
    }
    if (stX != -1 && ring) ring->drag(e);
}

void FollowerRenderer::mouse_up(kit::MouseEvent&) {
    if (stY != -1 && renderer->battle->result == Battle::IN_PROGRESS) {
        Main::openMenuLater(std::make_shared<ui::FollowerInfo>(follower, follower->owner == Main::player));
    } else if (ring) {
        ring->finish();
    }
    if (ring) {
        ring->fadeOut();
        ring.reset();
    }
    stX = stY = -1;
    stopTracking();
}

void FollowerRenderer::showSkill(const skill::Skill& skill, FollowerRenderer* target) {
    renderer->addChild(std::make_shared<_FollowerRenderer::SkillIcon>(skill.id, x, y));
    BattleHooks::get().animateSkill(skill, *this, target);
}
