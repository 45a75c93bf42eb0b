// The follower sprite's frame: what the battle rules left in the follower, turned
// into what the player sees (wiggle, tint, level, hit-point numbers, bars, marks,
// slides, hiding, kind changes, swarms, the death fade).
#include <algorithm>
#include <cmath>

#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "kit/Graphics.h"
#include "model/EType.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/BounceWriter.h"
#include "ui/Text.h"

namespace {

// Share of a fade or slide done per update, so a full one takes about ten.
constexpr double DISPLAY_STEP = 0.1;
constexpr double WIGGLE = 0.25;
constexpr double HIDDEN_ALPHA = 0.5;
constexpr double DISPLAY_PICTURE = -15.5;
constexpr int BAR_W = 32;
constexpr double MARK_CHANGE = 0.05;
constexpr int MARK_GAP = 16;
constexpr int EVADE_MARK = 31;
constexpr int NOTICE_BASE = 27;
constexpr double SMALLEST_CHANGE = 0.06;
constexpr uint32_t DAMAGE_COL = 0xFF0000, HEAL_COL = 0x60E000;
constexpr int NUMBER_Y = -24;
constexpr int TYPE_HOLD = 20;
constexpr int CAPTION_DELAY = 4;
const std::string WEAK = "\x05", STRONG = "\x06";

// Takes the caller's pointer by reference and empties it, so a later test of that field sees the
// part as gone.
void removeFrom(kit::Sprite& owner, std::shared_ptr<kit::Sprite>& part) {
    if (!part) return;
    if (part->parent() == &owner) owner.removeChild(part.get());
    part.reset();
}

// The level label and the dark band that holds it show and hide together.
void showLevelLabel(ui::Text& label, bool shown) {
    if (auto* band = label.parent()) band->visible = shown;
}

} // namespace

// The hp field is the value last shown and follower->hp() the current one. Their difference feeds
// the number and starts the death fade, so showHP must run before hp is overwritten. The parameter
// is the slot the follower now holds in its team.
void FollowerRenderer::update(int i) {
    // A tinted, stunned or fallen figure stands still in its last pose, as ct stops too.
    if (hit == NO_TINT && hp != 0 && follower->stunned == 0) {
        double a = ct * WIGGLE;
        ++ct;
        if (isFirstTeam) a = -a;
        inner->x = std::sin(a);
        inner->y = std::abs(std::sin(a));
        if (swarm) {
            swarm->x = std::sin(-a);
            swarm->y = inner->y;
        }
    }
    // Cross-fade pictures are separate sprites and must copy the offset, or they would drift from
    // the figure.
    for (auto* part : {fade1.get(), fade2.get()})
        if (part) {
            part->x = inner->x;
            part->y = inner->y;
        }
    showLevel();
    // For a living follower updateAlive sets the tint again, weighted by its alpha; for a fallen
    // one this full strength stands.
    setDarkness(1);
    if (follower->evaded) {
        follower->evaded = false;
        showIcon(EVADE_MARK);
    }
    showNotice();
    if (hp != follower->hp()) {
        showHP();
        hp = follower->hp();
        if (hp == 0) {
            // Restarts the counter that cross-fades use too, so a fall in the middle of one still
            // fades from full.
            interp = 1;
            dropNotices();
        }
    }
    updateMod();
    updateHealth();
    stepMove(i);
    if (hp != 0)
        updateAlive();
    else
        updateDead(i);
    // A grave shows no bars: it has no hit points or mana left to show (a revival, which
    // starts a cross-fade from it, brings them back).
    health->visible = type != DEAD_MARKER;
}

// What kept the player's follower from acting on its turn. A follower that has fallen since
// (later in the same step) says nothing more: its grave shows no mark.
void FollowerRenderer::showNotice() {
    if (!isFirstTeam || follower->notification == 0) return;
    // Marks that ended on their own leave expired entries, which would otherwise pile up.
    std::erase_if(notices, [](const std::weak_ptr<kit::Sprite>& mark) { return mark.expired(); });
    if (follower->hp() > 0) notices.push_back(showIcon(follower->notification + NOTICE_BASE));
    follower->notification = 0;
}

void FollowerRenderer::dropNotices() {
    for (auto& weak : notices)
        if (auto mark = weak.lock(); mark && mark->parent() == this) removeChild(mark.get());
    notices.clear();
}

// A follower closing up into a slot freed before it crosses the field's rows, and the
// captions over them: its level label hides on the way and shows again in the new slot.
void FollowerRenderer::stepMove(int i) {
    // Here move is the share of the way still to go: at 0.9 the figure stands at 0.9 of the start
    // plus 0.1 of the target. Below one step it snaps to the target, so rounding leaves no offset.
    // A further slot change waits until this slide is done.
    if (move > 0) {
        move -= DISPLAY_STEP;
        if (move < DISPLAY_STEP) {
            x = tx;
            y = ty;
            move = 0;
            showLevelLabel(*levelText, true);
        } else {
            x = move * sx + (1 - move) * tx;
            y = move * sy + (1 - move) * ty;
        }
        return;
    }
    if (i == idx) return;
    // getX and getY read idx, so the start must be taken before idx changes and the target after.
    sx = getX();
    sy = getY();
    idx = i;
    tx = getX();
    ty = getY();
    move = 1;
    showLevelLabel(*levelText, false);
}

// Eases the alpha towards half for a hidden follower or full for a visible one, with min and max
// stopping it from overshooting. A running cross-fade then holds back both the swarm and any newer
// kind change until it ends.
void FollowerRenderer::updateAlive() {
    const double target = follower->hidden >= 1 ? HIDDEN_ALPHA : 1;
    if (inner->alpha < target)
        inner->alpha = std::min(target, inner->alpha + DISPLAY_STEP);
    else if (inner->alpha > target)
        inner->alpha = std::max(target, inner->alpha - DISPLAY_STEP);
    setDarkness(inner->alpha);
    if (fade1) {
        interp -= DISPLAY_STEP;
        fade1->alpha = interp;
        fade2->alpha = 1 - interp;
        if (interp < DISPLAY_STEP) {
            removeFrom(*this, fade1);
            removeFrom(*this, fade2);
            // The swarm was drawn in the old kind; dropping it lets stepSwarm build one in the new
            // kind on the next update.
            removeFrom(*this, swarm);
            inner->graphics().clear();
            // startCrossFade has already set type to the new kind, so this draws the picture that
            // fade2 ended on.
            drawCore(inner->graphics(), draw(type, DISPLAY_PICTURE, DISPLAY_PICTURE));
        }
        return;
    }
    if (type != follower->type->id) startCrossFade();
    stepSwarm();
}

std::shared_ptr<kit::Sprite> FollowerRenderer::picture(int kind, double px, double py) const {
    auto s = std::make_shared<kit::Sprite>();
    drawCore(s->graphics(), draw(kind, px, py));
    return s;
}

// The old picture is drawn from type, so type may change only after that. A revived follower comes
// through here as well: its type is still DEAD_MARKER, and the grave fades into the living figure.
void FollowerRenderer::startCrossFade() {
    // Emptied for the length of the fade, or the old picture would show through both.
    inner->graphics().clear();
    fade1 = picture(type, DISPLAY_PICTURE, DISPLAY_PICTURE);
    fade2 = picture(CURRENT_KIND, DISPLAY_PICTURE, DISPLAY_PICTURE);
    fade1->alpha = 1;
    fade2->alpha = 0;
    interp = 1;
    addChildAt(fade1, 1);
    addChildAt(fade2, 1);
    type = follower->type->id;
}

void FollowerRenderer::stepSwarm() {
    if (swarm) {
        if (follower->swarm != 0) {
            // Above 0.9 the alpha snaps to 1, so repeated steps cannot push it past full.
            swarm->alpha = swarm->alpha > 0.9 ? 1 : swarm->alpha + DISPLAY_STEP;
        } else if (swarm->alpha < DISPLAY_STEP) {
            removeFrom(*this, swarm);
        } else {
            swarm->alpha -= DISPLAY_STEP;
        }
    } else if (follower->swarm > 0) {
        swarm = std::make_shared<kit::Sprite>();
        // draw appends to the list it is given: the nested call adds the first copy at the left,
        // the outer one the second.
        drawCore(swarm->graphics(), draw(type, -7.5, -3.5, draw(type, -23.5, -7.5)));
        swarm->alpha = 0;
        addChildAt(swarm, 1);
    }
}

// Runs in two phases told apart by type: the figure fades out as interp falls from 1, then the
// grave fades in as it climbs back. A figure created for a follower already fallen starts with
// interp at 0 and turns into its grave on the first update.
void FollowerRenderer::updateDead(int i) {
    if (type != DEAD_MARKER) {
        interp -= DISPLAY_STEP;
        if (interp >= DISPLAY_STEP) {
            inner->alpha = interp;
            return;
        }
        removeFrom(*this, fade1);
        removeFrom(*this, fade2);
        removeFrom(*this, swarm);
        interp = 0;
        inner->alpha = 0;
        type = DEAD_MARKER;
        // The figure is invisible at this point, so it can jump to its current slot without a
        // slide.
        idx = i;
        x = getX();
        y = getY();
        move = 0;
        showLevelLabel(*levelText, true);  // a slide cut short by the fall hid it on the way
        inner->graphics().clear();
        drawCore(inner->graphics(), draw(DEAD_MARKER, DISPLAY_PICTURE, DISPLAY_PICTURE));
        return;
    }
    if (interp < 1) {
        interp = std::min(1.0, interp + DISPLAY_STEP);
        inner->alpha = interp;
    }
}

void FollowerRenderer::showLevel() {
    if (follower->level == level) return;
    level = follower->level;
    levelText->setText(levelLabel(level));
}

// Bars are redrawn only when a width changes, not on each small change of value. A follower with
// no maximum mana counts as 0, which avoids the division.
void FollowerRenderer::updateHealth() {
    const double h = hp / follower->max_hp();
    const double m = follower->max_mp != 0 ? double(follower->mp) / follower->max_mp : 0;
    const double c = follower->convert;
    const int hw = barWidth(h, BAR_W), mw = barWidth(m, BAR_W), cw = lowerBarWidth(c, BAR_W, true);
    if (hw == lastHP && mw == lastMP && cw == lastConvert) return;
    lastHP = hw;
    lastMP = mw;
    lastConvert = cw;
    auto& g = health->graphics();
    g.clear();
    drawHitPoints(g, 0, 0, BAR_W, h);
    // Conversion and mana share the lower bar's place, and conversion wins while it is above zero.
    if (c > 0)
        drawLowerBar(g, 0, 0, BAR_W, c, true);
    else if (follower->max_mp > 0)
        drawLowerBar(g, 0, 0, BAR_W, m, false);
}

void FollowerRenderer::updateMod() {
    const std::shared_ptr<kit::Sprite> marks[] = {stat_up, stat_down, stunned, poisoned, change};
    if (hp == 0) {
        for (const auto& m : marks) m->visible = false;
        return;
    }
    const Follower& f = *follower;
    // Both differences go into one sum, so a gain of 0.2 in one and a loss of 0.2 in the other
    // show neither mark.
    const double d = (f.skl() - f.type->getSKL(f)) + (f.def() - f.type->getDEF(f));
    stat_up->visible = d > MARK_CHANGE;
    stat_down->visible = d < -MARK_CHANGE;
    stunned->visible = f.stunned >= 1;
    poisoned->visible = f.isPoisoned();
    change->visible = f.type != f.orig_type;
    int n = 0;
    for (const auto& m : marks) n += m->visible ? 1 : 0;
    // Centres the visible marks, filling from the right: three stand at 8, -8 and -24, which at 16
    // units each spans -24 to 24.
    double at = 8.0 * n - MARK_GAP;
    for (const auto& m : marks) {
        if (!m->visible) continue;
        m->x = at;
        at -= MARK_GAP;
    }
}

// Relies on hp still holding the old value. A crit below or above 1 adds the weak or strong sign
// to a loss and may bring up the type caption; a gain shows neither.
void FollowerRenderer::showHP() {
    const int hold = (BattleRenderer::FRAME_RATE >> 1) - 8;
    const double now = follower->hp();
    const bool gain = now > hp;
    // A change smaller than 0.06 is raised to it before formatting.
    std::string text = Main::oneDecimal(std::max(SMALLEST_CHANGE, gain ? now - hp : hp - now));
    if (!gain) {
        if (follower->crit < 1) text += WEAK;
        if (follower->crit > 1) text += STRONG;
        if (follower->crit != 1) showTypes();
    }
    addChild(ui::BounceWriter::create({.color = gain ? HEAL_COL : DAMAGE_COL, .size = 10, .text = text,
                                       .x = -5.0 * text.size(), .y = NUMBER_Y, .extra = hold,
                                       .delay = CAPTION_DELAY}));
    // Reset so that the next change does not inherit this hit's sign.
    follower->crit = 1;
}

void FollowerRenderer::showTypes() {
    // The caption takes its turn on the top line: while the enemy's cast is announced
    // there the hit's types wait for the next hit.
    if (!renderer->serialize() || follower->type_hit == -1 || !canShowType || renderer->topLineTaken()) return;
    canShowType = false;
    const auto& types = follower->type->types;
    const int d1 = types.empty() ? 0 : types[0];
    const int d2 = types.size() < 2 ? 0 : types[1];
    const int c = follower->type_hit;
    // The low byte is one attack type, and the part above it a second stored plus one, so that
    // zero there means none. 0x0305 tries type 5 first and, if that has nothing to tell, type 2.
    if (!tryShowType(c & 255, d1, d2) && c > 255) tryShowType((c >> 8) - 1, d1, d2);
    follower->type_hit = -1;
}

// Announces the first defence whose modifier is not 1 and returns whether it did. With modifiers 1
// and 1.5 the first is passed over and the second is called effective. Types outside the table
// count as 1, and a defence of -1 ends the search.
bool FollowerRenderer::tryShowType(int attack, int d1, int d2) {
    auto modifier = [attack](int defence) {
        if (attack < 0 || attack >= EType::N_TYPE || defence < 0 || defence >= EType::N_TYPE) return 1.0;
        return EType::damage_table[attack][defence];
    };
    for (int d : {d1, d2}) {
        if (d == -1) return false;
        const double m = modifier(d);
        if (m == 1) continue;
        showType(attack, d, m > 1 ? STRONG : WEAK);
        return true;
    }
    return false;
}

void FollowerRenderer::showType(int attack, int defence, const std::string& mark) {
    const std::string text = typeIcon(attack) + (mark == STRONG ? " is effective" : " is ineffective") + mark +
                             " against " + typeIcon(defence);
    // The callback handed over sets canShowType again, which showTypes cleared for all figures at
    // once.
    renderer->announceOnTopLine(text, 0xFFFFFF, TYPE_HOLD, &FollowerRenderer::enableShowType);
}

// Splits the 0xRRGGBB tint into multipliers scaled by v: 0xFF8000 at 0.5 gives red 0.5, green
// about 0.25 and blue 0.
void FollowerRenderer::setDarknessInner(kit::DisplayObject& sprite, double v) const {
    sprite.colorTransform.redMultiplier = ((hit >> 16) & 255) * v / 255;
    sprite.colorTransform.greenMultiplier = ((hit >> 8) & 255) * v / 255;
    sprite.colorTransform.blueMultiplier = (hit & 255) * v / 255;
}

// Bars, marks and the level label are left out and keep their own colours.
void FollowerRenderer::setDarkness(double v) {
    setDarknessInner(*inner, v);
    for (auto* part : {fade1.get(), fade2.get(), swarm.get()})
        if (part) setDarknessInner(*part, v);
}
