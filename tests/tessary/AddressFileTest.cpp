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
