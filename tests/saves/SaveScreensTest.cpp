// The save and load screens driven as a player would: the pause menu and the title
// screen open them, clicks on their rows save, overwrite and load, and damaged or
// refused slots never lose or half-write a game.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "SavesFixture.h"
#include "fixtures/ChildProcess.h"
#include "fixtures/ClosedToPlayer.h"
#include "kit/Files.h"
#include "kit/SyncLog.h"
#include "map/LocationInfo.h"
#include "map/MapRenderer.h"
#include "map/PointRenderer.h"
#include "model/FollowerType.h"
#include "shell/KeptAutosaves.h"
#include "shell/MainMenu.h"
#include "shell/SaveSlots.h"
#include "tessary/LoadGame.h"
#include "tessary/SaveGame.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"

using shell_test::ShellStage;

namespace saves_test {
namespace {

using ui::SaveSlot;

struct SaveScreensTest : SavesTest {
    static SaveSlot& row(ui::DragScrollWindow& list, int i) {
        return dynamic_cast<SaveSlot&>(*list.content().getChildAt(i));
    }
    void closeAll() {
        Main::closeAll();
        shell.headless->step(12);
    }
    static std::string noBlanks(std::string s) {
        std::erase(s, ' ');
        return s;
    }
    // What the pause menu's "End Game" asks on the map, blanks left out; answered "No".
    std::string endGameQuestion() {
        Main::instance->openMenu();
        shell.headless->step(6);
        auto* menu = top<ui::ChoiceDialog>();
        if (!menu) return "no pause menu";
        clickAt(menu->entryText(END_GAME), 5, 5);
        auto* ask = awaitWindow<ui::ConfirmWindow>();
        if (!ask) return "no question";
        std::string question;
        for (const auto& line : linesOf(*ask))
            if (line != "Yes" && line != "No") question += line;
        clickButton(*ask, false);
        shell.headless->step(12);
        return question;
    }
    static constexpr int END_GAME = 10;
    // Flings the list to its end, as a long drag of the pointer would, and lets it settle.
    void flingToEnd(ui::DragScrollWindow& list) {
        constexpr double FAR = 10000;
        constexpr int SETTLE_FRAMES = 72;
        auto from = list.localToGlobal({150, 60});
        shell.headless->mouseDown(from.x, from.y);
        shell.headless->mouseMove(from.x, from.y - FAR);
        shell.headless->mouseUp(from.x, from.y - FAR);
        shell.headless->step(SETTLE_FRAMES);
    }
};

TEST(SaveScreenNames, ANewSlotTakesTheFirstNumberNotListed) {
    ShellStage shell;
    std::vector<std::string> all;
    for (int k = 1; k <= 999; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "save%03d", k);
        all.push_back(name);
    }
    struct Case {
        std::vector<std::string> listed;
        const char* expected;
    };
    std::vector<std::string> hundredThousand = all;
    for (int k = 1000; k <= 100000; ++k) hundredThousand.push_back("save" + std::to_string(k));
    const Case cases[] = {
        {{}, "save001"},
        {{"save001", "save002", "save004"}, "save003"},
        {{"Save001", "save1", "autosave", "save0001", "save01", "save001 ", "save-01"}, "save001"},
        {all, "save1000"},
        {hundredThousand, "save100001"},
        {{"save18446744073709551616", "save99999999999999999999"}, "save001"},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::SaveGame(c.listed).newSlotName(), c.expected);
}

TEST_F(SaveScreensTest, SavingToANewSlotThenOverwritingItAfterTheQuestion) {
    size_t kinds = FollowerType::list.size();
    gameStream(111);
    auto* screen = openSaveScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->content().numChildren(), 2) << "New Save Slot and Upload Save";
    clickAt(row(*screen, 0), 150, 20);
    EXPECT_EQ(message(), "Game Successfully Saved!");
    shell.headless->step(12);
    EXPECT_EQ(top<ui::SaveGame>(), nullptr) << "the screen closed";
    ASSERT_FALSE(readSlot("save001").empty());
    closeAll();

    Main::gold = 222;
    screen = openSaveScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->content().numChildren(), 3);
    auto& slot = row(*screen, 2);
    ASSERT_TRUE(slot.data);
    clickAt(slot, 150, 40);
    shell.headless->step(SLIDE_FRAMES);
    auto* ask = top<ui::ConfirmWindow>();
    ASSERT_NE(ask, nullptr) << "an existing slot asks first";
    std::string before = readSlot("save001");
    clickButton(*ask, false);
    shell.headless->step(12);
    EXPECT_EQ(readSlot("save001"), before) << "No writes nothing";
    ASSERT_EQ(top<ui::SaveGame>(), screen);
    clickAt(slot, 150, 40);
    shell.headless->step(SLIDE_FRAMES);
    ask = top<ui::ConfirmWindow>();
    ASSERT_NE(ask, nullptr);
    clickButton(*ask, true);
    EXPECT_NE(readSlot("save001"), before) << "Yes rewrites the slot";
    EXPECT_EQ(message(), "Game Successfully Saved!");
    EXPECT_EQ(FollowerType::list.size(), kinds) << "previews leave the running game's kinds";
}

// A save the player made survives a power cut: the game is on the disk whole before it
// takes the slot's name, and the name once the saves folder is flushed.
TEST_F(SaveScreensTest, ASaveIsOnTheDiskWholeBeforeItTakesItsSlot) {
    gameStream(111);
    auto* screen = openSaveScreen();
    ASSERT_NE(screen, nullptr);
    kit_test::SyncLog log("saves/save001");
    clickAt(row(*screen, 0), 150, 20);
    EXPECT_EQ(message(), "Game Successfully Saved!");
    EXPECT_TRUE(log.wroteWhole());
}

TEST_F(SaveScreensTest, ASlotNameTheGameRefusesIsReportedAndNeverWritten) {
    // A file a player dropped in the folder, whose name is no slot name the game writes.
    writeSlot("old..save", "not a game");
    auto* screen = openSaveScreen();
    ASSERT_NE(screen, nullptr);
    auto& slot = row(*screen, 2);
    EXPECT_FALSE(slot.data);
    clickAt(slot, 150, 40);
    shell.headless->step(SLIDE_FRAMES);
    auto* ask = top<ui::ConfirmWindow>();
    ASSERT_NE(ask, nullptr);
    clickButton(*ask, true);
    EXPECT_EQ(message(), "The game could not be saved!");
    EXPECT_EQ(readSlot("old..save"), "not a game");
    shell.headless->step(SLIDE_FRAMES);
    EXPECT_TRUE(std::any_of(Main::menus.begin(), Main::menus.end(), [&](const auto& w) { return w.get() == screen; }))
        << "the save screen stays open beneath the message";
}

// Right after a save the map takes the player's next click (the saved message asks for
// none), and quitting does not warn of a loss that is not there; once the game has changed,
// it does. A game just loaded is as saved too.
TEST_F(SaveScreensTest, RightAfterASaveTheMapTakesTheFirstClickAndQuittingLosesNothing) {
    auto* screen = openSaveScreen();
    ASSERT_NE(screen, nullptr);
    clickAt(row(*screen, 0), 150, 20);
    shell.headless->step(SLIDE_FRAMES);
    ASSERT_TRUE(Main::menus.empty()) << "nothing waits for a click";
    map::PointRenderer* point = nullptr;
    auto& map = Main::getMap();
    for (int i = 0; i < map.numChildren() && !point; ++i) point = dynamic_cast<map::PointRenderer*>(map.getChildAt(i));
    ASSERT_NE(point, nullptr);
    clickAt(*point, 0, 0);
    auto* place = top<ui::LocationInfo>();
    ASSERT_NE(place, nullptr) << "the first click on the map after the save was lost";
    closeAll();

    const std::string saved = noBlanks(Main::SAVED_QUIT_QUESTION), unsaved = noBlanks(Main::UNSAVED_QUIT_QUESTION);
    EXPECT_EQ(endGameQuestion(), saved);
    Main::gold += 1;
    EXPECT_EQ(endGameQuestion(), unsaved);

    auto* load = openLoadScreenFromTitle();
    ASSERT_NE(load, nullptr);
    SaveSlot* slot = rowOf(*load, "save001");
    ASSERT_NE(slot, nullptr);
    clickAt(*slot, 150, 40);
    shell.pastMosaic();
    ASSERT_TRUE(Main::isMap());
    EXPECT_EQ(endGameQuestion(), saved) << "a game just loaded";
}

TEST_F(SaveScreensTest, LoadingPlaysAReadableSlotAndIgnoresADamagedOne) {
    writeSlot("damaged", std::string("\x78\x9c", 2) + "garbage");
    writeSlot("good", compressed(gameStream(4321)));
    Main::gold = 0;
    auto* screen = openLoadScreenFromTitle();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->content().numChildren(), 3) << "Download Save and the two slots";
    SaveSlot* damaged = nullptr;
    SaveSlot* good = nullptr;
    for (int i = 1; i < 3; ++i) (row(*screen, i).data ? good : damaged) = &row(*screen, i);
    ASSERT_TRUE(good && damaged);
    clickAt(*damaged, 150, 40);
    shell.headless->step(4);
    EXPECT_EQ(top<ui::LoadGame>(), screen) << "a damaged slot does nothing";
    EXPECT_EQ(Main::gold, 0);
    clickAt(*good, 150, 40);
    shell.pastMosaic();
    EXPECT_EQ(Main::gold, 4321) << "the slot's game is playing";
    EXPECT_TRUE(Main::menus.empty()) << "the load screen went with the view change";
    EXPECT_EQ(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr);
}

// The autosaves kept from earlier games show by their age, newest first as the screens list
// them, not by their file names, whichever version kept them; a folder or a FIFO of such a
// name takes no label. The running game's autosave and the player's slots keep their
// names. Both screens show them so.
TEST_F(SaveScreensTest, KeptAutosavesShowByTheirAge) {
    namespace fs = std::filesystem;
    const auto now = fs::file_time_type::clock::now();
    enum class Kind { File, Folder, Fifo };
    const struct {
        const char* slot;
        int hoursAgo;
        Kind kind;
        const char* shown;  // none for what shows no name
    } slots[] = {
        {"autosave.previous-7", 1, Kind::Folder, nullptr},
        {"autosave.kept-2", 1, Kind::Fifo, nullptr},
        {"autosave.kept", 2, Kind::File, "Priorautosave:"},
        {"autosave.previous-3", 3, Kind::File, "Olderautosave:"},
        {"autosave.previous", 4, Kind::File, "Olderautosave:"},
        {"autosave.previous-2", 6, Kind::File, "Oldestautosave:"},
        {"autosave", 0, Kind::File, "autosave:"},
        {"save001", 5, Kind::File, "save001:"},
    };
    for (const auto& s : slots) {
        const fs::path path = fs::path(Main::SAVES_DIR) / s.slot;
        if (s.kind == Kind::File) writeSlot(s.slot, compressed(gameStream(100)));
        if (s.kind == Kind::Folder) fs::create_directories(path);
        if (s.kind == Kind::Fifo) ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        fs::last_write_time(path, now - std::chrono::hours(s.hoursAgo));
    }
    auto check = [&](ui::SlotFolderList& list, const char* screen) {
        for (const auto& s : slots) {
            if (!s.shown) continue;
            auto* r = rowOf(list, s.slot);
            ASSERT_NE(r, nullptr) << screen << ": " << s.slot;
            auto lines = linesOf(*r);
            ASSERT_FALSE(lines.empty()) << screen << ": " << s.slot;
            EXPECT_EQ(lines.front().rfind(s.shown, 0), 0u) << screen << ": " << s.slot << " shows " << lines.front();
        }
    };
    auto* save = openSaveScreen();
    ASSERT_NE(save, nullptr);
    check(*save, "the save screen");
    closeAll();
    auto* load = openLoadScreenFromTitle();
    ASSERT_NE(load, nullptr);
    check(*load, "the load screen");
}

// A game saved over a kept autosave's row is the player's: it goes to a slot of their own,
// listed by its name and never as an autosave, and takes that autosave's place; the new
// games after it, each keeping its autosave aside and letting the oldest go, never remove
// it. Over a link of a kept autosave's name (no autosave) the same, the link left as it is.
TEST_F(SaveScreensTest, AGameSavedOverAKeptAutosaveIsThePlayersAndOutlivesNewGames) {
    namespace fs = std::filesystem;
    const fs::path saves = SAVES;
    const struct {
        const char* row;
        bool link;  // to a save outside the saves folder
    } cases[] = {{"autosave.kept", false}, {"autosave.kept-2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        fs::remove_all(saves);
        if (c.link) {
            std::ofstream("elsewhere", std::ios::binary) << compressed(gameStream(100));
            fs::create_directories(saves);
            fs::create_symlink(fs::absolute("elsewhere"), saves / c.row);
        } else {
            writeSlot(c.row, compressed(gameStream(100)));
        }
        Main::gold = 777;
        auto* screen = openSaveScreen();
        ASSERT_NE(screen, nullptr);
        auto* over = rowOf(*screen, c.row);
        ASSERT_NE(over, nullptr);
        clickAt(*over, 150, 40);
        auto* ask = awaitWindow<ui::ConfirmWindow>();
        ASSERT_NE(ask, nullptr);
        clickButton(*ask, true);
        EXPECT_EQ(message(), "Game Successfully Saved!");
        EXPECT_EQ(fs::exists(fs::symlink_status(saves / c.row)), c.link) << "the autosave saved over went; a link stays";
        closeAll();

        auto* again = openSaveScreen();
        ASSERT_NE(again, nullptr);
        auto* mine = rowOf(*again, "save001");
        ASSERT_NE(mine, nullptr) << "a slot of the player's own";
        ASSERT_FALSE(linesOf(*mine).empty());
        EXPECT_EQ(linesOf(*mine).front().rfind("save001:", 0), 0u) << "shown by its name: " << linesOf(*mine).front();
        closeAll();

        for (int game = 1; game <= KeptAutosaves::MOST_KEPT + 1; ++game) {  // enough that the oldest go
            MainMenu::selectFollower({});
            MainMenu::startGame(12);
            ASSERT_TRUE(Main::autosave());
        }
        Main::gold = 0;
        auto* load = openLoadScreenFromTitle();
        ASSERT_NE(load, nullptr);
        ASSERT_NE(rowOf(*load, "save001"), nullptr) << "still there after the new games";
        flingToEnd(*load);  // the oldest slot, listed last
        mine = rowOf(*load, "save001");
        ASSERT_NE(mine, nullptr);
        clickAt(*mine, 150, 40);
        shell.pastMosaic();
        EXPECT_EQ(Main::gold, 777) << "the player's game loads";
        closeAll();
    }
}

// A link of a kept autosave's name is no kept autosave, as the new games that keep them
// see it: the real newest stays "Prior autosave", and the save the link leads to, outside
// the saves folder, is neither previewed nor loaded through it. Its row says it is a link,
// with its name, not that a save is damaged.
TEST_F(SaveScreensTest, ALinkNamedAsAKeptAutosaveIsNoneAndNothingIsLoadedThroughIt) {
    namespace fs = std::filesystem;
    const auto now = fs::file_time_type::clock::now();
    writeSlot("autosave.kept", compressed(gameStream(100)));
    fs::last_write_time(fs::path(SAVES) / "autosave.kept", now - std::chrono::hours(2));
    std::ofstream("elsewhere", std::ios::binary) << compressed(gameStream(999));
    fs::last_write_time("elsewhere", now - std::chrono::hours(1));  // newer than the real one
    fs::create_symlink(fs::absolute("elsewhere"), fs::path(SAVES) / "autosave.kept-2");
    Main::gold = 0;
    auto* load = openLoadScreenFromTitle();
    ASSERT_NE(load, nullptr);
    auto* link = rowOf(*load, "autosave.kept-2");
    ASSERT_NE(link, nullptr) << "listed by its name";
    EXPECT_FALSE(link->data) << "nothing read through the link";
    for (const auto& line : linesOf(*link)) EXPECT_EQ(line.find("autosave:"), std::string::npos) << line;
    const auto lines = linesOf(*link);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "autosave.kept-2isalink");
    auto* real = rowOf(*load, "autosave.kept");
    ASSERT_NE(real, nullptr);
    ASSERT_FALSE(linesOf(*real).empty());
    EXPECT_EQ(linesOf(*real).front().rfind("Priorautosave:", 0), 0u) << linesOf(*real).front();

    clickAt(*link, 150, 40);
    shell.headless->step(4);
    EXPECT_EQ(top<ui::LoadGame>(), load) << "nothing loaded";
    EXPECT_EQ(Main::gold, 0);
    clickAt(*real, 150, 40);
    shell.pastMosaic();
    EXPECT_EQ(Main::gold, 100);
}

// Two copies of the game on one saves folder: a save the other copy makes after this copy's
// save screen listed the folder is never written over unasked. A new slot, chosen as "New
// Save Slot" or by saving over a kept autosave's row, takes a name free as it is written.
TEST_F(SaveScreensTest, ANewSlotNeverReplacesASaveAnotherCopyMadeMeanwhile) {
    namespace fs = std::filesystem;
    for (const bool overKept : {false, true}) {
        SCOPED_TRACE(overKept ? "saved over a kept autosave's row" : "New Save Slot");
        fs::remove_all(SAVES);
        writeSlot("save001", compressed(gameStream(100)));
        writeSlot("autosave.kept", compressed(gameStream(200)));
        Main::gold = 777;
        auto* screen = openSaveScreen();
        ASSERT_NE(screen, nullptr);
        auto* kept = rowOf(*screen, "autosave.kept");
        ASSERT_NE(kept, nullptr);
        const auto other = fixtures::inChildProcess([] {  // another copy saves to a new slot of its own
            auto otherScreen = std::make_shared<ui::SaveGame>(SaveSlots::ofFolder());
            Main::gold = 555;
            otherScreen->doSave(otherScreen->newSlotName());
            return message();
        });
        ASSERT_EQ(other.told, "Game Successfully Saved!");
        const std::string othersSave = readSlot("save002");
        ASSERT_FALSE(othersSave.empty());

        if (overKept) {
            clickAt(*kept, 150, 40);
            auto* ask = awaitWindow<ui::ConfirmWindow>();
            ASSERT_NE(ask, nullptr);
            clickButton(*ask, true);
        } else {
            clickAt(row(*screen, 0), 150, 20);
        }
        EXPECT_EQ(message(), "Game Successfully Saved!");
        EXPECT_EQ(readSlot("save002"), othersSave) << "the other copy's save was written over";
        EXPECT_FALSE(readSlot("save003").empty()) << "this copy's game, in a slot of its own";
        EXPECT_EQ(fs::exists(fs::path(SAVES) / "autosave.kept"), !overKept);
        closeAll();
    }
}

// A save over a kept autosave's row that fails (a full disk, a saves folder the player may
// not write, a limit on a file's size) leaves the kept autosave as it was and nothing beside
// it, says so once, and never that the game was saved: the screen stays open.
TEST_F(SaveScreensTest, ASaveOverAKeptAutosavesRowThatFailsKeepsTheAutosave) {
    namespace fs = std::filesystem;
    enum class Failure { FullDisk, ClosedFolder, FileSizeLimit };
    const std::pair<const char*, Failure> cases[] = {{"a full disk", Failure::FullDisk},
                                                     {"a limit on a file's size", Failure::FileSizeLimit},
                                                     {"a saves folder closed to the player", Failure::ClosedFolder}};
    // Saves over the row, Yes given; what the player is told then.
    auto saveOver = [this](ui::SaveSlot& row) {
        clickAt(row, 150, 40);
        auto* ask = awaitWindow<ui::ConfirmWindow>();
        if (!ask) return std::string("not asked");
        clickButton(*ask, true);
        shell.headless->step(SLIDE_FRAMES);
        int notSaved = 0, saved = 0;
        bool screenOpen = false;
        auto look = [&](kit::DisplayObject* w) {
            screenOpen = screenOpen || dynamic_cast<ui::SaveGame*>(w);
            auto* box = dynamic_cast<ui::DialogBox*>(w);
            std::string text = box ? box->getText() : "";
            std::replace(text.begin(), text.end(), '\n', ' ');
            notSaved += text == "The game could not be saved!";
            saved += text == "Game Successfully Saved!";
        };
        for (const auto& w : Main::menus) look(w.get());
        look(Main::open_menu.get());
        return "told " + std::to_string(notSaved) + ", saved " + std::to_string(saved) +
               (screenOpen ? ", the screen open" : ", the screen closed");
    };
    for (const auto& [what, failure] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(SAVES);
        writeSlot("autosave.kept", compressed(gameStream(100)));
        const std::string keptBefore = readSlot("autosave.kept");
        auto* screen = openSaveScreen();
        ASSERT_NE(screen, nullptr);
        auto* kept = rowOf(*screen, "autosave.kept");
        ASSERT_NE(kept, nullptr);
        std::string told;
        if (failure == Failure::FileSizeLimit) {
            const auto ended = fixtures::underFileSizeLimit(0, [&] { return saveOver(*kept); });
            EXPECT_EQ(ended.status, 0) << "the game ended on the write";
            told = ended.told;
        } else {
            std::optional<fixtures::ClosedToPlayer> closed;
            if (failure == Failure::FullDisk) kit::Files::failNextWriteAfter(0);
            if (failure == Failure::ClosedFolder) closed.emplace(SAVES);
            if (closed && !closed->keepsOut()) GTEST_SKIP() << "this thread writes past a mode of 000";
            told = saveOver(*kept);
        }
        EXPECT_EQ(told, "told 1, saved 0, the screen open");
        EXPECT_EQ(readSlot("autosave.kept"), keptBefore);
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(SAVES)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"autosave.kept"});
        closeAll();
    }
}

TEST_F(SaveScreensTest, ASlotThatPreviewsButCannotBeLoadedIsRefusedWithAMessage) {
    // The head is sound, the rest of the stream is cut: the preview reads, the load refuses.
    kit::ByteArray stream = gameStream(99);
    writeSlot("cut", compressed(kit::ByteArray::fromString(stream.toString().substr(0, size_t(Main::header_pos) + 2))));
    auto* screen = openLoadScreenFromTitle();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(row(*screen, 1).data);
    clickAt(row(*screen, 1), 150, 40);
    EXPECT_EQ(message(), "Corrupted Save File");
    EXPECT_NE(dynamic_cast<MainMenu*>(Main::instance->getView()), nullptr) << "the title screen stays";
}

} // namespace
} // namespace saves_test
