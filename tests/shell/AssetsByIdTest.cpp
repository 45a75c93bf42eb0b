/*
 * Checks what asset lookups give when there is nothing to give: an id unknown to the manifest
 * yields an empty result and a log line, and tiles cut from a null image draw nothing.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Files.h"
#include "kit/Graphics.h"
#include "kit/Tilesheet.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"

using shell_test::TempFolder;

// Only the manifest names assets: a file that merely lies in the run folder is not one.
TEST(AssetsById, AnIdTheManifestDoesNotNameIsLoggedAndGivesNothing) {
    TempFolder folder(true);
    std::vector<std::string> log;
    kit::Assets::setLogSink([&](const std::string& line) { log.push_back(line); });
    // Both files really exist under the ids asked for, so only the manifest can be the reason they
    // are not found.
    kit::BitmapData::create(4, 4, true, 0xFFFFFFFF)->savePng("stray.png");
    kit::Files::writeText("stray", "bytes");
    EXPECT_EQ(Main::getImage("stray.png"), nullptr);
    EXPECT_EQ(Main::getBytes("stray").length(), 0u);
    EXPECT_EQ(Main::getText("stray"), "");
    EXPECT_NE(Main::getImage("data/core.png"), nullptr) << "a named id still loads";
    EXPECT_GT(Main::getBytes("data/items").length(), 0u);
    // The sink refers to the local log, so it is removed before that goes out of scope.
    kit::Assets::setLogSink({});
    ASSERT_EQ(log.size(), 3u);
    for (const auto& line : log) EXPECT_NE(line.find("\"stray"), std::string::npos) << line;
}

TEST(AssetsById, AMissingSheetDrawsNothingInsteadOfFailing) {
    kit::Graphics g;
    g.drawTiles(*MainMenu::cutScreens(nullptr), {0, 0, 0});
    g.drawTiles(*Main::cutCore(nullptr), {0, 0, 40});
    EXPECT_TRUE(g.isEmpty());
}
