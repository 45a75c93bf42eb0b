// Where the player names the server: beside the settings, or, as the game's earlier
// versions asked, in the data folder beside the game, which is read only when the
// settings folder has no address of its own.
#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <unistd.h>

#include "TessaryFixture.h"
#include "fixtures/AsAnotherUser.h"
#include "kit/SettingsStore.h"
#include "tessary/Endpoint.h"

using kit_test::HttpRequestSeen;
using kit_test::LoopbackServer;

namespace tessary_test {
namespace {

struct AddressFileTest : TessaryTest {
    // Where earlier versions had players write the address, beside the game's data.
    static std::string oldHostFile() { return "data/tessary_host"; }
    // Where the README tells players to write it now: beside their settings.
    std::string hostFile() { return (std::filesystem::path(store().path()).parent_path() / "tessary_host").string(); }

    // Logs in and answers whether the server was asked.
    bool loginReachesServer() {
        const size_t before = requests().size();
        std::optional<bool> answer;
        Tessary::login("Ann", "pw", {.silent = true}, [&](bool ok) { answer = ok; });
        pumpUntil([&] { return answer.has_value(); });
        pumpAll();
        Tessary::logged_in = false;
        return requests().size() > before;
    }
};

TEST_F(AddressFileTest, TheSettingsFolderNamesTheServerAndTheOldPlaceServesWithoutIt) {
    serve([](const HttpRequestSeen&) { return ok("1"); });
    const std::string live = server->url("") + "\n";
    const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "\n";
    std::filesystem::create_directories("data");
    struct Case {
        const char* what;
        std::optional<std::string> settingsFolder, dataFolder;  // each file's text; nullopt for none
        bool reached;
    } cases[] = {
        {"beside the settings", live, std::nullopt, true},
        {"in the data folder alone, as before", std::nullopt, live, true},
        {"both: the settings folder's wins", live, closed, true},
        {"both: the data folder's is not asked", closed, live, false},
        {"neither", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(hostFile());
        std::filesystem::remove(oldHostFile());
        if (c.settingsFolder) std::ofstream(hostFile()) << *c.settingsFolder;
        if (c.dataFolder) std::ofstream(oldHostFile()) << *c.dataFolder;
        EXPECT_EQ(loginReachesServer(), c.reached);
    }
}

// Slashes a player leaves after the address, one or several, are left out: the requests go
// to the server's own paths, never to "//Quorveld/...".
TEST_F(AddressFileTest, SlashesAfterTheAddressAreLeftOut) {
    serve([](const HttpRequestSeen&) { return ok("1"); });
    for (const std::string tail : {"", "/", "//", "///"}) {
        SCOPED_TRACE("\"" + tail + "\"");
        std::ofstream(hostFile()) << server->url("") + tail + "\n";
        ASSERT_TRUE(loginReachesServer());
        const std::string path = requests().back().path;
        EXPECT_EQ(path.rfind("/Quorveld/tessary/login.php?", 0), 0u) << path;
    }
}

// An address read as the player means it: the scheme in any case, and a byte-order mark
// an editor put before it passed over.
TEST_F(AddressFileTest, AnAddressReadsWhateverTheCaseOfItsSchemeAndAfterAByteOrderMark) {
    using State = tessary::Endpoint::State;
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        std::string text;
        State state;
        std::string origin;
    } cases[] = {
        {"HTTPS://example.org\n", State::Usable, "https://example.org"},
        {"Https://Example.org/\n", State::Usable, "https://Example.org"},
        {bom + "https://example.org\n", State::Usable, "https://example.org"},
        {bom + "HTTPS://example.org\r\n", State::Usable, "https://example.org"},
        {"HTTP://localhost:8080\n", State::Usable, "http://localhost:8080"},
        {"HTTP://example.org\n", State::PlainHttp, ""},
        {bom + "http://example.org\n", State::PlainHttp, ""},
        {"FTP://example.org\n", State::Missing, ""},
        {bom + bom + "https://example.org\n", State::Missing, ""},
    };
    std::filesystem::create_directories(std::filesystem::path(hostFile()).parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(hostFile(), std::ios::trunc) << c.text;
        const auto address = tessary::Endpoint::address();
        EXPECT_EQ(address.state, c.state);
        EXPECT_EQ(address.origin, c.origin);
    }
    serve([](const HttpRequestSeen&) { return ok("1"); });
    std::string upper = server->url("");
    upper.replace(0, 4, "HTTP");
    std::ofstream(hostFile(), std::ios::trunc) << bom + upper + "\n";
    EXPECT_TRUE(loginReachesServer()) << upper;
}

// A settings folder that belongs to another user is refused for the settings, and so for
// the address: the login (name and password digest) never goes to a server that user chose.
TEST_F(AddressFileTest, NoAddressIsReadFromASettingsFolderOfAnotherUsers) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder away needs root";
    constexpr uid_t STRANGER = 4242421;
    serve([](const HttpRequestSeen&) { return ok("1"); });
    std::ofstream(hostFile()) << server->url("") + "\n";
    ASSERT_TRUE(loginReachesServer());
    const std::string folder = std::filesystem::path(hostFile()).parent_path().string();
    ASSERT_EQ(::chown(folder.c_str(), STRANGER, STRANGER), 0);
    EXPECT_EQ(tessary::Endpoint::hostFile(), "");
    EXPECT_FALSE(loginReachesServer()) << "the login stays here";
    ASSERT_EQ(::chown(folder.c_str(), ::geteuid(), ::getegid()), 0);
}

// With no settings folder known (no home folder, no password entry) there is no place
// beside the settings: no stand-in is named (a file at the root of the disk, say), and
// only the old place beside the game is read. As root, the account is another's, in a child.
TEST_F(AddressFileTest, WithNoSettingsFolderKnownNoOtherPlaceIsNamed) {
    if (::geteuid() != 0) GTEST_SKIP() << "running as an account without a password entry needs root";
    constexpr uid_t STRANGER = 4242421;  // an account no one has
    ASSERT_EQ(::getpwuid(STRANGER), nullptr);
    auto homeless = [] {
        ::unsetenv("HOME");
        ::unsetenv("XDG_CONFIG_HOME");
        kit::SettingsStore::setFolder("");
    };
    auto noHostFile = [] { return tessary::Endpoint::hostFile().empty(); };
    EXPECT_TRUE(fixtures::passesAsAnotherUser(STRANGER, noHostFile, homeless));
}

} // namespace
} // namespace tessary_test
