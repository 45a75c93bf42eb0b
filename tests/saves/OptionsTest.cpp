// The options window driven with the mouse: every change is in the settings store at
// once and comes back when the game reads its settings again.
#include <filesystem>
#include <functional>
#include <vector>

#include "SavesFixture.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Files.h"
#include "kit/SettingsStore.h"
#include "shell/MainMenu.h"
#include "ui/ChoiceDialog.h"
#include "ui/Text.h"
#include "ui/options/AudioControl.h"
#include "ui/options/OptionsMenu.h"
#include "ui/options/SpeedSlider.h"

namespace saves_test {
namespace {

// Drives the options window through simulated mouse events and checks where a change lands: the
// value in force in the running game, the settings store the game holds and, in some tests, the
// file on disk. A test opens the window from the title or from the pause menu, picks its controls
// out of the window's children and sends presses in a control's own coordinates. The pointers to
// the window and its controls serve only while that window is open, so a test that closes it looks
// them up again.
constexpr int PAUSE_OPTIONS = 9, TITLE_OPTIONS = 2;

struct OptionsTest : SavesTest {
    ui::OptionsMenu* openFromTitle() {
        Main::instance->setView(std::make_shared<MainMenu>(), false);
        shell.pastMosaic();
        // The view was set through a transition, so the title's choices are clicked only after it
        // has passed. A choice that can't be clicked gives null, which the tests assert on before
        // using the window.
        if (!shell.clickTitleChoice(TITLE_OPTIONS)) return nullptr;
        shell.headless->step();
        return awaitWindow<ui::OptionsMenu>();
    }
    ui::OptionsMenu* openInGame() {
        Main::instance->openMenu();
        shell.headless->step(6);
        auto* menu = top<ui::ChoiceDialog>();
        if (!menu) return nullptr;
        clickAt(menu->entryText(PAUSE_OPTIONS), 5, 5);
        return awaitWindow<ui::OptionsMenu>();
    }
    // Looks at direct children only and keeps their order, which the tests rely on: of the two
    // AudioControls, index 0 is the music and index 1 the sound. The pointers are borrowed from
    // the window.
    template <class C>
    static std::vector<C*> controls(ui::Window& w) {
        std::vector<C*> out;
        for (int i = 0; i < w.numChildren(); ++i)
            if (auto* c = dynamic_cast<C*>(w.getChildAt(i))) out.push_back(c);
        return out;
    }
    // A press at x on an object (its own coordinates), moves to each later x, a release.
    void dragAlong(kit::DisplayObject& o, std::vector<double> xs, double y = 8) {
        // Converted anew for every event, so that the point stays right relative to the control
        // even if it has moved on the screen between frames.
        auto at = [&](double x) { return o.localToGlobal({x, y}); };
        shell.headless->mouseDown(at(xs.front()).x, at(xs.front()).y);
        shell.headless->step();
        // With a single x this loop doesn't run, and the drag is a plain press and release at one
        // point.
        for (size_t i = 1; i < xs.size(); ++i) {
            shell.headless->mouseMove(at(xs[i]).x, at(xs[i]).y);
            shell.headless->step();
        }
        shell.headless->mouseUp(at(xs.back()).x, at(xs.back()).y);
        shell.headless->step();
    }
    // Reads the store the game holds in memory. The tests that must know what reached the disk
    // open a second SettingsStore on the file instead.
    static kit::SettingValue stored(const char* key) { return Main::getSettings()->get(key); }
};

TEST_F(OptionsTest, VolumeBarsFollowThePointerAndAreStoredAtOnce) {
    auto* w = openFromTitle();
    ASSERT_NE(w, nullptr);
    auto bars = controls<ui::AudioControl>(*w);
    ASSERT_EQ(bars.size(), 2u);
    auto& sound = *bars[1];
    // The expected values fit levels that begin at x = 3 and then every 12 pixels, each worth 0.2:
    // 27.5 is past 3, 15 and 27, so level 3 and 0.6, while 50.9 is just short of 51 and stays at
    // 0.8. The drags to -200 and 400 leave the control and must stop at 0 and 1. Neighbouring
    // cases differ in value, so a press that did nothing would show.
    const std::pair<std::vector<double>, double> cases[] = {
        {{2}, 0}, {{3}, 0.2}, {{50.9}, 0.8}, {{51}, 1}, {{20, -200}, 0}, {{20, 400}, 1}, {{27.5}, 0.6}};
    for (const auto& [xs, value] : cases) {
        dragAlong(sound, xs);
        EXPECT_DOUBLE_EQ(Main::SFX_VOL, value) << xs.back();
        EXPECT_DOUBLE_EQ(stored("sfx_vol").toNumber(), value) << xs.back();
    }
    dragAlong(*bars[0], {15.5});
    EXPECT_DOUBLE_EQ(Main::BGM_VOL, 0.4);
    EXPECT_DOUBLE_EQ(stored("bgm_vol").toNumber(), 0.4);
    EXPECT_EQ(top<ui::OptionsMenu>(), w) << "the window stays open";
}

// A drag is heard and seen at once and written once, at its release, not at every move: a
// second copy of the game holding the settings would otherwise be waited for at each one.
// A window closed mid-drag keeps the value dragged to.
TEST_F(OptionsTest, ADragIsStoredOnceWhenItEnds) {
    auto* w = openFromTitle();
    ASSERT_NE(w, nullptr);
    auto& music = *controls<ui::AudioControl>(*w)[0];
    auto& slider = *controls<ui::SpeedSlider>(*w)[0];
    const std::string file = Main::getSettings()->path();
    // A new store is built from the file at each call, so this sees what has been written and not
    // what the running game holds.
    auto onDisk = [&](const char* key) { return kit::SettingsStore(file).get(key); };
    struct Case {
        kit::DisplayObject* control;
        const char* key;
        std::vector<double> xs;
        double y;
        std::function<double()> inForce;
        double value;
    } cases[] = {
        {&music, "bgm_vol", {50, 40, 30, 20}, 8, [] { return Main::BGM_VOL; }, 0.4},
        {&slider, "battle_speed", {10, 20, 30, 40}, 3, [] { return double(BattleRenderer::FRAME_RATE); }, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Taken before the press, to compare with the file while the button is still down.
        const kit::SettingValue before = onDisk(c.key);
        auto at = [&](double x) { return c.control->localToGlobal({x, c.y}); };
        shell.headless->mouseDown(at(c.xs[0]).x, at(c.xs[0]).y);
        shell.headless->step();
        for (size_t i = 1; i < c.xs.size(); ++i) {
            shell.headless->mouseMove(at(c.xs[i]).x, at(c.xs[i]).y);
            shell.headless->step();
        }
        EXPECT_DOUBLE_EQ(c.inForce(), c.value) << "in force as it is dragged";
        EXPECT_TRUE(onDisk(c.key) == before) << "not written while dragged";
        shell.headless->mouseUp(at(c.xs.back()).x, at(c.xs.back()).y);
        shell.headless->step();
        EXPECT_DOUBLE_EQ(onDisk(c.key).toNumber(), c.value) << "written at the release";
    }
    const struct {
        const char* key;
        bool speed;  // the speed bar, else the music bar
        double x, y, value;
    } closings[] = {{"bgm_vol", false, 50, 8, 0.8}, {"battle_speed", true, 10, 3, 45}};
    for (const auto& c : closings) {
        SCOPED_TRACE(c.key);
        // The first round uses the window left open by the drags above. That round closes it, so
        // the second opens a new one, and the controls are taken from whichever window is open
        // now.
        auto* again = top<ui::OptionsMenu>() ? top<ui::OptionsMenu>() : openFromTitle();
        ASSERT_NE(again, nullptr);
        kit::DisplayObject& control = c.speed ? static_cast<kit::DisplayObject&>(*controls<ui::SpeedSlider>(*again)[0])
                                              : *controls<ui::AudioControl>(*again)[0];
        auto at = control.localToGlobal({c.x, c.y});
        shell.headless->mouseDown(at.x, at.y);
        shell.headless->step();
        shell.escape();  // the window closes under the press
        shell.headless->step(SLIDE_FRAMES);
        EXPECT_EQ(top<ui::OptionsMenu>(), nullptr);
        EXPECT_DOUBLE_EQ(onDisk(c.key).toNumber(), c.value) << "the value dragged to is kept";
    }
}

TEST_F(OptionsTest, AnUnchangedLevelKeepsAStoredInBetweenVolume) {
    // 0.5 lies between two levels: 0.5 * 5 = 2.5, shown as level 3. A press at x = 30 picks level
    // 3 too, and would turn the volume into 0.6 if an unchanged level were stored.
    Main::setSFXVol(0.5);
    auto* w = openFromTitle();
    ASSERT_NE(w, nullptr);
    auto& sound = *controls<ui::AudioControl>(*w)[1];
    EXPECT_EQ(sound.level(), 3);
    dragAlong(sound, {30});
    EXPECT_DOUBLE_EQ(Main::SFX_VOL, 0.5) << "level 3 again changes nothing";
}

TEST_F(OptionsTest, TheSpeedSliderSnapsToAStepAndStoresIt) {
    auto* w = openFromTitle();
    ASSERT_NE(w, nullptr);
    auto sliders = controls<ui::SpeedSlider>(*w);
    ASSERT_EQ(sliders.size(), 1u);
    auto& slider = *sliders[0];
    // The bar runs from 48 frames at x = 0 down to 16 at x = 104, so 24 frames sit at (48 - 24) *
    // 104 / 32 = 78, and a press at 26 gives 48 - 8 = 40.
    EXPECT_DOUBLE_EQ(slider.thumbX(24), 78);
    dragAlong(slider, {26}, 3);
    EXPECT_EQ(BattleRenderer::FRAME_RATE, 40) << "a press on the bar";
    EXPECT_EQ(stored("battle_speed").toInt(), 40);
    EXPECT_DOUBLE_EQ(slider.thumbSprite().x, 26);
    // The last two positions lie off the bar and are held to its ends.
    const std::pair<double, int> ends[] = {{0, 48}, {104, 16}, {52, 32}, {-50, 48}, {500, 16}};
    for (const auto& [x, frames] : ends) EXPECT_EQ(slider.framesAt(x), frames) << x;
}

// The speed shows on the bar itself, lit from the slow end up to the thumb, not only in
// the thumb's small pointers.
TEST_F(OptionsTest, TheSpeedBarIsLitUpToTheThumb) {
    auto* w = openFromTitle();
    ASSERT_NE(w, nullptr);
    auto& slider = *controls<ui::SpeedSlider>(*w)[0];
    auto lit = [&](double x) {
        auto at = slider.localToGlobal({x, 3.5});
        // The framebuffer holds the last picture drawn, so the frame is rendered again before the
        // pixel is read. The mask drops the alpha byte, which would otherwise decide the
        // comparison.
        shell.headless->render();
        return (shell.headless->framebuffer().getPixel32(int(at.x), int(at.y)) & 0xFFFFFF) > 0x808080;
    };
    for (double x : {26.0, 78.0, 0.0, 104.0}) {
        dragAlong(slider, {x}, 3);
        const double thumb = slider.thumbSprite().x;
        ASSERT_DOUBLE_EQ(thumb, x);
        // The samples are taken 3 pixels to either side of the thumb's position. At 0 there is no
        // bar to its left and at 104 none to its right, so each end is checked on one side only.
        if (thumb >= 4) EXPECT_TRUE(lit(thumb - 3)) << "left of a thumb at " << thumb;
        if (thumb <= 100) EXPECT_FALSE(lit(thumb + 3)) << "right of a thumb at " << thumb;
    }
}

TEST_F(OptionsTest, SwitchesToggleOnTheirCaptionOnlyAndKeepTheWindowOpen) {
    // A step in the middle of the tutorial: the first click must switch it off (999) and the
    // second start it from 0, not bring back 5.
    Main::setHelp(5);
    bool serialize = BattleRenderer::SERIALIZE;
    auto* w = openFromTitle();
    ASSERT_NE(w, nullptr);
    clickAt(*w->serialize, 60, 5);
    EXPECT_EQ(BattleRenderer::SERIALIZE, !serialize);
    EXPECT_EQ(stored("serialize").isTrue(), !serialize);
    clickAt(*w->tutorial, 30, 5);
    EXPECT_EQ(stored("help").toInt(), 999);
    clickAt(*w->tutorial, 30, 5);
    EXPECT_EQ(stored("help").toInt(), 0) << "the tutorial starts again from its first step";
    clickAt(*w->onscreen_keyboard, 5, 5);
    EXPECT_TRUE(Main::onscreen_keyboard) << "the leading spaces belong to the caption";
    EXPECT_TRUE(stored("onscreen_keyboard").isTrue());
    EXPECT_EQ(top<ui::OptionsMenu>(), w);

    // What was stored comes back when the game reads its settings at start.
    BattleRenderer::SERIALIZE = serialize;
    // The variables are set to the opposite of what was stored, so the checks below pass only if
    // reading the settings puts them back. The store is opened again first, because the start
    // settings are read from it.
    Main::onscreen_keyboard = false;
    Main::SHOW_HELP = 999;
    Main::openSettings();
    Main::readStartSettings();
    EXPECT_EQ(BattleRenderer::SERIALIZE, !serialize);
    EXPECT_TRUE(Main::onscreen_keyboard);
    EXPECT_EQ(Main::SHOW_HELP, 0);
}

TEST_F(OptionsTest, InGameTheFontSwitchOnlyShowsTheFont) {
    bool high = ui::Text::isHighRes();
    auto* w = openInGame();
    ASSERT_NE(w, nullptr);
    // In the game there is no switch object to click, so the caption is reached by an offset from
    // the fullscreen switch.
    EXPECT_EQ(w->hires_font, nullptr);
    // The grey caption sits between the fullscreen and keyboard switches.
    auto at = w->fullscreen->localToGlobal({40, 29});
    shell.headless->click(at.x, at.y);
    shell.headless->step();
    EXPECT_EQ(ui::Text::isHighRes(), high);
    EXPECT_FALSE(Main::getSettings()->has("font_res"));
    EXPECT_EQ(top<ui::OptionsMenu>(), w) << "handled as a click on the window";
}

TEST_F(OptionsTest, OnTheTitleScreenTheFontSwitchRebuildsTheTitleInTheOtherFont) {
    bool high = ui::Text::isHighRes();
    auto* w = openFromTitle();
    ASSERT_NE(w, nullptr);
    clickAt(*w->hires_font, 40, 5);
    EXPECT_EQ(ui::Text::isHighRes(), !high);
    EXPECT_EQ(stored("font_res").isTrue(), !high);
    // The font changes at the click, but the title is rebuilt through a transition. After it the
    // window is gone, and w must not be used.
    shell.pastMosaic();
    EXPECT_TRUE(Main::menus.empty()) << "the rebuilt title screen has no options window";
    EXPECT_NE(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr);
}

// A change the settings store cannot write holds for the run: the music turns down on a
// full disk, and the control shows it. The player is told what failed and where, once
// until a write succeeds again: a second failure in a row adds no box, and a failure
// after a success is news again.
TEST_F(OptionsTest, AChangeThatCannotBeSavedHoldsAndThePlayerIsToldWhatFailed) {
    namespace fs = std::filesystem;
    // A known value written successfully beforehand: after the failed write, both the store and
    // the file must still hold 0.6.
    ASSERT_TRUE(Main::setBGMVol(0.6));
    auto* w = openFromTitle();
    ASSERT_NE(w, nullptr);
    auto& music = *controls<ui::AudioControl>(*w)[0];
    auto& slider = *controls<ui::SpeedSlider>(*w)[0];
    const std::string file = Main::getSettings()->path();
    // Spaces are taken out of both the message and the text looked for, so a match doesn't depend
    // on where the message has blanks, even inside a long path.
    auto noBlanks = [](std::string s) {
        std::erase(s, ' ');
        return s;
    };

    kit::Files::failNextWriteAfter(0);  // the disk is full for this write
    dragAlong(music, {2});
    EXPECT_DOUBLE_EQ(Main::BGM_VOL, 0);
    EXPECT_EQ(music.level(), 0) << "the bars show the volume in force";
    EXPECT_DOUBLE_EQ(stored("bgm_vol").toNumber(), 0.6) << "the store holds what the file holds";
    const std::string told = noBlanks(message());
    EXPECT_NE(told.find("couldnotbesaved"), std::string::npos) << message();
    EXPECT_NE(told.find(noBlanks(file)), std::string::npos) << "where: " << message();
    EXPECT_NE(told.find("Nospaceleftondevice"), std::string::npos) << "why: " << message();
    shell.escape();
    shell.headless->step(SLIDE_FRAMES);
    ASSERT_EQ(top<ui::OptionsMenu>(), w) << "the message closes; the options stay open";

    // This successful write is a step of the test as well as a check: it ends the first run of
    // failures, so the next failure has to be told again.
    clickAt(*w->onscreen_keyboard, 5, 5);
    EXPECT_TRUE(Main::onscreen_keyboard) << "with room on the disk again, a change is kept";
    EXPECT_TRUE(stored("onscreen_keyboard").isTrue());

    const fs::path folder = fs::path(file).parent_path();
    // The += joins the suffix to the folder's own name, where / would name an entry inside it. The
    // settings file moves along with its folder and is read there at the end.
    fs::rename(folder, fs::path(folder) += ".moved");
    // With a plain file where the folder was, no settings file can be opened below it. Unlike the
    // full disk above, which fails one write, this lasts, so the two changes that follow both
    // fail.
    kit::Files::writeText(folder.string(), "a file in the folder's place");
    const int speed = BattleRenderer::FRAME_RATE;
    dragAlong(slider, {26}, 3);
    EXPECT_NE(BattleRenderer::FRAME_RATE, speed) << "the speed chosen is in force";
    EXPECT_DOUBLE_EQ(slider.thumbSprite().x, 26) << "the thumb stays where it was dropped";
    EXPECT_NE(noBlanks(message()).find(noBlanks(folder.string())), std::string::npos)
        << "a failure after a success is told, naming the folder: " << message();
    shell.escape();
    shell.headless->step(SLIDE_FRAMES);
    // The second failure in a row: the switch goes off for the run, but no message may cover the
    // options window.
    clickAt(*w->onscreen_keyboard, 5, 5);
    EXPECT_FALSE(Main::onscreen_keyboard);
    EXPECT_EQ(top<ui::OptionsMenu>(), w) << "told once until a write succeeds, not at every change";
    EXPECT_EQ(message(), "");
    // The moved file shows the last writes that succeeded: the volume from before the full disk
    // and the keyboard switched on. The speed and the switching off came after the move and must
    // not be in it.
    kit::SettingsStore kept((fs::path(folder) += ".moved").string() + "/settings");
    EXPECT_DOUBLE_EQ(kept.get("bgm_vol").toNumber(), 0.6);
    EXPECT_TRUE(kept.get("onscreen_keyboard").isTrue());
    EXPECT_FALSE(kept.has("battle_speed"));
}

} // namespace
} // namespace saves_test
