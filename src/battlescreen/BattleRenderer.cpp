#include "battlescreen/BattleRenderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/Battle.h"
#include "battlescreen/BattleHooks.h"
#include "battlescreen/BattleNotice.h"
#include "battlescreen/CastRefusal.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/ManaSlider.h"
#include "battlescreen/ModeButton.h"
#include "battlescreen/SelectReserves.h"
#include "battlescreen/SpellButtons.h"
#include "kit/Event.h"
#include "kit/SettingsStore.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "ui/BounceWriter.h"
#include "ui/Frame.h"
#include "ui/Text.h"

static_assert(BattleView::SCREEN_WIDTH == Main::WIDTH, "a battle is shown across the whole screen");

namespace {

constexpr int BATTLE_PANEL_Y = 160;
constexpr int BATTLE_PANEL_H = 64;
constexpr uint32_t GOLD_TEXT = 0xFFE981;
constexpr uint32_t DEFEAT_COL = 0xC00000;
constexpr uint32_t CAST_COL = 0xFF0000;
constexpr int RESULT_SIZE = 30;
// The result's letters stand between the level labels of the front row and those of the
// middle row (64 to 69, 104 to 109), clear of both as they rise: their 30-pixel cells
// show from 74.5 down to 104.5 and rise 9 pixels, to 68.5; the letters' strokes keep two
// pixels and more from either row of labels.
constexpr double RESULT_Y = 77.5;
constexpr int RESULT_HOLD = 48;
constexpr int COUNTDOWN_SIZE = 20;
constexpr int COUNTDOWN_Y = 102;
constexpr int COUNTDOWN_HOLD = 24;
constexpr int COUNTDOWN_DELAY = 16;
constexpr int CAST_HOLD = 12;
constexpr int CAST_SIZE = 10, CAST_SIZE_SMALL = 5;
// The enemy's cast and what a hit's type did are announced on the top line, between the
// menu button in the corner and the log link, clear of the front row's bars and of the
// damage numbers that rise to just below it. A caption too long for that stretch is
// written in the half-size font (whose letters keep the font's own pixels at a doubled
// window), on two lines when one is not enough; a cast holds longer the longer it is, so
// that it can be read to its end.
constexpr double CAST_TOP = 4, CAST_BAND = 10;
constexpr double CAST_LEFT = 34, CAST_RIGHT = 214;
constexpr int NETWORK_FRAME_RATE = 28;

// Whether a spell of this target code names no follower in its caption.
bool namesNoTarget(int32_t code) {
    return code == skill::Spell::INSTANT || code == skill::Spell::ALLIES || code == skill::Spell::ENEMIES;
}

// The lines of a top-line caption and their size.
std::pair<std::vector<std::string>, int> topLines(const std::string& caption) {
    const auto fits = [](const std::string& line, int size) {
        return size * double(line.size()) <= CAST_RIGHT - CAST_LEFT;
    };
    if (fits(caption, CAST_SIZE)) return {{caption}, CAST_SIZE};
    const size_t on = caption.find(" on ");
    if (fits(caption, CAST_SIZE_SMALL) || on == std::string::npos) return {{caption}, CAST_SIZE_SMALL};
    return {{caption.substr(0, on), caption.substr(on + 1)}, CAST_SIZE_SMALL};
}

// One line of a top-line caption: centred in the stretch, its risen glyphs in the top band.
ui::BounceWriter::Options topLineCaption(const std::string& line, int size, int row, int rows, int hold, uint32_t color) {
    ui::Text::initTilesheet();
    const double width = static_cast<double>(size) * double(line.size());
    const double rise = ui::BounceWriter::RISE * size / ui::Text::FONT_HT;
    const double top = CAST_TOP + (CAST_BAND - size * rows) / 2 + size * row;
    return {.color = color, .size = size, .text = line,
            .x = std::max(CAST_LEFT, std::floor((CAST_LEFT + CAST_RIGHT - width) / 2)), .y = top + rise,
            .extra = hold, .band = true, .bandAlpha = ui::BounceWriter::SOLID_BAND_ALPHA};
}

// The captions on the top line.
std::vector<ui::BounceWriter*> topCaptions(kit::DisplayObjectContainer& screen) {
    std::vector<ui::BounceWriter*> out;
    for (int i = screen.numChildren() - 1; i >= 0; --i)
        if (auto* caption = dynamic_cast<ui::BounceWriter*>(screen.getChildAt(i));
            caption && caption->y < CAST_TOP + CAST_BAND + ui::BounceWriter::RISE)
            out.push_back(caption);
    return out;
}

// A caption's risen rows, from the top of its cells to their bottom, in screen pixels.
std::pair<double, double> captionRows(double y, double size) {
    const double scale = size / ui::Text::FONT_HT;
    return {y - ui::BounceWriter::RISE * scale, y + (ui::Text::FONT_HT - ui::BounceWriter::RISE) * scale};
}

// The result waits for the captions it would cover (the "Converted " line of the cast that
// took the last enemy stands where "Victory!" comes, the last hit's numbers rise into it):
// the frames until the last of them has faded out.
int framesUntilClear(const kit::DisplayObject& screen, double y, int size) {
    const auto rows = captionRows(y, size);
    const double top = rows.first, bottom = rows.second;
    int wait = 0;
    std::function<void(const kit::DisplayObject&)> visit = [&](const kit::DisplayObject& o) {
        if (const auto* caption = dynamic_cast<const ui::BounceWriter*>(&o)) {
            if (caption->numChildren() == 0) return;
            const double ctop = screen.globalToLocal(caption->localToGlobal({0, -ui::BounceWriter::RISE})).y;
            const double cbottom =
                screen.globalToLocal(caption->localToGlobal({0, ui::Text::FONT_HT - ui::BounceWriter::RISE})).y;
            if (cbottom > top && ctop < bottom)
                wait = std::max(wait, caption->endFrame() + ui::BounceWriter::FADE - caption->frame());
            return;
        }
        if (const auto* c = dynamic_cast<const kit::DisplayObjectContainer*>(&o))
            for (int i = 0; i < c->numChildren(); ++i) visit(*c->getChildAt(i));
    };
    visit(screen);
    return wait;
}

} // namespace

BattleRenderer::BattleRenderer(std::shared_ptr<Battle> battle, int location, std::function<void()> onEnd)
    : battle(std::move(battle)), onEnd(std::move(onEnd)) {
    addChild(team1);
    addChild(team2);
    setLocation(*this, location);
    ui::Frame::drawBottomFrame(ui->graphics(), 0, BATTLE_PANEL_Y, Main::WIDTH, BATTLE_PANEL_H);
    slider = std::make_shared<ManaSlider>(this->battle->player);
    ui->addChild(slider);
    ui->addChild(std::make_shared<ModeButton>(this->battle));
    spells = std::make_shared<SpellButtons>(this->battle->player, this);
    ui->addChild(spells);
    addEventListener(kit::Event::ADDED_TO_STAGE, this, &BattleRenderer::init);
    addEventListener(kit::Event::REMOVED_FROM_STAGE, this, &BattleRenderer::destroy);
    this->battle->player->recharge = 0;
    this->battle->enemy->recharge = 0;
    this->battle->view = this;
}

BattleRenderer::~BattleRenderer() {
    // The battle may outlive its screen (its creator keeps it to settle it).
    if (battle && battle->view == this) battle->view = nullptr;
}

void BattleRenderer::init(kit::Event& e) {
    startTutorial();
    destroy(e);
    addEventListener(kit::Event::ENTER_FRAME, this, &BattleRenderer::enter_frame);
}

void BattleRenderer::destroy(kit::Event&) {
    removeEventListener(kit::Event::ENTER_FRAME, this, &BattleRenderer::enter_frame);
}

// ---- The frame ----

void BattleRenderer::enter_frame(kit::Event&) {
    auto keep = sharedAs<BattleRenderer>();  // the end callback may replace the view
    spells->showCounts();
    if (!battle->isMultiplayer() && !Main::menus.empty()) return;
    if (writer && !writer->parent()) {
        if (auto done = std::move(onEnd)) {
            onEnd = nullptr;
            clearNotice();  // what the player was told of the battle is over with it
            done();
            // The results name the levels the battle brought; the labels behind them agree.
            for (auto* team : {team1.get(), team2.get()})
                for (int i = 0; i < team->numChildren(); ++i)
                    static_cast<FollowerRenderer*>(team->getChildAt(i))->showLevel();
        }
        return;
    }
    if (frame == -1) {
        for (size_t i = 0; i < battle->team1.size(); ++i)
            team1->addChild(std::make_shared<FollowerRenderer>(this, battle->team1[i], static_cast<int>(i), true));
        for (size_t i = 0; i < battle->team2.size(); ++i)
            team2->addChild(std::make_shared<FollowerRenderer>(this, battle->team2[i], static_cast<int>(i), false));
        frame = 0;
    }
    if (paused == Pause::Running) {
        ++frame;
        if (battle->result == Battle::IN_PROGRESS && (frame >= FRAME_RATE || battle->isMultiplayer()) && nextFrame())
            frame = 0;
        // A result may also be set between two steps (a conversion that ends the tick
        // itself takes the last enemy): the battle must still end and hand over.
        if (battle->result != Battle::IN_PROGRESS && !writer) showResult();
    }
    syncTeam(*team1, battle->team1, true);
    syncTeam(*team2, battle->team2, false);
    for (auto* team : {team1.get(), team2.get()})
        for (int i = 0; i < team->numChildren(); ++i) static_cast<FollowerRenderer*>(team->getChildAt(i))->update(i);
    spells->update();
    slider->update();
    runHandlers();
    if (!sfx.empty()) {
        Main::playSFX(sfx);
        priority = -1;
        sfx.clear();
    }
}

void BattleRenderer::showResult() {
    clearNotice();
    const bool won = battle->result == Battle::TEAM1_VICTORY;
    if (won)
        Main::playBGM("Victory", 0, &BattleRenderer::playVictoryLoop);
    else
        Main::playBGM("Defeat", 0);
    writer = ui::BounceWriter::create({.color = won ? GOLD_TEXT : DEFEAT_COL,
                                       .size = RESULT_SIZE,
                                       .text = won ? "Victory!" : "Defeat.",
                                       .x = won ? 40.0 : 55.0,
                                       .y = RESULT_Y,
                                       .extra = RESULT_HOLD,
                                       .delay = framesUntilClear(*this, RESULT_Y, RESULT_SIZE),
                                       .band = true,
                                       .bandAlpha = ui::BounceWriter::SOLID_BAND_ALPHA});
    addChild(writer);
}

void BattleRenderer::runHandlers() {
    while (!handlers.empty()) {
        auto action = std::move(handlers.back());
        handlers.pop_back();
        action();
    }
}

bool BattleRenderer::nextFrame() {
    if (!snapshot && !serialize()) return battle->handleFrame();
    while (handlers.empty()) {
        if (!snapshot) {
            const FollowerList* order = battle->getSnapshot();
            if (!order) break;
            snapshot = *order;
            snapshotPos = 0;
        }
        if (snapshotPos == static_cast<int>(snapshot->size())) {
            battle->endSnapshot();
            snapshot.reset();
            break;
        }
        ++snapshotPos;
        battle->handleSnapshot(*snapshot, snapshotPos - 1);
    }
    return true;
}

void BattleRenderer::syncTeam(kit::Sprite& container, FollowerList& list, bool firstTeam) {
    const int n = container.numChildren();
    const int size = static_cast<int>(list.size());
    std::vector<std::shared_ptr<FollowerRenderer>> moves;
    std::vector<std::pair<FollowerPtr, int>> adds;
    for (int i = 0; i < n; ++i) {
        auto r = std::static_pointer_cast<FollowerRenderer>(container.childPtrAt(i));
        if (i < size && list[i] == r->follower) continue;
        if (i < size && !getRenderer(container, list[i].get())) adds.emplace_back(list[i], i);
        moves.push_back(r);
    }
    for (int i = n; i < size; ++i)
        if (!getRenderer(container, list[i].get())) adds.emplace_back(list[i], i);
    for (auto& [f, index] : adds)
        container.addChildAt(std::make_shared<FollowerRenderer>(this, f, index, firstTeam),
                             std::min(index, container.numChildren()));
    for (auto& r : moves) {
        int at = getIndex(list, r->follower.get());
        if (at < 0)
            r->remove();
        else if (r->parent() == &container)
            container.setChildIndex(r.get(), std::min(at, container.numChildren() - 1));
    }
}

bool BattleRenderer::serialize() const { return SERIALIZE && !battle->isMultiplayer(); }

void BattleRenderer::setSerialize(bool value) {
    SERIALIZE = value;
    Main::storeSetting("serialize", value);
}

int32_t BattleRenderer::frameRate() const { return battle->isMultiplayer() ? NETWORK_FRAME_RATE : FRAME_RATE; }

double BattleRenderer::getFraction() const {
    return snapshot ? 0 : static_cast<double>(frame) / frameRate();
}

void BattleRenderer::playVictoryLoop() { Main::playBGM("Victory_loop"); }

void BattleRenderer::ready() {
    std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
    ui->addChild(ui::BounceWriter::create({.color = GOLD_TEXT, .size = COUNTDOWN_SIZE, .text = "Ready?", .x = 100,
                                           .y = COUNTDOWN_Y, .extra = COUNTDOWN_HOLD, .delay = COUNTDOWN_DELAY,
                                           .onEnd = [self] {
                                               if (auto s = self.lock()) s->go();
                                           }}));
}

void BattleRenderer::go() {
    std::weak_ptr<BattleRenderer> self = sharedAs<BattleRenderer>();
    ui->addChild(ui::BounceWriter::create({.color = GOLD_TEXT, .size = COUNTDOWN_SIZE, .text = "Go!", .x = 130,
                                           .y = COUNTDOWN_Y, .extra = COUNTDOWN_HOLD, .delay = COUNTDOWN_DELAY,
                                           .onEnd = [self] {
                                               if (auto s = self.lock()) s->unpause();
                                           }}));
}

// ---- Displays ----

FollowerPtr BattleRenderer::share(const Follower* f) const {
    if (!f) return nullptr;
    for (const FollowerList* list : {&battle->team1, &battle->team2, &battle->escape1, &battle->escape2,
                                     &battle->converted})
        if (int i = getIndex(*list, f); i >= 0) return (*list)[i];
    return nullptr;
}

FollowerRenderer* BattleRenderer::findSprite(const Follower* follower) {
    if (auto* r = getRenderer(*team1, follower)) return r;
    return getRenderer(*team2, follower);
}

void BattleRenderer::showSkill(FollowerList& team, int index, const skill::Skill& skill, Follower* target) {
    if (index < 0 || index >= static_cast<int>(team.size())) return;
    FollowerPtr user = team[index];
    const bool first = &team == &battle->team1;
    FollowerPtr aim = share(target);
    if (target && !aim) return;  // a target the battle no longer holds has no sprite
    const skill::Skill* s = &skill;  // catalogue entries live for the whole run
    handlers.push_back([this, user, first, aim, s] {
        FollowerRenderer* t = nullptr;
        if (aim && !(t = findSprite(aim.get()))) return;
        if (auto* r = getRenderer(first ? *team1 : *team2, user.get())) r->showSkill(*s, t);
    });
}

void BattleRenderer::showSpell(const skill::Spell& spell, Follower* target) {
    FollowerPtr aim = share(target);
    const skill::Spell* s = &spell;
    handlers.push_back([this, s, aim] {
        std::string caption = "Cast " + s->name;
        if (!namesNoTarget(s->target) && aim) caption += " on " + aim->name;
        announceOnTopLine(caption, CAST_COL, CAST_HOLD + static_cast<int>(caption.size()));
        FollowerRenderer* t = nullptr;
        if (aim && !(t = findSprite(aim.get()))) return;
        showSpellAnim(*s, *battle->enemy, t);
    });
}

void BattleRenderer::showSpellAnim(const skill::Spell& spell, Deity& deity, FollowerRenderer* target) {
    BattleHooks::get().animateSpell(spell, deity, target);
    if (serialize()) frame = 0;
}

void BattleRenderer::showSpellAnimf(const skill::Spell& spell, Deity& deity, Follower* target) {
    if (&deity != Main::player.get()) {
        showSpell(spell, target);
        return;
    }
    FollowerPtr aim = share(target);
    const skill::Spell* s = &spell;
    std::shared_ptr<Deity> caster = Main::player;
    handlers.push_back([this, s, caster, aim] {
        FollowerRenderer* t = nullptr;
        if (aim && !(t = findSprite(aim.get()))) return;
        showSpellAnim(*s, *caster, t);
    });
}

bool BattleRenderer::topLineTaken() { return !topCaptions(*this).empty(); }

void BattleRenderer::announceOnTopLine(const std::string& caption, uint32_t color, int hold,
                                       std::function<void()> onEnd) {
    // A new announcement takes the place of the one before it that still shows there.
    for (auto* old : topCaptions(*this)) removeChild(old);
    const auto [lines, size] = topLines(caption);
    for (size_t row = 0; row < lines.size(); ++row) {
        auto options = topLineCaption(lines[row], size, static_cast<int>(row), static_cast<int>(lines.size()), hold, color);
        if (row + 1 == lines.size()) options.onEnd = std::move(onEnd);
        addChild(ui::BounceWriter::create(std::move(options)));
    }
}

void BattleRenderer::showMessage(const std::string& text, int32_t color, double x, double y, int32_t extra) {
    addChild(ui::BounceWriter::create(
        {.color = static_cast<uint32_t>(color), .size = 10, .text = text, .x = x, .y = y, .extra = extra}));
}

void BattleRenderer::chooseReserve(std::function<void(const FollowerPtr&)> onSelect) {
    Main::openMenuLater(std::make_shared<ui::SelectReserves>(Main::player_reserves, std::move(onSelect)));
}

void BattleRenderer::notify(const std::string& text) {
    if (text.empty()) return;
    clearNotice();
    auto line = std::make_shared<BattleNotice>(text);
    notice_ = line;
    ui->addChild(line);
    if (slider && CastRefusal::asksForSlider(text)) slider->blink();  // the slider the line names
}

void BattleRenderer::clearNotice() {
    if (auto line = notice_.lock(); line && line->parent()) line->parent()->removeChild(line.get());
    notice_.reset();
}

// ---- Lookups ----

int BattleRenderer::getIndex(const FollowerList& list, const Follower* item) { return Battle::getIndex(list, item); }

FollowerRenderer* BattleRenderer::getRenderer(kit::Sprite& team, const Follower* follower) {
    for (int i = 0; i < team.numChildren(); ++i) {
        auto* r = static_cast<FollowerRenderer*>(team.getChildAt(i));
        if (r->follower.get() == follower) return r;
    }
    return nullptr;
}

bool BattleRenderer::linksLog() const { return !battle->isMultiplayer(); }
