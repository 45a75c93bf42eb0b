#include "battlescreen/FollowerRenderer.h"

#include <cmath>

#include "battle/Battle.h"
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
#include "skill/anim/SkillAnim.h"
#include "ui/BounceWriter.h"
#include "ui/FollowerInfo.h"
#include "ui/Text.h"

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
constexpr int LEVEL_SIZE = 10, LEVEL_SIZE_SMALL = 5, LEVEL_CHARS = 3;
constexpr int RENDERER_COLUMNS = 10;  // the player's side mirrors the columns about x = 160
constexpr int MARK_HOLD = 8;
constexpr int MARK_DELAY = 4;

std::string padTwo(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }

void fillBar(kit::Graphics& g, uint32_t color, double x, double y, double w, double h) {
    g.beginFill(color, 1);
    g.drawRect(x, y, w, h);
    g.endFill();
}

uint32_t packRgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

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
    addChild(levelText);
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

void FollowerRenderer::_drawCore(kit::Graphics& g, const std::vector<double>& list, bool mirrored) {
    if (!mirrored) {
        Main::drawCore(g, list);
        return;
    }
    for (size_t t = 0; t + 2 < list.size(); t += 3)
        Main::drawCoreRev(g, list[t], list[t + 1], static_cast<int>(std::floor(list[t + 2])));
}

std::string FollowerRenderer::levelLabel(int level) { return "L" + padTwo(level + 1); }

int FollowerRenderer::levelSize() { return Main::scale >= 2 ? LEVEL_SIZE_SMALL : LEVEL_SIZE; }

int FollowerRenderer::barWidth(double fraction, int width) {
    return static_cast<int>(std::floor(width * fraction + 0.5));
}

void FollowerRenderer::drawHitPoints(kit::Graphics& g, double x, double y, int width, double h) {
    const int hw = barWidth(h, width);
    fillBar(g, 0x000000, x + hw + 0.5, y + 0.5, width - hw, 2);
    fillBar(g, packRgb(std::min(255, barWidth(1.5 - h, 192)), barWidth(h, 224), 0), x + 0.5, y + 0.5, hw, 1);
    fillBar(g, packRgb(std::min(255, barWidth(1.5 - h, 128)), barWidth(h, 192), 0), x + 0.5, y + 1.5, hw, 1);
}

void FollowerRenderer::drawLowerBar(kit::Graphics& g, double x, double y, int width, double f, bool conversion) {
    const int w = barWidth(f, width);
    fillBar(g, 0x000000, x + w + 0.5, y + 2.5, width - w, 2);
    const double r = 0.3 + 0.7 * f;
    const int top = barWidth(r, 255), bottom = barWidth(r, 180);
    fillBar(g, conversion ? packRgb(top, top, top) : packRgb(0, top / 2, top), x + 0.5, y + 2.5, w, 1);
    fillBar(g, conversion ? packRgb(bottom, bottom, bottom) : packRgb(0, bottom / 2, bottom), x + 0.5, y + 3.5, w, 1);
}

std::string FollowerRenderer::typeIcon(int t) { return std::string(1, static_cast<char>(7 + t)); }

void FollowerRenderer::showIcon(int code) {
    addChild(ui::BounceWriter::create({.color = 0xFFFFFF, .size = 10, .text = std::string(1, char(code)), .x = -5,
                                       .y = 0, .extra = BattleRenderer::FRAME_RATE - MARK_HOLD,
                                       .delay = MARK_DELAY}));
}

void FollowerRenderer::drawFollower(kit::Graphics& g, const Follower& f, int x, int y, bool mirrored) {
    const FollowerType& k = *f.orig_type;
    std::vector<double> list;
    if (k.image)
        CustomFollower::drawCustom(x + 0.5, y + 3.5, list, k.image->bottom, k.image->top);
    else
        list = {x + 0.5, y + 3.5, double(Main::FOLLOWER_ST + k.id)};
    _drawCore(g, list, mirrored);
    constexpr int MENU_BAR_W = 30;
    drawHitPoints(g, x + 1, y, MENU_BAR_W, f.hp() / f.max_hp());
    if (f.max_mp > 0) drawLowerBar(g, x + 1, y, MENU_BAR_W, double(f.mp) / f.max_mp, false);
    // The label at the battle's size, about the centre and on the foot of the full-size
    // label (x + 3 to x + 33, down to y + 35): at full size the labels of figures side by
    // side run together.
    const int n = f.level + 1, size = levelSize();
    constexpr int GLYPH_L = 'L' - 33, GLYPH_0 = '0' - 33, LABEL_CENTRE = 18, LABEL_FOOT = 35;
    const double left = x + std::ceil(LABEL_CENTRE - LEVEL_CHARS * size / 2.0), top = y + LABEL_FOOT - size;
    ui::Text::drawOnTopSize(g,
                            {left, top, double(GLYPH_L), left + size, top, double(GLYPH_0 + n / 10), left + 2.0 * size,
                             top, double(GLYPH_0 + n % 10)},
                            size);
}

bool FollowerRenderer::containsPoint(const kit::DisplayObject& sprite, double x, double y) {
    auto p = sprite.globalToLocal({x, y});
    return p.x >= -HALF && p.x <= HALF && p.y >= -HALF && p.y <= HALF;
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
    if (!containsPoint(*this, e.stageX, e.stageY)) return;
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
    skill::SkillAnim::show(skill, *this, target);
}
