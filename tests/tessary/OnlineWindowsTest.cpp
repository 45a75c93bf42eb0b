// The online windows and the flows that open them, played through the stage's mouse
// and keys against the loopback server: login, the online menu, the upload and
// download lists.
#include "TessaryFixture.h"
#include "controller/SavedGame.h"
#include "kit/Keyboard.h"
#include "kit/Md5.h"
#include "kit/SettingsStore.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Deity.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "tessary/DownloadGame.h"
#include "tessary/Endpoint.h"
#include "tessary/LoginWindow.h"
#include "tessary/SavePacket.h"
#include "tessary/TessaryMenu.h"
#include "tessary/UploadGame.h"
#include "ui/Button.h"
#include "ui/ChoiceDialog.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "ui/TextField.h"

using kit_test::HttpRequestSeen;

namespace tessary_test {
namespace {

using tessary::LoginWindow;
using tessary::SavePacket;
using tessary::SlotList;
using tessary::UploadGame;

// A running game and a server holding an account "Ann" (password "pw") with a listing
// and a stored packet the test sets.
struct OnlineWindowsTest : TessaryTest {
    // The server's handler reads these when a request arrives, so a test may change them between
    // two requests. An empty listing stands for an account without saves.
    std::string listing, packet, uploadReply = "1";
    void SetUp() override {
        shell.toTitle();
        Main::newGame("Orla", 1, 1, 12);
        Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
        // Answers are chosen by a piece of the path, the first match winning. Uploads have no
        // branch of their own: a path that matches none of the three gets uploadReply.
        serve([this](const HttpRequestSeen& r) {
            if (r.path.find("login.php") != std::string::npos)
                return ok(r.path.find("user=Ann&pass=" + kit::Md5::hex("pw")) != std::string::npos ? "1" : "0");
            if (r.path.find("list_saves.php") != std::string::npos) return ok(listing);
            if (r.path.find("download_save.php") != std::string::npos) return ok(packet);
            return ok(uploadReply);
        });
    }
    // Sets the state directly and skips login.php, so in tests that use it the recorded requests
    // begin with list_saves.php.
    static void logIn() {
        Tessary::logged_in = true;
        Tessary::username = "Ann";
    }
    // The running game's head, compressed, as the listing carries it; gold marks the game.
    static std::string listedHead(int gold) {
        // This stays changed after the call. A test that needs a certain amount for the running
        // game has to set Main::gold after it has built its listing.
        Main::gold = gold;
        kit::ByteArray save;
        Main::save(save);
        // The first header_pos bytes of the save are the head, compressed on their own here,
        // without the rest of the save.
        return zlib(save.toString().substr(0, size_t(Main::header_pos)));
    }
    static std::string listingOf(const std::vector<std::string>& heads) {
        std::string body;
        // Each head follows the len16 of its compressed size, and no count comes first, so an
        // empty vector gives an empty body.
        for (const auto& h : heads) body += len16(int(h.size())) + h;
        return body;
    }
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        // Keeps what follows the last slash, query included:
        // "/Quorveld/tessary/upload_save.php?id=2" becomes "upload_save.php?id=2". A path without
        // a slash stays whole, because npos + 1 wraps to 0.
        for (const auto& r : requests()) out.push_back(r.path.substr(r.path.rfind('/') + 1));
        return out;
    }
    void typeText(const std::string& s) {
        // The key code is the upper-case letter while the character keeps its case. The cast to
        // uint8_t matters because toupper is undefined for negative values.
        for (char c : s) shell.headless->typeKey(std::toupper(uint8_t(c)), c);
    }
    // Slot row k of a list's content.
    static SlotList::Row& row(SlotList& list, int k) {
        // The cast is to a reference, so a child that is not a Row throws std::bad_cast instead of
        // giving a null. In the upload list row 0 is the new slot and saves start at 1; in the
        // download list they start at 0.
        return dynamic_cast<SlotList::Row&>(*list.content().getChildAt(k));
    }
    // Picks a button by its place among the window's buttons, not by its label: "Yes" takes the
    // second and other names the first. Children that are not buttons are passed over without
    // being counted.
    void clickButton(ui::Window& w, const std::string& which) {
        int seen = 0;
        for (int i = 0; i < w.numChildren(); ++i)
            if (auto* b = dynamic_cast<ui::Button*>(w.getChildAt(i))) {
                // The confirm window adds "No" before "Yes".
                if ((which == "Yes" && seen == 1) || (which != "Yes" && seen == 0) || which == "Login") {
                    clickAt(*b, 10, 8);
                    return;
                }
                ++seen;
            }
        // FAIL returns from this helper only; the calling test is marked as failed but runs on.
        FAIL() << "no button " << which;
    }
};

TEST_F(OnlineWindowsTest, ThePauseMenuLeadsToTheLoginAndOnlyThenToTheServer) {
    // SetUp has already started the server, so the empty request list at the end shows that
    // nothing was sent, not that nobody was listening.
    std::filesystem::remove(tessary::Endpoint::hostFile());
    Main::instance->openMenu();
    shell.headless->step(6);
    auto* menu = top<ui::ChoiceDialog>();
    ASSERT_NE(menu, nullptr);
    clickAt(menu->entryText(8), 5, 5);  // "Tessary/Net"
    auto* login = awaitWindow<LoginWindow>();
    ASSERT_NE(login, nullptr) << "nobody logged in and nothing remembered";
    clickAt(login->nameField(), 4, 4);
    typeText("Ann");
    clickAt(login->passwordField(), 4, 4);
    typeText("pw");
    // Enter in the password field submits the window, as the Login button does.
    shell.headless->typeKey(kit::Keyboard::ENTER);
    stepUntil([] { return !message().empty(); });
    EXPECT_EQ(message(), Tessary::CONNECT_FAILED) << "no address configured";
    EXPECT_EQ(Main::peekSecond(), login) << "the login window stays open, under the message";
    EXPECT_TRUE(requests().empty());
}

TEST_F(OnlineWindowsTest, TheLoginWindowChecksItsFieldsBeforeAsking) {
    Tessary::downloadSave();
    awaitWindow<LoginWindow>();
    auto* login = top<LoginWindow>();
    ASSERT_NE(login, nullptr) << "nothing remembered: the login window, without a request";
    EXPECT_TRUE(requests().empty());

    clickButton(*login, "Login");
    shell.headless->step(2);
    EXPECT_NE(message().find(LoginWindow::NO_NAME), std::string::npos);
    // With the message on top the window's links do nothing.
    clickAt(login->rememberSwitch(), 4, 4);
    // One click would have turned the switch on, since it starts off, so a false here shows that
    // the click was ignored.
    EXPECT_FALSE(login->remembers());
    while (top<ui::DialogBox>()) Main::closeLast();
    shell.headless->step(8);
    ASSERT_EQ(top<LoginWindow>(), login);

    clickAt(login->nameField(), 4, 4);
    typeText("Ann");
    clickButton(*login, "Login");
    shell.headless->step(2);
    EXPECT_NE(message().find(LoginWindow::NO_PASSWORD), std::string::npos);
    EXPECT_TRUE(requests().empty());
}

TEST_F(OnlineWindowsTest, ALoginResumesItsActionOnceAndRemembersOnlyTheDigest) {
    // The listing needs at least one save: with an empty one the resumed action would end in the
    // NO_SAVES message and no list would open.
    listing = listingOf({listedHead(10)});
    Tessary::downloadSave();
    awaitWindow<LoginWindow>();
    auto* login = top<LoginWindow>();
    ASSERT_NE(login, nullptr);
    clickAt(login->nameField(), 4, 4);
    typeText("Ann");
    shell.headless->typeKey(kit::Keyboard::ENTER);
    EXPECT_NE(ui::TextField::focus, &login->passwordField()) << "the focus moves a frame later";
    shell.headless->step();
    EXPECT_EQ(ui::TextField::focus, &login->passwordField());
    typeText("pw");
    clickAt(login->rememberSwitch(), 4, 4);
    clickAt(login->rememberSwitch(), 4, 4);
    // Starting from off, three clicks give on, off, on. An even number would end at off and prove
    // nothing about flipping.
    clickAt(login->rememberSwitch(), 4, 4);
    EXPECT_TRUE(login->remembers()) << "each click flips the switch";
    shell.headless->typeKey(kit::Keyboard::ENTER);
    awaitWindow<tessary::DownloadGame>();

    // Comparing the whole list checks the order and also that neither request was made twice.
    EXPECT_EQ(paths(), (std::vector<std::string>{"login.php?user=Ann&pass=" + kit::Md5::hex("pw"), "list_saves.php"}));
    EXPECT_NE(top<tessary::DownloadGame>(), nullptr) << "the pending download list opens";
    EXPECT_EQ(store().get(Tessary::PASS_KEY).text(), kit::Md5::hex("pw"));
}

TEST_F(OnlineWindowsTest, ARememberedLoginThatFailsIsDroppedSilently) {
    store().set(Tessary::USER_KEY, "Ann");
    // The server accepts only the digest of "pw", so this one is answered with "0".
    store().set(Tessary::PASS_KEY, kit::Md5::hex("old"));
    Tessary::uploadSave();
    awaitWindow<LoginWindow>();
    EXPECT_NE(top<LoginWindow>(), nullptr);
    EXPECT_FALSE(store().has(Tessary::USER_KEY));
    EXPECT_FALSE(store().has(Tessary::PASS_KEY));
    // The single request is the failed login; the upload list was not asked for.
    EXPECT_EQ(paths().size(), 1u);
}

TEST_F(OnlineWindowsTest, FlowsNeedAnAccountAndDownloadsNeedASave) {
    // The refusal is expected at once, with no frame stepped in between.
    Tessary::doUploadSave();
    EXPECT_EQ(message(), Tessary::NOT_LOGGED_IN);
    logIn();
    Tessary::doDownloadSave();
    stepUntil([] { return !message().empty(); });
    EXPECT_EQ(message(), Tessary::NO_SAVES);
}

TEST_F(OnlineWindowsTest, ANewSlotUploadsAtOnceAndAListedSlotAsksFirst) {
    logIn();
    listing = listingOf({listedHead(10), listedHead(20)});
    // Counted before the list opens, so that reading the listed heads for their previews can be
    // shown to leave this list at its old size.
    size_t kinds = FollowerType::list.size();
    Tessary::uploadSave();
    awaitWindow<UploadGame>();
    auto* list = top<UploadGame>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(paths(), std::vector<std::string>{"list_saves.php"}) << "logged in: no login request";
    EXPECT_EQ(FollowerType::list.size(), kinds) << "previews leave the running game's kinds in place";

    clickAt(row(*list, 2), 150, 30);  // save002
    awaitWindow<ui::ConfirmWindow>();
    auto* ask = top<ui::ConfirmWindow>();
    ASSERT_NE(ask, nullptr) << "overwriting is asked first";
    clickButton(*ask, "Yes");
    stepUntil([] { return !message().empty(); }, 2);
    EXPECT_EQ(message(), Tessary::UPLOADED);
    auto seen = requests();
    ASSERT_EQ(seen.size(), 2u);
    // The id matches the row clicked: row 2 is the second listed save, after the new slot at row
    // 0.
    EXPECT_EQ(seen[1].path, "/Quorveld/tessary/upload_save.php?id=2");
    auto uploaded = SavePacket::unpack(kit::ByteArray::fromString(seen[1].body));
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(SavedGame::read(*uploaded).gold, Main::gold) << "the running game, whole and readable";

    // The first upload's message has to be gone before the second round, because the wait below
    // accepts any message and a leftover would satisfy it.
    Main::open_menu.reset();
    shell.headless->step(8);
    Tessary::uploadSave();
    awaitWindow<UploadGame>();
    clickAt(row(*top<UploadGame>(), 0), 150, 15);  // "New Save Slot"
    stepUntil([] { return !message().empty(); }, 2);
    EXPECT_EQ(requests().back().path, "/Quorveld/tessary/upload_save.php?id=0");
}

TEST_F(OnlineWindowsTest, ADownloadedGameIsPlayedOnlyWhenItLoadsSoundly) {
    logIn();
    listing = listingOf({listedHead(10), "not a head"});
    // Set after listedHead, which left 10 here. The packed save carries 4321 and the running game
    // then gets 5, so 4321 can come back only through the download.
    Main::gold = 4321;
    kit::ByteArray good;
    Main::save(good);
    packet = SavePacket::pack(good, size_t(Main::header_pos))->toString();
    Main::gold = 5;
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end. It counts two bytes, a space and four letters.
    const std::string junkHead("\x00\x0f junk", 7);  // a version the game reads, then nonsense

    struct Case {
        const char* name;
        // A copy, so the sound packet survives the first round, which overwrites the member
        // packet.
        std::string stored;
        int goldAfter;
        const char* shown;
    } cases[] = {
        {"damaged save", len16(int(zlib(junkHead).size())) + zlib(junkHead) + zlib("rest"), 5, "Corrupted Save File"},
        {"sound save", packet, 4321, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        packet = c.stored;
        Main::open_menu.reset();
        Tessary::downloadSave();
        awaitWindow<tessary::DownloadGame>();
        auto* list = top<tessary::DownloadGame>();
        ASSERT_NE(list, nullptr);
        clickAt(row(*list, 1), 150, 30);  // a head that cannot be read: nothing happens
        shell.headless->step();
        EXPECT_EQ(top<tessary::DownloadGame>(), list);
        clickAt(row(*list, 0), 150, 30);
        // Both conditions are needed: in the damaged case the gold is 5 from the start, so only
        // the message shows that the download has ended.
        stepUntil([&] { return Main::gold == c.goldAfter && message() == c.shown; }, 2);
        // Row 0 asks for id 1. An id of 2 would mean that the unreadable row had started a
        // download.
        EXPECT_EQ(requests().back().path, "/Quorveld/tessary/download_save.php?id=1");
        EXPECT_EQ(Main::gold, c.goldAfter);
        EXPECT_EQ(message(), c.shown);
        shell.pastMosaic();
    }
    EXPECT_FALSE(std::filesystem::exists("saves")) << "a download is never written to a slot";
}

// A save followed by zeros up to just under the largest a download may be is taken
// apart and inflated off the frame's thread, then played.
TEST_F(OnlineWindowsTest, ASaveInflatingToItsBoundIsUnpackedOffTheFramesThread) {
    logIn();
    listing = listingOf({listedHead(10)});
    Main::gold = 4321;
    kit::ByteArray save;
    Main::save(save);
    const std::string head = save.toString().substr(0, size_t(Main::header_pos));
    std::string rest = save.toString().substr(head.size());
    // Head and rest together come to MAX_SAVE_BYTES - 1. With a head of 100 bytes, the rest is
    // padded to MAX_SAVE_BYTES - 101.
    rest.resize(SavePacket::MAX_SAVE_BYTES - 1 - head.size(), '\0');
    packet = len16(int(zlib(head).size())) + zlib(head) + zlib(rest);
    Main::gold = 5;
    Tessary::downloadSave();
    awaitWindow<tessary::DownloadGame>();
    auto* list = top<tessary::DownloadGame>();
    ASSERT_NE(list, nullptr);
    // Read once the list is open, so inflating done for the listing does not count towards the
    // difference.
    const uint64_t inflatedBefore = kit::ByteArray::inflatedOnThisThread();
    clickAt(row(*list, 0), 150, 30);
    stepUntil([] { return Main::gold == 4321; }, 2);
    EXPECT_EQ(Main::gold, 4321);
    EXPECT_EQ(message(), "");
    EXPECT_EQ(kit::ByteArray::inflatedOnThisThread() - inflatedBefore, 0u) << "no frame inflated the download";
    shell.pastMosaic();
}

TEST_F(OnlineWindowsTest, ADragThatEndsOnARowChoosesNothing) {
    logIn();
    listing = listingOf({listedHead(10), listedHead(20), listedHead(30)});
    Tessary::downloadSave();
    auto* list = awaitWindow<tessary::DownloadGame>();
    ASSERT_NE(list, nullptr);
    // Worked out once, before the press, so the drag keeps to fixed stage positions even if the
    // content moves under it.
    auto from = row(*list, 1).localToGlobal({150, 60});
    shell.headless->mouseDown(from.x, from.y);
    // Eight moves of 8 pixels upwards, one per frame, ending at 64, where the button is released.
    for (int dy = 8; dy <= 64; dy += 8) {
        shell.headless->mouseMove(from.x, from.y - dy);
        shell.headless->step();
    }
    shell.headless->mouseUp(from.x, from.y - 64);
    shell.headless->step(4);
    EXPECT_EQ(top<tessary::DownloadGame>(), list);
    EXPECT_EQ(paths(), std::vector<std::string>{"list_saves.php"}) << "no download";
}

TEST_F(OnlineWindowsTest, TheOnlineMenuGreetsUploadsAndLogsOut) {
    logIn();
    Tessary::openMenu();
    EXPECT_TRUE(requests().empty()) << "logged in: no request";
    awaitWindow<tessary::TessaryMenu>();
    auto* menu = top<tessary::TessaryMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->footer().y, 15);

    clickAt(menu->row(0), 4, 4);  // "Upload Save"
    awaitWindow<UploadGame>();
    EXPECT_EQ(paths(), std::vector<std::string>{"list_saves.php"});
    Main::closeLast();  // back to the menu, which stayed open beneath
    shell.headless->step(8);
    ASSERT_EQ(top<tessary::TessaryMenu>(), menu);

    const kit::Sprite* line = Main::getMap().objective.get();
    clickAt(menu->footer(), 120, 10);
    shell.headless->step(8);
    EXPECT_FALSE(Tessary::logged_in);
    EXPECT_FALSE(Tessary::username);
    EXPECT_TRUE(Main::menus.empty()) << "the menu closed, and ran no row";
    EXPECT_EQ(paths().size(), 1u);
    // Compares two truths: the line must be a new object when getPart() is 0, and must be the same
    // one otherwise.
    EXPECT_EQ(Main::getMap().objective.get() != line, map::MapPoint::getPart() == 0) << "the objective line is redrawn";
}

} // namespace
} // namespace tessary_test
