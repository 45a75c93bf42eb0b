#pragma once
// The battle screen: the view that shows one battle from Main::startBattle until its
// end callback has run. It paints the location's background, holds a container of
// follower sprites for each side, builds the bottom panel (mana slider, mode button,
// spell hotbar), advances the battle one step every FRAME_RATE frames (or replays a
// tick one follower at a time), shows skill uses and spell casts, runs the battle
// tutorial, and once the battle has a result shows it and calls the end callback
// exactly once. It is the battle's view (Battle::view) while it lives.
//
// While a window is open its frame work stops entirely. Displays reported during a
// step are queued and run, newest first, at the end of the frame. The end callback
// may replace the view: the screen keeps itself alive until its frame has returned.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "draw/BattleBackdrop.h"
#include "kit/Sprite.h"
#include "model/BattleView.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "shell/ScreenView.h"

namespace kit {
class Event;
}
namespace ui {
class BounceWriter;
}
class Battle;
class BattleNotice;
class Deity;
class FollowerRenderer;
class ManaSlider;
namespace help {
class BounceHelp;
}
class Snow;
class SpellButtons;

// The background sheet and its drawing come from BattleBackdrop, which the effects and the
// scenes share: BattleRenderer::drawBackground is that one.
class BattleRenderer : public kit::Sprite, public BattleView, public ScreenView, public BattleBackdrop {
public:
    // Location codes; the background tile of a location has the same number.
    enum Location : int { FIELD, CAVE, DUNGEON, BEACH, WOODS, BOG, TOMB, ICE, VOLCANO, SKY, N_LOC };
    // Why the battle does not advance: a tutorial hint or the countdown waits
    // (Paused), or the tutorial waits for a cast while casting stays allowed (Held).
    enum class Pause { Running, Paused, Held };

    // The pace is one of the options, which the shell keeps (Main::battle_frames).
    static inline int& FRAME_RATE = Main::battle_frames;
    static constexpr int MAX_FR = Main::BATTLE_FRAMES_MAX;
    static constexpr int MIN_FR = Main::BATTLE_FRAMES_MIN;
    static constexpr int DEFAULT_FR = Main::BATTLE_FRAMES_DEFAULT;
    static inline bool& SERIALIZE = Main::serialize_attacks;
    // The one snowfall of the run, shared by ice battles and the ice area; null until first used.
    static std::shared_ptr<Snow> snow;

    BattleRenderer(std::shared_ptr<Battle> battle, int location, std::function<void()> onEnd);
    ~BattleRenderer() override;

    std::shared_ptr<Battle> battle;
    int frame = -1;
    std::shared_ptr<kit::Sprite> team1 = std::make_shared<kit::Sprite>();
    std::shared_ptr<kit::Sprite> team2 = std::make_shared<kit::Sprite>();
    Pause paused = Pause::Running;
    // The bottom panel; Main::startBattle puts it on screen above the view.
    std::shared_ptr<kit::Sprite> ui = std::make_shared<kit::Sprite>();
    std::shared_ptr<ManaSlider> slider;
    std::shared_ptr<SpellButtons> spells;
    std::function<void()> onEnd;
    // The tutorial bubble a cast of Convert takes away.
    std::weak_ptr<help::BounceHelp> prevHelp;
    std::vector<std::function<void()>> handlers;
    std::optional<FollowerList> snapshot;
    int snapshotPos = 0;
    std::shared_ptr<ui::BounceWriter> writer;
    std::string sfx;
    int priority = -1;

    // ---- Frame loop and pacing ----
    void init(kit::Event& e);
    void destroy(kit::Event& e);
    void enter_frame(kit::Event& e);
    bool nextFrame();
    bool serialize() const;
    static void setSerialize(bool value);
    int32_t frameRate() const override;
    double getFraction() const;
    // Asks for a sound this frame; the highest level asked for is played as the frame ends.
    void playSFX(const std::string& name, int level) {
        if (level <= priority) return;
        sfx = name;
        priority = level;
    }
    static void playVictoryLoop();
    void pause() { paused = Pause::Paused; }
    void unpause() { paused = Pause::Running; }
    bool isPaused() const { return paused == Pause::Paused; }
    void ready();
    void go();

    // ---- What the battle and the hotbar report ----
    void showSkill(FollowerList& team, int index, const skill::Skill& skill, Follower* target) override;
    void showSpell(const skill::Spell& spell, Follower* target) override;
    void showSpellAnim(const skill::Spell& spell, Deity& deity, FollowerRenderer* target);
    void showSpellAnimf(const skill::Spell& spell, Deity& deity, Follower* target);
    void showMessage(const std::string& text, int32_t color, double x, double y, int32_t extra) override;
    // The top line, between the menu button and the log link, announces the enemy's casts
    // and what a hit's type did: a caption there takes the place of the one before it,
    // held `hold` frames past its letters; onEnd runs when it has gone (also when a newer
    // one took its place).
    void announceOnTopLine(const std::string& caption, uint32_t color, int hold, std::function<void()> onEnd = {});
    bool topLineTaken();
    void onConvert(double progress) override;
    bool tutorialRunning() const override;
    void chooseReserve(std::function<void(const FollowerPtr&)> onSelect) override;
    // Tells the player, on the line above the panel, why a spell or item was not used (or
    // how to use it), in place of the notice before it; clearNotice takes it away.
    void notify(const std::string& text);
    void clearNotice();
    // The notice on the screen, or null.
    std::shared_ptr<BattleNotice> notice() const { return notice_.lock(); }
    // A battle against the computer (the only kind there is) links its log.
    bool linksLog() const override;
    Kind screenKind() const override { return Kind::Battle; }

    // ---- Battle tutorial ----
    void continueHelp1();
    void continueHelp2();
    void continueHelp3();
    void continueHelp4();
    void continueHelp5();
    void continueHelp6();
    bool continueHelp7();
    bool continueHelp8();
    void showKey();
    // The enemy sprite the tutorial asks to convert: one a cast could win over, the
    // nearest to won; null when there is none or the deity cannot pay for Convert.
    FollowerRenderer* convertTarget();

    // ---- Backgrounds and lookups ----
    static void setLocation(kit::Sprite& target, int location);
    // The shared snowfall, 320 x 224, moved back to (0, 0); made on first use.
    static std::shared_ptr<Snow> getSnow();
    static int getIndex(const FollowerList& list, const Follower* item);
    static FollowerRenderer* getRenderer(kit::Sprite& team, const Follower* follower);
    // The sprite of a follower on either side, or null.
    FollowerRenderer* findSprite(const Follower* follower);

private:
    std::weak_ptr<BattleNotice> notice_;
    void startTutorial();
    void waitForConvert(int textIndex);
    void syncTeam(kit::Sprite& container, FollowerList& list, bool firstTeam);
    void showResult();
    void runHandlers();
    // The battle's own pointer to one of its followers, so a queued display can hold it.
    FollowerPtr share(const Follower* f) const;
};
