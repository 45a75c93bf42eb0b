// Requests that get no usable reply: no address, nobody listening, a stall, an error
// status. Each ends once, frees the game and tells the player unless silent.
#include "TessaryFixture.h"
#include "kit/HeldLookup.h"
#include "shell/Main.h"
#include "tessary/Endpoint.h"

using kit_test::HttpRequestSeen;
using kit_test::HeldLookup;
using kit_test::LoopbackServer;

namespace tessary_test {
namespace {

struct FailureTest : TessaryTest {
    // Logs in and waits; the callback's answers in order.
    std::vector<bool> login(bool silent = false) {
        std::vector<bool> answers;
        Tessary::login("Ann", "pw", {.silent = silent}, [&](bool ok) { answers.push_back(ok); });
        pumpUntil([&] { return !answers.empty(); });
        pumpAll();
        return answers;
    }
    void expectFailedOnce(const std::vector<bool>& answers, const char* shown) {
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_FALSE(Tessary::logged_in);
        EXPECT_EQ(pauseTokens(), 0) << "the game is not left paused";
        EXPECT_EQ(message(), shown);
    }
};

TEST_F(FailureTest, WithoutAnAddressOrAListenerTheGameSaysSoAndGoesOn) {
    struct Case {
        const char* name;
        std::optional<std::string> file;  // the address file; nullopt for none
    } cases[] = {
        {"no address file", std::nullopt},
        {"empty address file", "\n"},
        {"not an http address", "file:///etc/passwd"},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(tessary::Endpoint::hostFile());
        if (c.file) setHost(*c.file);
        Main::open_menu.reset();
        expectFailedOnce(login(), Tessary::CONNECT_FAILED);
    }
}

TEST_F(FailureTest, AStalledServerTimesOut) {
    serve([](const HttpRequestSeen&) { return std::string(); });  // holds the line, never answers
    Tessary::timeout_seconds = 0.3;
    expectFailedOnce(login(), Tessary::CONNECT_FAILED);
    EXPECT_EQ(requests().size(), 1u);
}

// The lookup of the server's name never answers: frames go on with the game paused,
// and when the lookup gives up the player is told and the game goes on.
TEST_F(FailureTest, ALookupThatNeverAnswersHoldsNoFrame) {
    shell.toTitle();
    serve([](const HttpRequestSeen&) { return ok("1"); });
    HeldLookup held;
    std::vector<bool> answers;
    Tessary::login("Ann", "pw", {}, [&](bool ok) { answers.push_back(ok); });
    while (held.entered() == 0) shell.headless->step();  // each frame returns while it is held
    shell.headless->step(SLIDE_FRAMES);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(pauseTokens(), 1) << "the game waits, paused";
    held.release(false);
    pumpUntil([&] { return !answers.empty(); });
    expectFailedOnce(answers, Tessary::CONNECT_FAILED);
    EXPECT_TRUE(requests().empty());
}

TEST_F(FailureTest, AnErrorStatusIsAFailureNotARefusal) {
    serve([](const HttpRequestSeen&) { return reply("503 Service Unavailable", "1"); });
    expectFailedOnce(login(), Tessary::CONNECT_FAILED);
}

TEST_F(FailureTest, SilentRequestsFailWithoutAWord) {
    expectFailedOnce(login(true), "");
}

TEST_F(FailureTest, AFailureLeavesSessionAndAccountAsTheyWere) {
    serve([](const HttpRequestSeen&) { return ok("1", "Set-Cookie: PHPSESSID=keep\r\nSet-Cookie: PHPSESSID\r\n"); });
    ASSERT_EQ(login(), std::vector<bool>{true});
    EXPECT_EQ(Tessary::cookies, "PHPSESSID=keep") << "an entry without a value is skipped";
    server.reset();
    setHost("http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()));
    std::optional<bool> got;
    Tessary::send("list_saves.php", [&](const std::optional<kit::ByteArray>& r) { got = r.has_value(); });
    pumpAll();
    EXPECT_EQ(got, false);
    EXPECT_EQ(Tessary::cookies, "PHPSESSID=keep");
    EXPECT_EQ(Tessary::username, "Ann");
    EXPECT_EQ(pauseTokens(), 0);
}

} // namespace
} // namespace tessary_test
