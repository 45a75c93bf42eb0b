/*
 * Builds both halves of the confrontation as chains of close callbacks: each box carries the step
 * to run when it closes, so a chain is put together from its last line back to its first.
 * firstHalf leads to startBattle, and endBattle installs a new Scene15 for the second half. That
 * goes through the darkness boxes to defeatAia, the quake and flash, aiaDefeated and the closing
 * music, and finishes in exit. The static sfx and flash carry the sound and the white sprite
 * between steps that run at different times.
 */
#include "cutscenes/Scene15.h"

#include "cutscenes/Darkness.h"
#include "cutscenes/FadeInOut.h"
#include "cutscenes/ShakeFlash.h"
#include "kit/MainThread.h"
#include "kit/SoundChannel.h"
#include "map/MapConfrontation.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

namespace cutscenes {

namespace {

constexpr auto MIDDLE = ui::WindowAlign::Centre;
// A loop count high enough to be endless in practice; the sound runs on until defeatAia stops it.
constexpr int GHOST_LOOPS = 0x3FFFFFFF;
constexpr int SLOW_FADE = -96, QUICK_FADE = -48, AT_ONCE = 0;

// The search resumes after the inserted text, so a replacement holding the key is not replaced
// again. The key must not be empty: an empty one matches everywhere and the loop would never end.
void replaceInPlace(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void addDarkness(ui::DialogBox& box, uint32_t colour, int start, std::shared_ptr<kit::SoundChannel> sound = nullptr) {
    box.addChild(std::make_shared<Darkness>(Scene15::DARKNESS_DEPTH, colour,
                                            Darkness::Options{.start = start, .sfx = std::move(sound)}));
}

}  // namespace

std::shared_ptr<kit::SoundChannel> Scene15::sfx;
std::shared_ptr<kit::Sprite> Scene15::flash;

// The code reads these by number: firstHalf uses rows 0 to 10, secondHalfScript 11 to 17,
// defeatAia 18 and aiaDefeated 19 to 32. A row added or removed means changing those numbers and
// the speaker table in aiaDefeated.
const std::array<std::string, 33> Scene15::dialog{
    // The first half.
    "Aia! You murdered the Overgod. Why?",
    "I owe no explanation to a lesser deity like you.",
    "I have a rival too, who drives me mad sometimes. But I would never kill $her!",
    "For centuries I stood second behind the Overgod. His power, his privileges... always just out of reach.",
    "But you are an Upper Deity yourself!",
    "And then he was suddenly so friendly, so kind to me. Something in me broke. I lost control.",
    "Killing him broke the first precept, and it has torn the astral plane!",
    "What do I care for the astral plane? I will rule as the Overgod now.",
    "Go back to the astral plane and atone for what you did.",
    "I AM the Overgod! I will never leave this place!",
    "Then there is only one way to settle this. A duel!",
    // The second half.
    "Impossible! No lesser deity can beat me! I will show you what a true end looks like!",
    "What... what are you doing?!",
    "I did it once, and I will do it again!",
    "That's far enough, Aia!",
    "$rival?! What are you doing here?",
    "Stand back, number two. Leave this to me.",
    "$rival, don't! Don't do it!",
    "AAAAAAAAAAAAHHHHHH!",
    "What... what happened?",
    "I sealed her power away. But it came at a price.",
    "I sensed forbidden power and came at once. What is going on here?",
    "It was me, Academy Head.",
    "$rival? Explain yourself.",
    "Aia killed the Overgod. I used forbidden magic to seal her before she could do it again.",
    "I cannot believe it. The punishment for forbidden magic is permanent banishment.",
    "I...",
    "Please, Academy Head! $She only did it to stop Aia. If not for $her, I would be gone!",
    "Even so, I cannot let such an offence go unpunished.",
    "Aia meant to kill again and tear the astral plane apart. $rival prevented it!",
    "...Very well. I accept your account.",
    "Please, spare $rival!",
    "$rival, you are pardoned. And for what you both did today, you are both promoted.",
};

Scene15::Scene15(bool secondHalfIn) : part2(secondHalfIn) {
    MainMenu::drawBackground(graphics(), {0, 0, BACKDROP});
    Main::playBGM(part2 ? PART2_MUSIC : MUSIC);
}

std::string Scene15::fix(const std::string& text) {
    bool male = Scene1::getPlayerGender() == 1;
    std::string out = text;
    replaceInPlace(out, "$her", male ? "him" : "her");
    replaceInPlace(out, "$She", male ? "He" : "She");
    return out;
}

// Builds the box at once, while nextTalk returns a callback that builds it later. Call this only
// when the box is due to appear.
std::shared_ptr<ui::DialogBox> Scene15::talk(int who, const std::string& text, CloseCallback next) {
    return Scene1::talk(who, fix(text), std::move(next), MIDDLE);
}
Scene15::CloseCallback Scene15::nextTalk(int who, const std::string& text, CloseCallback next) {
    return Scene1::nextTalk(who, fix(text), std::move(next), MIDDLE);
}
Scene15::CloseCallback Scene15::continueTalk(const std::string& text, CloseCallback next) {
    return Scene1::continueTalk(fix(text), std::move(next));
}
Scene15::CloseCallback Scene15::nextDialog(const std::string& text, CloseCallback next) {
    return Scene1::nextDialog(fix(text), std::move(next), MIDDLE);
}

void Scene15::startScene() {
    // Both halves read the player's gender and alignment, so without a player nothing is opened.
    if (!Main::player) return;
    if (part2) secondHalfScript();
    else firstHalf();
}

void Scene15::firstHalf() {
    int p = Scene1::playerPortrait(Main::player->gender, Main::player->alignment);
    CloseCallback next = &Scene15::startBattle;
    // The chain starts from the battle and wraps it in row 10, then 9, down to row 1; row 0 is
    // opened directly. Even rows are the player's.
    for (int row = 10; row >= 1; --row) next = nextTalk(row % 2 == 0 ? p : AIA, dialog[row], next);
    Main::openMenuLater(talk(p, dialog[0], next));
}

void Scene15::secondHalfScript() {
    int p = Scene1::playerPortrait(Main::player->gender, Main::player->alignment);
    int r = Scene1::rivalPortrait(Scene1::getPlayerGender(), Main::player->alignment);
    // defeatAia is a member, unlike the other steps, so its callback holds the scene and keeps it
    // alive until then.
    auto self = sharedAs<Scene15>();
    CloseCallback next = [self](ui::DialogBox& box) { return self->defeatAia(box); };
    // Read this from the bottom up for the order on screen: row 11 opens first and row 17 is the
    // last before defeatAia.
    next = nextTalk(p, dialog[17], next);
    next = showDarkness2(r, dialog[16], next);
    next = nextTalk(p, dialog[15], next);
    next = showDarknessSt(r, dialog[14], next);
    next = showDarkness(AIA, dialog[13], next);
    next = nextTalkSFX(p, dialog[12], next);
    Main::openMenuLater(startDarkness(AIA, dialog[11], next));
}

std::shared_ptr<ui::DialogBox> Scene15::startDarkness(int who, const std::string& text, CloseCallback next) {
    auto box = talk(who, text, std::move(next));
    // The sound must start before the darkness is added, because the darkness is given the same
    // channel.
    sfx = Main::playSFX("ghost", GHOST_LOOPS);
    addDarkness(*box, PURPLE, SLOW_FADE, sfx);
    return box;
}

Scene15::CloseCallback Scene15::nextTalkSFX(int who, const std::string& text, CloseCallback next) {
    return Scene1::afterSlideOut([=] {
        // sfx is read when this box opens, not when the chain is built: at that time startDarkness
        // has not yet run and sfx may be null or left from an earlier second half.
        if (sfx) sfx->setVolume(Main::SFX_VOL);
        Main::openMenuLater(talk(who, text, next));
    });
}

Scene15::CloseCallback Scene15::withDarkness(int who, const std::string& text, CloseCallback next, uint32_t colour,
                                             int start) {
    // Captured by copy, since text is only a reference and the callback runs long after this call
    // has returned. The box is also built inside, so that it and its darkness appear after the
    // previous box has gone.
    return Scene1::afterSlideOut([=] {
        auto box = talk(who, text, next);
        addDarkness(*box, colour, start);
        Main::openMenuLater(box);
    });
}

Scene15::CloseCallback Scene15::showDarkness(int who, const std::string& text, CloseCallback next) {
    return withDarkness(who, text, std::move(next), PURPLE, AT_ONCE);
}
Scene15::CloseCallback Scene15::showDarknessSt(int who, const std::string& text, CloseCallback next) {
    return withDarkness(who, text, std::move(next), BLUE, QUICK_FADE);
}
Scene15::CloseCallback Scene15::showDarkness2(int who, const std::string& text, CloseCallback next) {
    return withDarkness(who, text, std::move(next), BLUE, AT_ONCE);
}

bool Scene15::startBattle(ui::DialogBox& box) {
    // endBattle is passed on as the step that follows the duel, so the second half is reached
    // through the battle and not from this chain.
    return Scene1::afterSlideOut([] { map::MapConfrontation::aia_fight(&Scene15::endBattle); })(box);
}

void Scene15::endBattle() {
    if (!Main::instance) return;
    Main::startMosaic();
    Main::instance->setView(std::make_shared<Scene15>(true), false);
}

bool Scene15::defeatAia(ui::DialogBox& box) {
    return Scene1::afterSlideOut([] {
        // Stopped before the instance check, so the looping sound ends even when there is no
        // window to go on in.
        if (sfx) sfx->stop();
        if (!Main::instance) return;
        auto& inner = Main::instance->inner;
        // A modal box is on the window stack from its construction; the pause token
        // above it keeps the player from closing it until the flash closes everything.
        inner->addChild(talk(AIA, dialog[18], &Scene15::aiaDefeated));
        // The sprite is made before the shake starts, as the shake is handed it and endShake later
        // shows the same one.
        flash = std::make_shared<kit::Sprite>();
        ShakeFlash::start(inner, {.ct = SHAKE_TIME, .power = SHAKE_POWER, .onEnd = &Scene15::endShake}, flash);
        Main::pause(nullptr);
        Main::playSFX("earthquake");
    })(box);
}

void Scene15::endShake() {
    // Null until defeatAia has made the sprite; then there is nothing to show.
    if (!flash) return;
    flash->visible = true;
    Main::playSFX("magic");
    FadeInOut::start(flash, true);
}

// Follows the scream of row 18. Row 19 is opened directly and the rest hang from it, so the
// speaker table covers rows 20 to 32 only.
bool Scene15::aiaDefeated(ui::DialogBox& box) {
    return Scene1::afterSlideOut([] {
        if (!Main::player) return;
        int p = Scene1::playerPortrait(Main::player->gender, Main::player->alignment);
        int r = Scene1::rivalPortrait(Scene1::getPlayerGender(), Main::player->alignment);
        constexpr int H = Scene1::HEAD;
        // Rows 20 to 32.
        const int speakers[] = {r, H, r, H, r, H, r, p, H, p, H, p, H};
        CloseCallback next = &Scene15::endScene;
        // The table has 13 entries: row 20 takes entry 0, the rival, and row 32 entry 12, the
        // Academy Head. From row 27 the player speaks in the rival's place.
        for (int row = 32; row >= 20; --row) next = nextTalk(speakers[row - 20], dialog[row], next);
        Main::openMenuLater(talk(p, dialog[19], next));
    })(box);
}

bool Scene15::endScene(ui::DialogBox& box) {
    return Scene1::afterSlideOut([] {
        // Kept to tell new music from old: if playBGM leaves the channel as it was, the comparison
        // below shows that the piece did not start.
        auto before = Main::bgmc;
        Main::playBGM(END_MUSIC, 0, &Scene15::exit);
        // When the music cannot play (no such piece, or another change of music under
        // way) no end would ever come: the scene ends now, between frames.
        bool playing = Main::bgmc && Main::bgmc != before && Main::cur_bgm == END_MUSIC;
        if (!playing) kit::MainThread::post(&Scene15::exit);
    })(box);
}

void Scene15::exit() {
    // The step is recorded before leaving, so the world map is reached with step 11 already set;
    // it is recorded even when there is no instance to leave through.
    map::MapPoint::addProgress(STEP);
    if (Main::instance) Main::instance->leaveArea();
}

}  // namespace cutscenes
