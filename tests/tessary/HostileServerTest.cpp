// A server that means harm, met through the game's own paths: listings whose heads
// expand, names too long for any row, redirects to elsewhere, session cookies that would
// break the next request or come from a reply that is not the host's final one, and a
// plain http address. Whatever it sends, a frame builds a
// bounded number of rows, the rows keep bounded bytes, the player is told something
// plain, and the running game, its slots and its settings stay as they were.
#include <filesystem>
#include <fstream>
#include <map>

#include "TessaryFixture.h"
#include "kit/Md5.h"
#include "kit/ScopedEnv.h"
#include "kit/SettingsStore.h"
#include "kit/TlsTunnelProxy.h"
#include "map/MapRenderer.h"
#include "model/Deity.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "tessary/DownloadGame.h"
#include "tessary/Endpoint.h"
#include "tessary/SavePacket.h"
#include "tessary/UploadGame.h"
#include "ui/Text.h"

using kit_test::LoopbackServer;
using kit_test::HttpRequestSeen;
using kit_test::ScopedEnv;
using kit_test::TlsTunnelProxy;

namespace tessary_test {
namespace {

using tessary::SavePacket;
using tessary::SlotList;
using tessary::UploadGame;

constexpr size_t MANY = 999;
constexpr size_t LONGEST_NAME = 65535;
constexpr size_t LARGEST_PARTY = 127;  // its count is a signed byte
constexpr size_t MEMORY_LIMIT = 200u << 20;

// What the player's game is made of, compared before and after an exchange.
struct GameState {
    int32_t gold;
    std::string deity;
    size_t team;
    std::vector<FollowerType::Ptr> kinds;
    std::map<std::string, std::string> slots;  // the saves folder, name to bytes
    std::string settings;                      // the store as it would be written
    bool operator==(const GameState&) const = default;

    static GameState now() {
        GameState s{Main::gold, Main::player->name, Main::player_team.size(), FollowerType::list, {}, ""};
        for (const auto& file : std::filesystem::directory_iterator("saves")) {
            std::ifstream in(file.path(), std::ios::binary);
            s.slots[file.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        s.settings = kit::SettingsStore::encode(Main::getSettings()->data());
        return s;
    }
};

std::string entry(const std::string& head) { return len16(int(head.size())) + head; }
std::string repeated(const std::string& one, size_t count) {
    std::string body;
    for (size_t i = 0; i < count; ++i) body += one;
    return body;
}

// A running game with one local slot and a setting of its own, logged in to a server
// whose answers the test sets.
struct HostileServerTest : TessaryTest {
    std::string listing;
    LoopbackServer::Handler answer = [this](const HttpRequestSeen&) { return ok(listing); };
    GameState before;

    void SetUp() override {
        shell.toTitle();
        Main::newGame("Orla", 1, 1, 12);
        Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
        kit::ByteArray save;
        Main::save(save);
        Main::saveFile("save001", save);
        store().set("speed", 3);
        serve([this](const HttpRequestSeen& r) { return answer(r); });
        Tessary::logged_in = true;
        Tessary::username = "Orla";
        Tessary::cookies = "PHPSESSID=kept";
        before = GameState::now();
    }

    // The running game's head, uncompressed; with a deity name or a party of its own
    // when given.
    static std::string rawHead(const std::string& name = "", size_t party = 0) {
        std::string keptName = Main::player->name;
        auto keptTeam = Main::player_team;
        if (!name.empty()) Main::player->name = name;
        while (Main::player_team.size() < party) Main::player_team.push_back(Main::player_team.front());
        kit::ByteArray save;
        Main::save(save);
        Main::player->name = keptName;
        Main::player_team = keptTeam;
        return save.toString().substr(0, size_t(Main::header_pos));
    }
    static std::vector<SlotList::Row*> rows(SlotList& list) {
        std::vector<SlotList::Row*> out;
        for (int i = 0; i < list.content().numChildren(); ++i)
            if (auto* row = dynamic_cast<SlotList::Row*>(list.content().getChildAt(i)); row && row->_name)
                out.push_back(row);
        return out;
    }
    // The glyphs of a row's first line (its blanks are not glyphs) and their count.
    static std::pair<std::string, int> firstLine(const SlotList::Row& row) {
        for (int i = 0; i < row.numChildren(); ++i)
            if (auto* text = dynamic_cast<const ui::Text*>(row.getChildAt(i))) {
                std::string glyphs;
                for (size_t k = 0; k < text->glyphs().size() / 3; ++k) glyphs += char(text->charAt(int(k)));
                return {glyphs, text->length()};
            }
        return {};
    }
};

TEST_F(HostileServerTest, ListingsThatExpandAreBuiltAFewRowsAFrameWithinTheirBounds) {
    const std::string good = rawHead();
    // A good head padded to just within what a row inflates: each row keeps nearly
    // all of it, so the listing's own bound is what stops the rows.
    const std::string padded = good + std::string(SlotList::PREVIEW_HEAD_BYTES - good.size() - 1, 'p');
    const std::string named = rawHead(std::string(LONGEST_NAME, 'W'));
    // As many heads as a case needs to show its bound: rows a frame, whatever the count;
    // a row's bytes; the listing's bytes.
    const size_t few = 3 * SlotList::ROWS_PER_FRAME + 1;
    const size_t pastTheListing = SlotList::LISTING_HEAD_BYTES / padded.size() + 8;
    struct Case {
        const char* name;
        std::string entry;
        size_t count;
        size_t previewed;  // rows that show a saved game, from the top
        std::string line;  // the first line of the first row
    } cases[] = {
        // Inflated once, as every row is, a head compressed twice is no saved game.
        {"head compressed twice", entry(zlib(zlib(good))), MANY, 0, "Corrupted Save File"},
        {"good head inflating past a row's bound", entry(zlib(good + std::string(2u << 20, 'p'))), few, 0,
         "Corrupted Save File"},
        {"heads at a row's bound", entry(zlib(padded)), pastTheListing, SlotList::LISTING_HEAD_BYTES / padded.size(),
         "save001: Orla"},
        {"names of 64 KB", entry(zlib(named)), few, few, "save001: " + std::string(20, 'W')},
        {"a party past a team", entry(zlib(rawHead("", LARGEST_PARTY))), few, few, "save001: Orla"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listing = repeated(c.entry, c.count);
        Tessary::doUploadSave();
        stepUntil([] { return top<UploadGame>() != nullptr; });
        auto* list = top<UploadGame>();
        ASSERT_NE(list, nullptr);

        // Every frame builds a few rows, however large the listing.
        size_t built = rows(*list).size(), frames = 0;
        while (list->pendingRows() > 0 && frames <= c.count) {
            shell.headless->step();
            ++frames;
            size_t now = rows(*list).size();
            ASSERT_LE(now - built, SlotList::ROWS_PER_FRAME) << "frame " << frames;
            built = now;
        }
        auto all = rows(*list);
        ASSERT_EQ(all.size(), c.count);

        size_t heads = 0, names = 0, previewed = 0, largest = 0, pastTheRow = 0;
        for (auto* row : all) {
            if (row->data) {
                largest = std::max(largest, row->data->length());
                heads += row->data->length();
                names += row->player->name.size();
                ++previewed;
            }
            // The frame's outline reaches half a pixel past the row's width.
            bool past = row->graphics().bounds().right() > SlotList::Row::WIDTH + 1;
            for (int i = 0; i < row->numChildren(); ++i)
                if (auto* text = dynamic_cast<ui::Text*>(row->getChildAt(i)))
                    past = past || text->length() * ui::Text::FONT_SZ + text->x > SlotList::Row::WIDTH;
            pastTheRow += past;
        }
        EXPECT_EQ(pastTheRow, 0u) << "rows drawing or writing past their edge";
        EXPECT_LE(largest, SlotList::PREVIEW_HEAD_BYTES);
        EXPECT_EQ(previewed, c.previewed);
        std::string expected = c.line;
        std::erase(expected, ' ');
        auto [glyphs, cells] = firstLine(*all[0]);
        EXPECT_EQ(cells, int(c.line.size())) << "cells of the first line";
        EXPECT_EQ(glyphs.substr(0, expected.size() + 1), expected);
        EXPECT_EQ(list->keptHeadBytes(), heads);
        EXPECT_LE(heads, SlotList::LISTING_HEAD_BYTES);
        EXPECT_LT(heads + names + listing.size(), MEMORY_LIMIT) << "what the rows and the listing hold";

        Main::closeAll();
        shell.headless->step(SLIDE_FRAMES);
        EXPECT_EQ(pauseTokens(), 0);
        EXPECT_TRUE(GameState::now() == before) << "the running game, its slots and settings";
    }
}

TEST_F(HostileServerTest, OnlyTheRowsOnTheScreenAreDrawnHoweverTheListScrolls) {
    listing = repeated(entry(zlib("not a saved game")), MANY);
    Tessary::doDownloadSave();
    stepUntil([] { return top<tessary::DownloadGame>() != nullptr; });
    auto* list = top<tessary::DownloadGame>();
    ASSERT_NE(list, nullptr);
    stepUntil([&] { return list->pendingRows() == 0; });
    shell.headless->step(SLIDE_FRAMES);
    // Drawn: a row on the screen or within a row of it; in stage pixels.
    const double scale = shell.stage().stageHeight() / double(Main::HEIGHT), row = SlotList::Row::SLOT_HEIGHT * scale;
    auto check = [&](const char* when) {
        size_t drawn = 0, wrong = 0;
        for (auto* r : rows(*list)) {
            double at = r->localToGlobal({0, 0}).y;
            wrong += r->visible != (at < shell.stage().stageHeight() + row && at + row > -row);
            drawn += r->visible;
        }
        EXPECT_EQ(wrong, 0u) << when;
        EXPECT_LE(drawn, size_t(Main::HEIGHT / SlotList::Row::SLOT_HEIGHT + 4)) << when;
    };
    check("opened");
    EXPECT_TRUE(rows(*list)[0]->visible);
    auto from = rows(*list)[1]->localToGlobal({150, 60});
    shell.headless->mouseDown(from.x, from.y);
    for (int dy = 16; dy <= 320; dy += 16) {
        shell.headless->mouseMove(from.x, from.y - dy);
        shell.headless->step();
        check("dragged");
    }
    shell.headless->mouseUp(from.x, from.y - 320);
    shell.headless->step(SLIDE_FRAMES);
    check("glided");
    EXPECT_FALSE(rows(*list)[0]->visible) << "scrolled away";
}

TEST_F(HostileServerTest, RedirectsLeadNowhereAndCountForNothing) {
    LoopbackServer elsewhere([](const HttpRequestSeen&) {
        return ok("1", "Set-Cookie: PHPSESSID=stolen\r\n");
    });
    auto upload = [] {
        kit::ByteArray save;
        Main::save(save);
        Tessary::uploadGame(1, save);
    };
    struct Case {
        const char* name;
        const char* status;
        std::function<void()> request;
        bool loggedIn;  // afterwards
    } cases[] = {
        {"login", "302 Found", [] { Tessary::login("Orla", "pw", {.save = true}, [](bool) {}); }, false},
        {"upload turned into a GET", "302 Found", upload, true},
        {"upload sent on", "307 Temporary Redirect", upload, true},
        {"listing", "301 Moved Permanently", [] { Tessary::doDownloadSave(); }, true},
        {"download", "308 Permanent Redirect", [] { Tessary::downloadGame(1, [](kit::ByteArray&) { FAIL(); }); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer = [&](const HttpRequestSeen& r) {
            return reply(c.status, "1", "Location: " + elsewhere.url(r.path) + "\r\nSet-Cookie: PHPSESSID=moved\r\n");
        };
        Main::open_menu.reset();
        Tessary::logged_in = true;
        c.request();
        pumpAll();
        EXPECT_EQ(message(), Tessary::CONNECT_FAILED) << "never \"" << Tessary::UPLOADED << "\"";
        EXPECT_EQ(Tessary::logged_in, c.loggedIn);
        EXPECT_EQ(Tessary::cookies, "PHPSESSID=kept");
        EXPECT_EQ(pauseTokens(), 0);
        EXPECT_TRUE(GameState::now() == before);
    }
    EXPECT_TRUE(elsewhere.requests().empty()) << "nothing ever left for another host";
}

TEST_F(HostileServerTest, SessionCookiesThatCannotBeSentBackSpoilTheReply) {
    struct Case {
        const char* name;
        std::string cookie;
    } cases[] = {
        {"carriage return", "PHPSESSID=ab\rcd"},
        {"control byte", "PHPSESSID=ab\x01" "cd"},
        {"another cookie", "PHPSESSID=ab,x admin=1"},
        {"90 KB", "PHPSESSID=" + std::string(90000, 'a')},
        {"past what a reply's head may hold", "PHPSESSID=" + std::string(300000, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer = [&](const HttpRequestSeen&) { return ok("1", "Set-Cookie: " + c.cookie + "; path=/\r\n"); };
        Main::open_menu.reset();
        Tessary::logged_in = false;
        std::optional<bool> accepted;
        Tessary::login("Orla", "pw", {.save = true}, [&](bool ok) { accepted = ok; });
        pumpAll();
        EXPECT_EQ(accepted, false);
        EXPECT_EQ(message(), Tessary::CONNECT_FAILED);
        EXPECT_EQ(Tessary::cookies, "PHPSESSID=kept");
        EXPECT_TRUE(GameState::now() == before) << "no login remembered";
    }
    // The next request carries the session kept, and a sound one is taken.
    answer = [](const HttpRequestSeen&) { return ok("1", "Set-Cookie: PHPSESSID=0a,1b-2c; path=/\r\n"); };
    std::optional<bool> accepted;
    Tessary::login("Orla", "pw", {}, [&](bool ok) { accepted = ok; });
    pumpAll();
    EXPECT_EQ(accepted, true);
    EXPECT_EQ(requests().back().headers["cookie"], "PHPSESSID=kept");
    EXPECT_EQ(Tessary::cookies, "PHPSESSID=0a,1b-2c");
}

TEST_F(HostileServerTest, APlainHttpAddressIsRefusedUnsentUnlessItIsThisMachine) {
    struct Case {
        const char* address;
        tessary::Endpoint::State state;
    } cases[] = {
        {"https://example.org", tessary::Endpoint::State::Usable},
        {"http://127.0.0.1:8080", tessary::Endpoint::State::Usable},
        {"http://[::1]:8080/", tessary::Endpoint::State::Usable},
        {"http://LocalHost:8080", tessary::Endpoint::State::Usable},
        // Other ways of writing the same addresses, read so by the transfer and a browser alike.
        {"http://[0:0:0:0:0:0:0:1]", tessary::Endpoint::State::Usable},
        {"http://127.1", tessary::Endpoint::State::Usable},
        // A name to the transfer, which a resolver may send anywhere.
        {"http://127.0.0.08", tessary::Endpoint::State::PlainHttp},
        // localhost to the transfer, evil to a browser opening the account page.
        {"http://evil\\@localhost/", tessary::Endpoint::State::PlainHttp},
        {"http://user@localhost", tessary::Endpoint::State::PlainHttp},
        {"http://:pw@localhost", tessary::Endpoint::State::PlainHttp},
        {"http://user:pw@127.0.0.1", tessary::Endpoint::State::PlainHttp},
        {"http://localhost.", tessary::Endpoint::State::PlainHttp},
        {"http://localhost.example.org", tessary::Endpoint::State::PlainHttp},
        {"http://[::1%25lo]", tessary::Endpoint::State::PlainHttp},
        // This machine too, but none of the three addresses the player is told of.
        {"http://127.4.5.6", tessary::Endpoint::State::PlainHttp},
        {"http://example.org", tessary::Endpoint::State::PlainHttp},
        {"http://127.0.0.1.example.org", tessary::Endpoint::State::PlainHttp},
        {"http://127.0.0.1@example.org", tessary::Endpoint::State::PlainHttp},
        {"http://127.0.0.1:80@example.org", tessary::Endpoint::State::PlainHttp},
        {"http://example.org#@127.0.0.1", tessary::Endpoint::State::PlainHttp},
        {"http://[::ffff:127.0.0.1]", tessary::Endpoint::State::PlainHttp},
        {"http://127.0.0.256", tessary::Endpoint::State::PlainHttp},
        {"http://10.0.0.1", tessary::Endpoint::State::PlainHttp},
    };
    for (const auto& c : cases) {
        setHost(std::string(c.address) + "\n");
        EXPECT_EQ(tessary::Endpoint::address().state, c.state) << c.address;
    }

    setHost("http://example.org\n");
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "told");
        Main::open_menu.reset();
        Main::menus.clear();  // the stack holds the last case's box
        Tessary::logged_in = false;
        std::optional<bool> accepted;
        Tessary::login("Orla", "pw", {.save = true, .silent = silent}, [&](bool ok) { accepted = ok; });
        EXPECT_EQ(accepted, false) << "at once";
        EXPECT_EQ(kit::URLLoader::activeTransfers(), 0u) << "nothing sent";
        EXPECT_EQ(message(), silent ? "" : Tessary::PLAIN_HTTP_REFUSED);
        EXPECT_EQ(pauseTokens(), 0);
    }
    EXPECT_EQ(Tessary::cookies, "PHPSESSID=kept");
    EXPECT_TRUE(GameState::now() == before);
}

// The session comes from the host's final reply alone: neither an interim reply before
// it nor a proxy's answer to the CONNECT of an https tunnel may set it.
TEST_F(HostileServerTest, OnlyTheHostsFinalReplySetsTheSession) {
    ScopedEnv noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
    const std::string planted = "Set-Cookie: PHPSESSID=planted; path=/\r\n";
    TlsTunnelProxy proxy("HTTP/1.1 200 Connection established\r\n" + planted + "\r\n",
                         [](const HttpRequestSeen&) { return ok("1"); });
    ScopedEnv httpsProxy("https_proxy", proxy.url().c_str());
    struct Case {
        const char* name;
        std::function<void()> route;
    } cases[] = {
        {"an interim reply",
         [&] {
             answer = [&](const HttpRequestSeen&) { return "HTTP/1.1 103 Early Hints\r\n" + planted + "\r\n" + ok("1"); };
         }},
        {"the proxy's answer to the CONNECT",
         [] { setHost("https://127.0.0.1:" + std::to_string(LoopbackServer::closedPort())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.route();
        Tessary::logged_in = false;
        std::optional<bool> accepted;
        Tessary::login("Orla", "pw", {}, [&](bool ok) { accepted = ok; });
        pumpAll();
        EXPECT_EQ(accepted, true);
        EXPECT_EQ(Tessary::cookies, "PHPSESSID=kept");
    }
    auto seen = proxy.requests();
    ASSERT_EQ(seen.size(), 2u) << "the CONNECT, then the login inside the tunnel";
    EXPECT_EQ(seen[1].path, "/Quorveld/tessary/login.php?user=Orla&pass=" + kit::Md5::hex("pw"));
}

// The password's digest travels in the login's query: a proxy named by the environment
// never gets a plain-http login, which goes to this machine's server or nowhere.
TEST_F(HostileServerTest, APlainHttpLoginNeverGoesThroughAProxy) {
    LoopbackServer proxy([](const HttpRequestSeen&) { return ok("1"); });
    ScopedEnv httpProxy("http_proxy", proxy.url("").c_str()), allProxy("all_proxy", proxy.url("").c_str());
    ScopedEnv noProxy("no_proxy", nullptr), noProxyUpper("NO_PROXY", nullptr);
    answer = [](const HttpRequestSeen&) { return ok("1"); };
    Tessary::logged_in = false;
    std::optional<bool> accepted;
    Tessary::login("Orla", "pw", {}, [&](bool ok) { accepted = ok; });
    pumpUntil([&] { return accepted.has_value(); });
    EXPECT_EQ(accepted, true);
    auto seen = requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/Quorveld/tessary/login.php?user=Orla&pass=" + kit::Md5::hex("pw"));
    EXPECT_TRUE(proxy.requests().empty());
}

} // namespace
} // namespace tessary_test
