// Logging an account in and out, the session cookie and the remembered login.
#include "TessaryFixture.h"
#include "kit/Files.h"
#include "kit/Md5.h"
#include "kit/SettingsStore.h"
#include "shell/Main.h"

using kit_test::HttpRequestSeen;

namespace tessary_test {
namespace {

// What the server and the settings file hold for the password "secret": its MD5, as any
// other MD5 program writes it.
constexpr const char* SECRET_DIGEST = "5ebe2294ecd0e0f08eab7690d2a6ee69";

// A server that accepts one account and hands out a session on every reply.
struct AccountTest : TessaryTest {
    std::string accepted = std::string("/Quorveld/tessary/login.php?user=Ann%20O%7ELee&pass=") + SECRET_DIGEST;
    void SetUp() override {
        serve([this](const HttpRequestSeen& r) {
            std::string session = "Set-Cookie: PHPSESSID=s" + std::to_string(++replies) + "; path=/\r\n";
            return ok(r.path == accepted ? "1" : "0", session);
        });
    }
    int replies = 0;

    // Logs in and waits for the answer; nullopt when the callback never ran.
    std::optional<bool> login(const std::string& user, const std::string& pass, tessary::LoginOptions o) {
        std::optional<bool> result;
        Tessary::login(user, pass, o, [&](bool ok) { result = ok; });
        pumpUntil([&] { return result.has_value(); });
        return result;
    }
};

TEST_F(AccountTest, AcceptedLoginSendsOnlyTheDigestAndRemembersOnlyTheDigest) {
    EXPECT_EQ(login("Ann O~Lee", "secret", {.save = true}), true);
    EXPECT_TRUE(Tessary::logged_in);
    EXPECT_EQ(Tessary::username, "Ann O~Lee");
    EXPECT_EQ(pauseTokens(), 0) << "the game is free again";
    EXPECT_EQ(message(), "");

    auto seen = requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].headers.count("cookie"), 0u) << "the first request of a run has no session";
    EXPECT_EQ(seen[0].path.find("secret"), std::string::npos);
    EXPECT_EQ(store().get(Tessary::USER_KEY).text(), "Ann O~Lee");
    EXPECT_EQ(store().get(Tessary::PASS_KEY).text(), SECRET_DIGEST) << "never the password itself";
    // And on disk, not only in memory.
    kit::SettingsStore reread(store().path());
    EXPECT_EQ(reread.get(Tessary::PASS_KEY).text(), SECRET_DIGEST);
}

TEST_F(AccountTest, RefusalsKeepTheStoreAndSayWhy) {
    struct Case {
        const char* name;
        std::string pass;
        bool silent;
        const char* shown;
    } cases[] = {
        {"wrong password", "guess", false, Tessary::BAD_LOGIN},
        {"silent", "guess", true, ""},
    };
    store().set(Tessary::USER_KEY, "Old");
    store().set(Tessary::PASS_KEY, kit::Md5::hex("old"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main::open_menu.reset();
        Main::menus.clear();  // the stack owns the last case's box
        EXPECT_EQ(login("Ann O~Lee", c.pass, {.save = true, .silent = c.silent}), false);
        EXPECT_FALSE(Tessary::logged_in);
        EXPECT_FALSE(Tessary::username);
        EXPECT_EQ(message(), c.shown);
        EXPECT_EQ(store().get(Tessary::USER_KEY).text(), "Old");
    }
}

TEST_F(AccountTest, ALoginReplyMustBeExactlyOne) {
    server.reset();
    serve([](const HttpRequestSeen&) { return ok("1\n"); });
    EXPECT_EQ(login("Ann", "secret", {}), false);
    EXPECT_EQ(message(), Tessary::BAD_LOGIN);
}

TEST_F(AccountTest, EverySessionCookieReplacesTheLastAndOutlivesLogout) {
    ASSERT_EQ(login("Ann O~Lee", "secret", {}), true);
    EXPECT_FALSE(store().has(Tessary::USER_KEY)) << "a login without save leaves the store alone";
    Tessary::logout();
    EXPECT_FALSE(Tessary::logged_in);
    EXPECT_FALSE(Tessary::username);
    EXPECT_EQ(login("Ann O~Lee", "secret", {}), true);
    auto seen = requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].headers["cookie"], "PHPSESSID=s1");
    EXPECT_EQ(Tessary::cookies, "PHPSESSID=s2");
}

TEST_F(AccountTest, LogoutForgetsTheRememberedLogin) {
    ASSERT_EQ(login("Ann O~Lee", "secret", {.save = true}), true);
    Tessary::logout();
    EXPECT_FALSE(store().has(Tessary::USER_KEY));
    EXPECT_FALSE(store().has(Tessary::PASS_KEY));
    EXPECT_FALSE(kit::SettingsStore(store().path()).has(Tessary::PASS_KEY));
}

TEST_F(AccountTest, TheLoginCheckUsesTheRememberedLoginOnceAndDropsItWhenRefused) {
    auto check = [&] {
        std::optional<bool> result;
        Tessary::isLoggedIn([&](bool ok) { result = ok; });
        pumpUntil([&] { return result.has_value(); });
        return result;
    };
    EXPECT_EQ(check(), false) << "nothing remembered: no request";
    EXPECT_TRUE(requests().empty());

    // A store from before digests were kept holds the typed password: it is sent as a
    // digest and kept as one from then on.
    store().set(Tessary::USER_KEY, "Ann O~Lee");
    store().set(Tessary::PASS_KEY, "secret");
    EXPECT_EQ(check(), true);
    EXPECT_EQ(store().get(Tessary::PASS_KEY).text(), SECRET_DIGEST);
    EXPECT_EQ(check(), true) << "logged in: answered at once";
    EXPECT_EQ(requests().size(), 1u);

    Tessary::reset();
    store().set(Tessary::USER_KEY, "Ann O~Lee");
    store().set(Tessary::PASS_KEY, kit::Md5::hex("changed"));
    EXPECT_EQ(check(), false);
    EXPECT_EQ(message(), "") << "a silent login tells nothing";
    EXPECT_FALSE(store().has(Tessary::USER_KEY));
    EXPECT_FALSE(store().has(Tessary::PASS_KEY));
}

// The remembered login's name and digest are one write: a failure after it (here the very
// next write, on a full disk) never leaves the new name paired with the old digest.
TEST_F(AccountTest, TheRememberedLoginIsWrittenWhole) {
    store().update({{Tessary::USER_KEY, "Old"}, {Tessary::PASS_KEY, kit::Md5::hex("old")}});
    kit::Files::failNextWriteAfter(0, 1);  // the write after the next one meets a full disk
    EXPECT_EQ(login("Ann O~Lee", "secret", {.save = true}), true);
    Main::setSFXVol(0.4);  // meets it, if the login did not
    kit::SettingsStore reread(store().path());
    EXPECT_EQ(reread.get(Tessary::USER_KEY).text(), "Ann O~Lee");
    EXPECT_EQ(reread.get(Tessary::PASS_KEY).text(), SECRET_DIGEST);
}

// Another game running on the same settings file (a store of its own on it): its writes keep
// the login this game has just remembered, and this game's writes do not bring back a login
// the other has forgotten.
TEST_F(AccountTest, AnotherGameOnTheSameSettingsKeepsWhatThisOneChanged) {
    kit::SettingsStore other(store().path());
    ASSERT_EQ(login("Ann O~Lee", "secret", {.save = true}), true);
    ASSERT_TRUE(other.set("bgm_vol", 0.2));
    EXPECT_EQ(kit::SettingsStore(store().path()).get(Tessary::PASS_KEY).text(), SECRET_DIGEST);

    ASSERT_TRUE(other.update({{Tessary::PASS_KEY, std::nullopt}, {Tessary::USER_KEY, std::nullopt}}));
    ASSERT_TRUE(Main::setSFXVol(0.4));
    kit::SettingsStore after(store().path());
    EXPECT_FALSE(after.has(Tessary::PASS_KEY)) << "the logout in the other game holds";
    EXPECT_FALSE(after.has(Tessary::USER_KEY));
    EXPECT_EQ(after.get("bgm_vol").toNumber(), 0.2);
    EXPECT_EQ(after.get("sfx_vol").toNumber(), 0.4);
}

TEST(TessaryName, IsPercentEncodedByteByByte) {
    struct Case {
        const char* name;
        const char* encoded;
    } cases[] = {
        {"Ann-Lee_2.0", "Ann-Lee_2.0"},
        {"a b", "a%20b"},
        {"x~y", "x%7Ey"},
        {"&pass=", "%26pass%3D"},
        {"\xC3\xA9", "%C3%A9"},  // é as UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(Tessary::encodeName(c.name), c.encoded) << c.name;
}

} // namespace
} // namespace tessary_test
