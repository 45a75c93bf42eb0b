// Where the player names the server: beside the settings, or, as the game's earlier
// versions asked, in the data folder beside the game, which is read only when the
// settings folder has no address of its own.
#include <filesystem>
#include <fstream>
#include <optional>

#include "TessaryFixture.h"
#include "tessary/Endpoint.h"

using kit_test::HttpRequestSeen;
using kit_test::LoopbackServer;

namespace tessary_test {
namespace {

struct AddressFileTest : TessaryTest {
    static std::string oldHostFile() { return std::string(Main::DATA_DIR) + "/" + tessary::Endpoint::CONFIG_FILE; }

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
    std::filesystem::create_directories(Main::DATA_DIR);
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
        std::filesystem::remove(tessary::Endpoint::hostFile());
        std::filesystem::remove(oldHostFile());
        if (c.settingsFolder) setHost(*c.settingsFolder);
        if (c.dataFolder) std::ofstream(oldHostFile()) << *c.dataFolder;
        EXPECT_EQ(loginReachesServer(), c.reached);
    }
}

} // namespace
} // namespace tessary_test
