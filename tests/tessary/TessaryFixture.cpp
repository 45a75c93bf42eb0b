// The online tests' client and server: replies written as a server sends them, the
// loopback server started and named to the game, and what the player is shown.
#include "TessaryFixture.h"

#include <algorithm>
#include <fstream>

#include "kit/ByteArray.h"
#include "kit/Files.h"
#include "kit/SettingsStore.h"
#include "tessary/Endpoint.h"
#include "ui/DialogBox.h"

using kit_test::LoopbackServer;
using kit_test::HttpRequestSeen;

namespace tessary_test {

// The extra headers are put in as they stand, so each one must bring its own CR LF or it would run
// into Content-Length.
std::string reply(const std::string& status, const std::string& body, const std::string& extra) {
    return "HTTP/1.1 " + status + "\r\n" + extra + "Content-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

std::string ok(const std::string& body, const std::string& extra) { return reply("200 OK", body, extra); }

// High byte first: 300 gives the bytes 1 and 44. The braces build the string from two characters,
// so a zero byte stays in it.
std::string len16(int n) {
    return std::string{char((n >> 8) & 0xFF), char(n & 0xFF)};
}

std::string zlib(const std::string& plain) {
    auto b = kit::ByteArray::fromString(plain);
    b.compress();
    return b.toString();
}

TessaryTest::TessaryTest() { Tessary::reset(); }

TessaryTest::~TessaryTest() {
    server.reset();
    Tessary::reset();
}

void TessaryTest::serve(LoopbackServer::Handler handler, int connections) {
    constexpr int lifetimeMs = std::chrono::milliseconds(WAIT_LIMIT).count();
    server = std::make_unique<LoopbackServer>(std::move(handler), connections, lifetimeMs);
    std::string address = server->url("");
    setHost(address + "\n");
}

void TessaryTest::setHost(const std::string& text) {
    kit::Files::createDirectories(kit::SettingsStore::folder());
    // The temporary stream closes at the end of this statement, so the address is written out when
    // the call returns, replacing an earlier one.
    std::ofstream(tessary::Endpoint::hostFile()) << text;
}

void TessaryTest::pumpAll() {
    // A condition that never holds leaves two ways out: no transfer is active, or WAIT_LIMIT has
    // passed.
    pumpUntil([] { return false; });
}

void TessaryTest::clickAt(kit::DisplayObject& object, double x, double y) {
    auto at = object.localToGlobal({x, y});
    shell.headless->click(at.x, at.y);
}

std::string TessaryTest::message() {
    // The queued window is tried before the stack. A null entry on top of the stack casts to null
    // too, so the answer is then "".
    auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
    if (!box && !Main::menus.empty()) box = dynamic_cast<ui::DialogBox*>(Main::menus.back().get());
    if (!box) return "";
    std::string text = box->getText();
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// A pause token is a null entry among the windows in Main::menus.
int TessaryTest::pauseTokens() { return int(std::count(Main::menus.begin(), Main::menus.end(), nullptr)); }

std::vector<HttpRequestSeen> TessaryTest::requests() {
    return server ? server->requests() : std::vector<HttpRequestSeen>{};
}

kit::SettingsStore& TessaryTest::store() { return *Main::getSettings(); }

} // namespace tessary_test
