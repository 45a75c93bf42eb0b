// Listing, downloading and uploading saves, and every way the server can misbehave.
#include "TessaryFixture.h"
#include "shell/Main.h"
#include "tessary/SavePacket.h"

using kit_test::HttpRequestSeen;

namespace tessary_test {
namespace {

using tessary::SaveListingResult;
using tessary::SavePacket;

// Bytes that do not compress.
std::string noise(size_t n, uint32_t seed = 7) {
    // A fixed seed gives the same bytes on each run. The top byte is taken because the low bits of
    // such a generator repeat in short cycles, which zlib would compress.
    std::string s(n, '\0');
    for (char& c : s) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return s;
}

// count entries of size bytes each.
std::string repeatedEntry(int size, size_t count) {
    // Keep size at 32767 or less, or the signed length turns negative and a case meant to test the
    // total fails on its first entry instead.
    std::string one = len16(size) + std::string(size_t(size), 'h'), body;
    for (size_t i = 0; i < count; ++i) body += one;
    return body;
}

// A server whose replies the test sets one by one, keeping every body it received.
struct ExchangeTest : TessaryTest {
    std::string next = ok("");
    void SetUp() override {
        // The handler reads next when a request arrives, so a test changes the reply by assigning
        // next before its call, with the same server.
        serve([this](const HttpRequestSeen&) { return next; });
    }

    std::optional<SaveListingResult> list() {
        // Stays empty when the callback never runs, which is how a refused reply shows here and in
        // download().
        std::optional<SaveListingResult> got;
        Tessary::listGames([&](const SaveListingResult& r) { got = r; });
        pumpAll();
        return got;
    }
    std::optional<kit::ByteArray> download(int id) {
        std::optional<kit::ByteArray> got;
        Tessary::downloadGame(id, [&](kit::ByteArray& b) { got = b; });
        pumpAll();
        return got;
    }
    // A stand-in stream: a head of headBytes, then the rest.
    static kit::ByteArray stream(const std::string& head, const std::string& rest) {
        // The upload cuts the stream at this shared position, so each stream() must be uploaded
        // before the next one is made. For "HEAD:deity,gold,party" it is 21.
        Main::header_pos = int(head.size());
        return kit::ByteArray::fromString(head + rest);
    }
};

TEST_F(ExchangeTest, AnUploadedGameComesBackWholeFromItsSlot) {
    // The rest mixes bytes that hardly shrink with a long run that shrinks to almost nothing.
    std::string head = "HEAD:deity,gold,party", rest = noise(5000) + std::string(20000, 'x');
    next = ok("1");
    Tessary::uploadGame(4, stream(head, rest));
    pumpAll();
    EXPECT_EQ(message(), Tessary::UPLOADED);
    auto seen = requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/Quorveld/tessary/upload_save.php?id=4");
    EXPECT_EQ(seen[0].headers["content-type"], "application/octet-stream");
    std::string packet = seen[0].body;
    // The high byte comes first: 01 2C means 300. Without the casts, a byte of 0x80 or more would
    // be negative where char is signed.
    int n = (uint8_t(packet[0]) << 8) | uint8_t(packet[1]);
    EXPECT_EQ(packet.substr(2, n), zlib(head)) << "the head alone, as the listing will show it";

    // The server hands back the very bytes it received, so the download has to undo exactly what
    // the upload packed.
    next = ok(packet);
    auto back = download(4);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toString(), head + rest);
    EXPECT_EQ(requests()[1].path, "/Quorveld/tessary/download_save.php?id=4");
    EXPECT_EQ(pauseTokens(), 0);
}

TEST_F(ExchangeTest, UploadRepliesSayOnlyWhatTheHostSaid) {
    // Only "0" counts as a refusal. The error page carries the success body "1", so this case
    // fails if the status is not looked at first.
    struct Case {
        const char* name;
        std::string reply;
        const char* shown;
    } cases[] = {
        {"refused", ok("0"), Tessary::UPLOAD_FAILED},
        {"unknown answer", ok("2"), ""},
        {"empty answer", ok(""), ""},
        {"error page", reply("500 Internal Server Error", "1"), Tessary::CONNECT_FAILED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main::open_menu.reset();
        Main::menus.clear();  // the stack holds the last case's box
        next = c.reply;
        Tessary::uploadGame(0, stream("head", "rest"));
        pumpAll();
        EXPECT_EQ(message(), c.shown);
        EXPECT_EQ(pauseTokens(), 0);
    }
}

TEST_F(ExchangeTest, UploadsThatCannotBeStoredAreRefusedBeforeSending) {
    // Noise does not shrink, so these sizes hold after compression: 40000 in a signed 16-bit
    // length would read as -25536.
    struct Case {
        const char* name;
        std::string head, rest;
    } cases[] = {
        // 32,768 compressed bytes and more would wrap the signed length to a negative.
        {"head beyond its length field", noise(40000), "rest"},
        {"packet of a million bytes", "head", noise(1000000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main::open_menu.reset();
        Tessary::uploadGame(0, stream(c.head, c.rest));
        pumpAll();
        EXPECT_EQ(message(), Tessary::UPLOAD_FAILED);
    }
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(pauseTokens(), 0);
}

TEST_F(ExchangeTest, ListingsNameTheirSlotsInReplyOrder) {
    // A lone byte is too short for a length and counts as an empty listing. In the last case the
    // empty entry still takes slot 2, so "xyz" is slot 3.
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> headers;
    } cases[] = {
        {"empty", "", {}},
        {"one byte", "\x05", {}},
        {"three", len16(2) + "ab" + len16(0) + len16(3) + "xyz", {"ab", "", "xyz"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        next = ok(c.body);
        auto got = list();
        ASSERT_TRUE(got);
        ASSERT_EQ(got->headers.size(), c.headers.size());
        for (size_t i = 0; i < c.headers.size(); ++i) {
            // The reply carries no slot numbers; the position alone gives them, counted from 1.
            EXPECT_EQ(got->saves[i], SavePacket::slotName(int(i) + 1));
            EXPECT_EQ(got->headers[i].toString(), c.headers[i]);
        }
    }
    EXPECT_EQ(requests().back().path, "/Quorveld/tessary/list_saves.php");
}

TEST_F(ExchangeTest, MalformedListingsAreRefusedWhole) {
    // The first three cases open with a sound entry, so a list cut short at the fault would be
    // noticed. The web page's "<h" reads as a length of 15464, far past its end. In the last case
    // each length is valid and only the total is too large.
    struct Case {
        const char* name;
        std::string reply;
    } cases[] = {
        {"negative length", ok(len16(2) + "ab" + len16(-2) + "cd")},
        {"length past the reply", ok(len16(2) + "ab" + len16(10) + "cd")},
        {"a trailing byte", ok(len16(2) + "ab" + "z")},
        {"error page", reply("404 Not Found", "<html><body>Not Found</body></html>")},
        {"web page with success status", ok("<html><body>maintenance</body></html>")},
        {"past the listing's bound", ok(repeatedEntry(32000, SavePacket::MAX_LISTING_BYTES / 32000 + 1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main::open_menu.reset();
        next = c.reply;
        EXPECT_FALSE(list()) << "the callback never runs";
        EXPECT_EQ(message(), Tessary::CONNECT_FAILED);
        EXPECT_EQ(pauseTokens(), 0);
    }
}

TEST_F(ExchangeTest, SlotsPastNineKeepTheirWholeNumber) {
    std::string body;
    // Twelve entries of one byte each, "a" to "l", enough to reach two-digit slots.
    for (int i = 0; i < 12; ++i) body += len16(1) + char('a' + i);
    next = ok(body);
    auto got = list();
    ASSERT_TRUE(got);
    ASSERT_EQ(got->saves.size(), 12u);
    EXPECT_EQ(got->saves[9], "save010");
    EXPECT_EQ(got->saves[11], "save012");
    // Slots 2 and 12 are told apart, so a choice never reaches another slot.
    EXPECT_EQ(SavePacket::slotId(got->saves[1]), 2);
    EXPECT_EQ(SavePacket::slotId(got->saves[11]), 12);
    // 0 means no slot, as listed slots start at 1. The last name's number does not fit a 32-bit
    // int.
    for (const char* bad : {"save", "autosave", "save01x", "save9999999999"}) EXPECT_EQ(SavePacket::slotId(bad), 0) << bad;
}

TEST_F(ExchangeTest, MalformedDownloadsAreRefusedAndNeverLoaded) {
    std::string head = zlib("head");
    // The last two replies are small and expand hugely: 20 MB of zeros travels as some 20 KB, so
    // the bound must be on the inflated size. The 2 MB head shrinks to a few KB, so its length
    // field is valid and only the inflating can refuse it.
    struct Case {
        const char* name;
        std::string reply;
    } cases[] = {
        {"one byte", ok("\x01")},
        {"negative length", ok(len16(-1) + head + zlib("rest"))},
        {"length past the reply", ok(len16(500) + head)},
        {"rest not zlib", ok(len16(int(head.size())) + head + "plain bytes")},
        {"head not zlib", ok(len16(4) + "head" + zlib("rest"))},
        {"rest inflating past any save", ok(len16(int(head.size())) + head + zlib(std::string(20u << 20, '\0')))},
        {"head inflating past any head", ok(len16(int(zlib(std::string(2u << 20, 'h')).size())) +
                                             zlib(std::string(2u << 20, 'h')) + zlib("rest"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Main::open_menu.reset();
        next = c.reply;
        // An empty result means the callback never ran, so no part of the bad save was handed on.
        EXPECT_FALSE(download(1));
        EXPECT_EQ(message(), Tessary::DOWNLOAD_FAILED);
        EXPECT_EQ(pauseTokens(), 0);
    }
}

} // namespace
} // namespace tessary_test
