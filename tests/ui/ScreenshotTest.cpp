// Renders a dialogue box, a choice dialog and a list on the headless stage at the
// default window size, saves them as PNG files for a look, and checks that their text
// reached the screen and that the list's frame stands still while its rows scroll.
#include <gtest/gtest.h>

#include <filesystem>

#include "../shell/ShellStage.h"
#include "ShotFolder.h"
#include "kit/BitmapData.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/ScrollList.h"
#include "ui/Text.h"

using shell_test::ShellStage;

namespace {

class Shots : public ::testing::TestWithParam<bool> {};

// The gilded border's pixels (reddish gold, little blue) in the logical rectangle (x0, y0,
// w, h) of a framebuffer at scale 2.
int goldPixels(const kit::BitmapData& fb, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0 * 2; y < (y0 + h) * 2; ++y)
        for (int x = x0 * 2; x < (x0 + w) * 2; ++x) {
            uint32_t p = fb.getPixel32(x, y);
            n += ((p >> 16) & 0xFF) >= 160 && ((p >> 8) & 0xFF) >= 100 && (p & 0xFF) <= 100;
        }
    return n;
}

} // namespace

TEST_P(Shots, DialogueBoxChoiceDialogAndList) {
    bool hiRes = GetParam();
    std::string suffix = hiRes ? "-hi" : "-lo";
    ShellStage shell;
    shell.toTitle();  // the title screen is the backdrop, with the real sprite sheet
    Main::closeAll();
    shell.headless->step(6);
    if (FollowerType::list.empty()) {
        // Before the catalogues are built the media tool lays the sheet out by the game's fixed counts.
        Main::setSheetStarts(131, 42, 31, 30, 99, 128, 227);
        Main::core_img.reset();
        Main::core.reset();
    }
    ui::Text::forgetFonts();
    hiRes ? ui::Text::setHiResFont() : ui::Text::setLoResFont();
    auto& stage = *shell.headless;

    std::string page;
    ui::DialogBox::breakLines(page, "Welcome, \x03traveller\x01! The temple waits beyond the \x04woods\x01. Speak "
                                    "to the elder before nightfall.", 30);
    auto box = std::make_shared<ui::DialogBox>(page, nullptr);
    Main::openMenuLater(box);
    stage.step(5);
    stage.click(320, 60);
    stage.step(9);
    const auto& fb = stage.render();
    stage.savePng((test_shots::shotFolder("ui") / ("dialog" + suffix + ".png")).string());
    EXPECT_GT(test_shots::brightPixels(fb, 10, 8, 300, 40), 200) << "the typed text shows in the box";
    box->beginClose();
    stage.step(6);

    auto choice = std::make_shared<ui::ChoiceDialog>(
        std::vector<std::string>{"New Game", "Load Game", "Options", "Credits", "Quit"},
        std::vector<int>{Main::getMisc(0), Main::getMisc(1), -1, Main::getAttr(3), -2}, [](int) {},
        ui::ChoiceOptions{.selectable = {true, true, true, false, true}});
    Main::openMenuLater(choice);
    stage.step(6);
    stage.savePng((test_shots::shotFolder("ui") / ("choice" + suffix + ".png")).string());
    EXPECT_GT(test_shots::brightPixels(stage.render(), int(choice->x) + 32, int(choice->y), 90, 160), 150);
    choice->beginClose();
    stage.step(6);

    auto list = std::make_shared<ui::ScrollList>(280, 320, ui::ScrollOptions{.closeButton = true});
    for (int i = 0; i < 10; ++i) {
        auto row = std::make_shared<ui::Text>(0xFFFFFF, 10, 240, 0, "Row " + std::to_string(i + 1) + ": a follower");
        row->x = 36;
        row->y = 11 + 32 * i;
        list->content().addChild(row);
        auto icon = std::make_shared<kit::Sprite>();
        Main::drawCore(icon->graphics(), {0, 0, double(Main::getBaseFollowerImage(i))});
        icon->y = 32 * i;
        list->content().addChild(icon);
    }
    Main::openMenuLater(list);
    stage.step(6);
    stage.savePng((test_shots::shotFolder("ui") / ("list" + suffix + ".png")).string());
    EXPECT_GT(test_shots::brightPixels(stage.render(), 60, 20, 200, 180), 300);
    // The frame stands still around the band (its top edge on rows 16 to 19, its bottom one
    // on 205 to 208) while the rows scroll under its edges.
    auto edges = [&] {
        const auto& fb = stage.render();
        return std::pair{goldPixels(fb, 24, 16, 272, 3), goldPixels(fb, 24, 205, 272, 3)};
    };
    const auto still = edges();
    EXPECT_GT(still.first, 200) << "the top edge";
    EXPECT_GT(still.second, 200) << "the bottom edge, where the band ends";
    stage.mouseDown(320, 300);
    for (int k = 1; k <= 5; ++k) {
        stage.mouseMove(320, 300 - 12 * k);
        stage.step();
    }
    stage.mouseUp(320, 240);
    stage.step(20);
    stage.savePng((test_shots::shotFolder("ui") / ("list-dragged" + suffix + ".png")).string());
    ASSERT_LT(list->content().y, -40);
    EXPECT_EQ(edges(), still) << "both edges stay, and no row covers them";
    list->beginClose();
    stage.step(6);
}

INSTANTIATE_TEST_SUITE_P(BothFonts, Shots, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("HighRes") : std::string("LowRes"); });

