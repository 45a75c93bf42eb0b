// Tutorial hint bubbles on a running game: the bounce, the timing, pausing, taps by
// mouse and keys on the stage, the tap label, long texts and the last hint's box.
#include <gtest/gtest.h>

#include <cmath>

#include "help/BounceHelp.h"
#include "kit/SettingsStore.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "shell/ShellStage.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/UiStage.h"
#include "ui/Window.h"

using help::BounceHelp;
using Dir = BounceHelp::Direction;
using shell_test::ShellStage;
using ui_test::UiStage;

namespace {

// Runs hint bubbles on the title screen of a running game and checks them frame by frame. A test
// adds a bubble to the game's inner sprite, steps frames, and compares position, alpha and
// callbacks with values worked out from the bubble's counter ct. That counter starts at -16 and
// rises by one a frame, so the bubble shows on its sixteenth frame, at ct 0. Taps go through the
// stage's mouse and keys, and two further tests check text layout on a plain stage without the
// game.
struct Bubbles : ::testing::Test {
    ShellStage shell;

    void SetUp() override {
        shell.toTitle();
        // An open menu would freeze the bubbles, and input already pressed would count as a tap.
        ASSERT_TRUE(Main::menus.empty());
        ASSERT_FALSE(Main::inputPressed());
    }
    // Hands the bubble back so that a test can go on looking at it after it has left the stage.
    std::shared_ptr<BounceHelp> add(std::shared_ptr<BounceHelp> b) {
        Main::instance->inner->addChild(b);
        return b;
    }
    void frames(int n = 1) { shell.headless->step(n); }
    // The mouse, pressed and released on an empty corner of the stage.
    void press() { shell.headless->mouseDown(4, 440); }
    void release() { shell.headless->mouseUp(4, 440); }
    static kit::Sprite& inner() { return *Main::instance->inner; }
};

// The text a line shows, rebuilt from its glyphs (left-aligned lines).
std::string textOf(const kit::DisplayObject* line) {
    auto* text = dynamic_cast<const ui::Text*>(line);
    // Null and children that are not text give "?", so a wrong child shows up as a failed
    // comparison and not as a crash.
    if (!text) return "?";
    // Starts as all spaces because only the characters that have glyphs are written in below.
    std::string s(text->length(), ' ');
    // Glyphs come as three numbers each. The first divided by FONT_HT gives the column, and the
    // third plus 33 the character, so 0 is "!" and 32 is "A". The middle number is not needed for
    // a single line.
    const auto& g = text->glyphs();
    for (size_t i = 0; i + 2 < g.size(); i += 3) s.at(static_cast<size_t>(g[i] / ui::Text::FONT_HT)) = static_cast<char>(static_cast<int>(g[i + 2]) + 33);
    return s;
}

} // namespace

TEST_F(Bubbles, BounceAwayFromTheTargetAndBack) {
    struct Case {
        Dir d;
        double dx, dy;
    };
    const Case cases[] = {{Dir::TargetAbove, 0, 1}, {Dir::TargetBelow, 0, -1}, {Dir::TargetLeft, 1, 0},
                          {Dir::TargetRight, -1, 0}, {Dir::Still, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.d));
        auto b = add(std::make_shared<BounceHelp>("Your Enemies", c.d, 100, 50));
        // Takes ct from -16 to -1, the last frame before the bounce begins, so the bubble must
        // still be at its given place.
        frames(15);
        EXPECT_EQ(b->x, 100);
        EXPECT_EQ(b->y, 50);
        struct At {
            int ct;
            double away;
        };
        int ct = -1;
        // The bounce repeats every 16 frames: it moves out a quarter pixel a frame to 2 at ct 7,
        // then back to 0 at ct 15. Counts 16 and 31 check the second round.
        for (At at : {At{0, 0.25}, At{7, 2}, At{8, 1.75}, At{15, 0}, At{16, 0.25}, At{31, 0}}) {
            // Steps only the difference to the next count; the first step, from -1 to 0, is one
            // frame.
            frames(at.ct - ct);
            ct = at.ct;
            EXPECT_EQ(b->ct, at.ct);
            EXPECT_DOUBLE_EQ(b->x, 100 + c.dx * at.away) << "ct " << at.ct;
            EXPECT_DOUBLE_EQ(b->y, 50 + c.dy * at.away) << "ct " << at.ct;
        }
        b->hide();
    }
}

TEST_F(Bubbles, TimedBubbleShowsHoldsFadesAndEndsOnceEvenWhenTapped) {
    int started = 0, ended = 0;
    auto b = add(std::make_shared<BounceHelp>(BounceHelp::help_text[2], Dir::Still, 15, 107,
                                              BounceHelp::Options{.onEnd = [&] { ++ended; },
                                                                  .onStart = [&] { ++started; }}));
    std::weak_ptr<BounceHelp> watch = b;
    // The 104 frames are 16 of waiting, 16 of fading in, a hold up to ct 72 and 16 of fading out,
    // which ends at ct 88.
    for (int frame = 1; frame <= 104; ++frame) {
        if (frame == 60) press();  // a tap does not shorten a timed bubble
        if (frame == 62) release();
        frames();
        SCOPED_TRACE(frame);
        int ct = frame - 16;
        EXPECT_EQ(b->visible, ct >= 0);
        EXPECT_EQ(started, ct >= 0 ? 1 : 0);
        if (ct >= 0 && ct < 16) {
            EXPECT_DOUBLE_EQ(b->alpha, ct / 16.0);
        }
        if (ct >= 16 && ct <= 72) {
            // The fade-in last sets the alpha at ct 15, so the hold stays at 15/16. The fade-out
            // starts with the same value at ct 73, so there is no jump.
            EXPECT_DOUBLE_EQ(b->alpha, 15 / 16.0) << "holding leaves the alpha alone";
        }
        if (ct > 72 && ct < 88) {
            EXPECT_DOUBLE_EQ(b->alpha, 1 - (ct - 72) / 16.0);
        }
        // Counting the calls, and not just noting one, shows that the end is reported once; the
        // five extra frames below check that it stays so.
        EXPECT_EQ(ended, frame == 104 ? 1 : 0);
        EXPECT_EQ(b->parent() != nullptr, frame < 104);
    }
    EXPECT_EQ(b->sprite, nullptr) << "a timed bubble offers no tap label";
    EXPECT_FALSE(b->hasEventListener(kit::Event::ENTER_FRAME));
    // Drops the test's own pointer; the bubble must then be gone, which shows that neither a
    // listener nor the stage still holds it.
    b.reset();
    EXPECT_TRUE(watch.expired());
    frames(5);
    EXPECT_EQ(ended, 1);
}

TEST_F(Bubbles, AnOpenWindowFreezesItWhereItIs) {
    auto b = add(std::make_shared<BounceHelp>("Your Followers", Dir::TargetBelow, 20, 30));
    // Stops at ct 11, inside the fade-in and part way through a bounce, where both the alpha and
    // the height would change if the bubble went on.
    frames(16 + 11);
    const int ct = b->ct;
    const double alpha = b->alpha, y = b->y;
    {
        // Making the window is enough to put it on the menu stack, which is why it has to be taken
        // off there as well as from the stage.
        auto window = std::make_shared<ui::Window>(100, 40, ui::WindowOptions{.align = ui::WindowAlign::Centre});
        inner().addChild(window);
        frames(50);
        EXPECT_EQ(b->ct, ct);
        EXPECT_EQ(b->alpha, alpha);
        EXPECT_EQ(b->y, y);
        Main::removeMenu(window.get());  // the stack owns the window until it is taken off
        inner().removeChild(window.get());
    }
    frames();
    EXPECT_EQ(b->ct, ct + 1) << "it goes on from where it stopped";
    EXPECT_GT(b->alpha, alpha);
}

TEST_F(Bubbles, TapWaitingBubbleOffersItsLabelAndEndsOnATap) {
    struct Case {
        bool byKey;
    };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.byKey);
        bool ended = false;
        auto b = add(std::make_shared<BounceHelp>(BounceHelp::help_text[11], Dir::Still, 5, 107,
                                                  BounceHelp::Options{.onEnd = [&] { ended = true; }, .frames = 0}));
        // Brings ct to 5, within the fade-in. The button is let go at ct 8, before taps start to
        // count.
        frames(16 + 5);
        press();  // during the fade-in: ignored
        frames(3);
        release();
        // 24 frames have passed since the bubble was added, so 55 more bring ct from 8 to 63, one
        // before the label is made.
        frames(16 + 64 - 24 - 1);
        EXPECT_EQ(b->ct, 63);
        EXPECT_EQ(b->sprite, nullptr);
        frames();
        ASSERT_NE(b->sprite, nullptr) << "the label comes at ct 64";
        auto label = b->sprite;
        EXPECT_EQ(label->parent(), &inner());
        // The label must be drawn above the bubble.
        EXPECT_GT(inner().getChildIndex(label.get()), inner().getChildIndex(b.get()));
        EXPECT_DOUBLE_EQ(label->y, b->y + b->height() + 10);
        EXPECT_EQ(label->alpha, 0);
        frames(20);
        EXPECT_GE(label->alpha, 1) << "it fades in over 16 frames";
        EXPECT_FALSE(ended);

        if (c.byKey)
            shell.headless->keyDown(40);
        else
            press();
        frames(2);  // a key reaches the direction flags at the end of the frame it went down in
        // A bubble made with frames 0 waits for a tap. The tap writes its own ct into this field,
        // and the fade-out is then measured from there as in a timed bubble.
        const int tap = b->frames;
        ASSERT_GT(tap, 0) << "the tap's frame is kept";
        EXPECT_DOUBLE_EQ(b->alpha, 1 - (b->ct - tap) / 16.0);
        EXPECT_DOUBLE_EQ(label->alpha, b->alpha);
        if (c.byKey)
            shell.headless->keyUp(40);
        else
            release();
        // Goes to 15 frames after the tap, the last one of the fade-out; the next frame ends the
        // bubble.
        frames(tap + 15 - b->ct);
        EXPECT_FALSE(ended);
        frames();
        EXPECT_TRUE(ended);
        EXPECT_EQ(b->parent(), nullptr);
        EXPECT_EQ(label->parent(), nullptr) << "the label goes with it";
        // Gives the released key or button time to clear, so that the next case does not begin
        // with input held.
        frames(2);
    }
}

TEST_F(Bubbles, AButtonAlreadyHeldEndsItRightAfterTheFadeIn) {
    bool ended = false;
    auto b = add(std::make_shared<BounceHelp>("Drag Convert again to continue", Dir::Still, 10, 107,
                                              BounceHelp::Options{.onEnd = [&] { ended = true; }, .frames = 0}));
    // Pressed before the first frame and held on. Unlike a press let go during the fade-in, this
    // one is still down at ct 16, when taps begin to count.
    press();
    frames(16 + 16);
    EXPECT_EQ(b->frames, 16) << "the fade-out starts at ct 16";
    // Brings ct to 31. The end comes at 32, well before the label would be made at 64.
    frames(15);
    EXPECT_FALSE(ended);
    frames();
    EXPECT_TRUE(ended);
    EXPECT_EQ(b->sprite, nullptr) << "no label was ever made";
    release();
}

TEST_F(Bubbles, HideEndsItWithoutTheCallbackAndReaddingKeepsOneListener) {
    bool ended = false;
    BounceHelp::Options options{.onEnd = [&] { ended = true; }, .frames = 0};
    auto loose = std::make_shared<BounceHelp>("Your Enemies", Dir::Still, 0, 0, options);
    loose->hide();  // never added: nothing happens

    auto b = add(std::make_shared<BounceHelp>("Your Enemies", Dir::Still, 0, 0, options));
    frames(5);
    inner().removeChild(b.get());
    frames(5);
    // Five frames on the stage took ct from -16 to -11, and the five off it changed nothing.
    EXPECT_EQ(b->ct, -11) << "off the stage it does not count";
    add(b);
    // Adds a bubble that is already there. With a second listener the three frames below would
    // count double and give -5.
    add(b);
    frames(3);
    EXPECT_EQ(b->ct, -8) << "one listener after coming back";
    // Takes ct from -8 to 82, past 64, so that there is a label for hide to remove too.
    frames(90);
    ASSERT_NE(b->sprite, nullptr);
    b->hide();
    EXPECT_EQ(b->parent(), nullptr);
    // The bubble still holds the label after hiding it, so only its place on the stage is checked.
    EXPECT_EQ(b->sprite->parent(), nullptr);
    frames(3);
    EXPECT_FALSE(ended);
}

TEST(BounceHelp, LongTextsBreakAtSpacesAndRaiseTheBubble) {
    UiStage stage;
    struct Case {
        int text, width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {8, 30,
         {"This is your mana bar. Move", "the slider right to give more", "mana to your followers, or",
          "left to give more to yourself."}},
        {15, 27, {"View your newly converted", "follower in the menu!"}},
        {9, 23, {"Support your followers", "with items and spells\x80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Made without a text, since setLongText supplies the lines as children.
        BounceHelp b(std::nullopt, Dir::Still, 10, 128);
        b.setLongText(BounceHelp::help_text[c.text], c.width);
        ASSERT_EQ(b.numChildren(), static_cast<int>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(textOf(b.getChildAt(static_cast<int>(i))), c.lines[i]);
            EXPECT_EQ(b.getChildAt(static_cast<int>(i))->y, 12.0 * i);
        }
        // Each line after the first adds 12 pixels and raises the bubble by 6, so the block stays
        // centred on the given height. Four lines put it at 128 - 18 = 110.
        EXPECT_EQ(b.y, 128 - 6.0 * (c.lines.size() - 1));
    }
    BounceHelp word(std::nullopt, Dir::Still, 0, 0);
    word.setLongText("Unbreakablewordhere ok", 8);
    EXPECT_EQ(textOf(word.getChildAt(0)), "Unbreaka") << "a word past the width is cut there";
}

TEST(BounceHelp, ArrowsAndCentring) {
    UiStage stage;
    EXPECT_EQ(BounceHelp::getArrow(Dir::TargetAbove), "\x7f");
    EXPECT_EQ(BounceHelp::getArrow(Dir::TargetBelow), "\x80");
    EXPECT_EQ(BounceHelp::getArrow(Dir::TargetLeft), "\x83");
    EXPECT_EQ(BounceHelp::getArrow(Dir::TargetRight), "\x84");
    // The same x at which the timed test places this text.
    EXPECT_EQ(BounceHelp::centredX(BounceHelp::help_text[2]), 15);
    EXPECT_EQ(BounceHelp::help_text.size(), 17u);
    BounceHelp b("Your Followers", Dir::Still, 0, 0);
    EXPECT_FALSE(b.mouseEnabled);
    EXPECT_FALSE(b.mouseChildren);
    EXPECT_FALSE(b.visible);
    EXPECT_NEAR(b.colorTransform.greenMultiplier, 0xE9 / 255.0, 1e-12);
    // 14 characters at ten pixels each make 140.
    EXPECT_NEAR(b.getBounds(&b).width, 140, 1) << "a band of ten pixels a character";
}

TEST_F(Bubbles, TheFollowerManagerShowsTheLastHintOnceAndFinishesTheTutorial) {
    // A living follower, so that closing the manager keeps the game going.
    Main::player = std::make_shared<Deity>(FollowerType::NEUTRAL, 5);
    Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(0), 3)};
    // Step 14 is the control: the manager opens alone and nothing is stored. At step 15 a dialogue
    // box opens on top of it and both help values become 999.
    for (int step : {14, 15}) {
        SCOPED_TRACE(step);
        Main::SHOW_HELP = step;
        // Set again on each pass, so that a 999 found afterwards was written in this pass.
        Main::settings->set("help", -1);
        Main::instance->selectMenu(0);
        frames(2);
        ASSERT_EQ(Main::menus.size(), step == 15 ? 2u : 1u);
        EXPECT_EQ(Main::SHOW_HELP, step == 15 ? 999 : step);
        EXPECT_EQ(Main::settings->get("help").toInt(), step == 15 ? 999 : -1);
        if (step == 15) {
            // The end of the list is the top of the stack, so the box is the window opened last.
            auto* box = dynamic_cast<ui::DialogBox*>(Main::menus.back().get());
            ASSERT_NE(box, nullptr);
            EXPECT_NE(box->getText().find("Drag followers from reserves"), std::string::npos);
        }
        Main::closeAll();
        // Leaves the windows time to finish closing before the next step opens the manager again.
        frames(20);
    }
}
