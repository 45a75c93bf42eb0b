#include "tessary/Tessary.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "kit/IOErrorEvent.h"
#include "kit/Md5.h"
#include "kit/SettingsStore.h"
#include "kit/URLLoader.h"
#include "shell/Main.h"
#include "tessary/Endpoint.h"
#include "tessary/SavePacket.h"
#include "tessary/SessionCookie.h"
#include "ui/DialogBox.h"

namespace tessary {

bool Tessary::logged_in = false;
std::optional<std::string> Tessary::username;
std::optional<std::string> Tessary::cookies;
double Tessary::timeout_seconds = Tessary::DEFAULT_TIMEOUT_SECONDS;

namespace {
constexpr const char* LOGIN_ACCEPTED = "1";
constexpr const char *UPLOAD_STORED = "1", *UPLOAD_REFUSED = "0";  // anything else: no word
constexpr int MESSAGE_COLUMNS = 30;
constexpr size_t DIGEST_LENGTH = 32;
constexpr int HTTP_OK_FIRST = 200, HTTP_OK_LAST = 299;

bool isDigest(const std::string& s) {
    return s.size() == DIGEST_LENGTH &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(uint8_t(c)) || (c >= 'a' && c <= 'f'); });
}
} // namespace

struct Tessary::Pending {
    ReplyCallback cb;
    bool silent = false;
    bool block = true;
    bool ended = false;  // a request ends once, by its first handler
};

// ---- Requests ----

void Tessary::send(const std::string& pathAndQuery, ReplyCallback cb, SendOptions options) {
    auto request = std::make_shared<Pending>(Pending{std::move(cb), options.silent, options.block});
    if (request->block) Main::pause(nullptr);
    auto address = Endpoint::address();
    if (address.state != Endpoint::State::Usable) {
        // No address configured is as unreachable; a plain http one is refused unsent.
        fail(request, address.state == Endpoint::State::PlainHttp ? PLAIN_HTTP_REFUSED : CONNECT_FAILED);
        return;
    }
    auto loader = kit::URLLoader::create();
    loader->dataFormat = kit::URLLoaderDataFormat::BINARY;
    // The listeners observe the loader (it keeps itself alive while in flight) and end
    // the request; each drops both before acting, so neither runs after the other.
    std::weak_ptr<kit::URLLoader> observed = loader;
    loader->addEventListener<kit::IOErrorEvent>(kit::Event::IO_ERROR, [request, observed](kit::IOErrorEvent&) {
        if (auto l = observed.lock()) l->removeAllEventListeners();
        fail(request, CONNECT_FAILED);
    });
    loader->addEventListener(kit::Event::COMPLETE, [request, observed](kit::Event&) {
        auto l = observed.lock();
        if (!l) return;
        l->removeAllEventListeners();
        complete(request, *l);
    });
    kit::URLRequest http(address.origin + Endpoint::DATABASE_FOLDER + pathAndQuery);
    http.timeoutSeconds = timeout_seconds;
    http.prepareReply = std::move(options.prepare);
    if (cookies) http.cookieString = *cookies;
    if (options.data) {
        http.contentType = "application/octet-stream";
        http.method = "POST";
        http.data = std::move(*options.data);
    }
    loader->load(http);  // a request that cannot start fails inside, at once
}

void Tessary::complete(const std::shared_ptr<Pending>& request, kit::URLLoader& loader) {
    if (request->ended) return;
    int status = loader.status();
    // An error page or a redirect is no reply of the host's, and changes nothing.
    if (status < HTTP_OK_FIRST || status > HTTP_OK_LAST) {
        fail(request, CONNECT_FAILED);
        return;
    }
    auto session = SessionCookie::capture(loader.getCookies());
    if (session.outcome == SessionCookie::Outcome::Refused) {
        fail(request, CONNECT_FAILED);  // a session that cannot be sent back spoils the reply
        return;
    }
    if (session.outcome == SessionCookie::Outcome::Taken) cookies = session.cookie;
    request->ended = true;
    if (request->block) unblock();
    request->cb(loader.takeBytes());  // a large reply is moved, never copied
}

void Tessary::fail(const std::shared_ptr<Pending>& request, const char* shown) {
    if (request->ended) return;
    request->ended = true;
    if (request->block) unblock();
    request->cb(std::nullopt);
    if (!request->silent) showMessage(shown, ui::TextAlign::Left);
}

void Tessary::unblock() {
    auto it = std::find(Main::menus.begin(), Main::menus.end(), nullptr);
    if (it != Main::menus.end()) Main::menus.erase(it);
    Main::activateMenu();
}

void Tessary::showMessage(const std::string& text, ui::TextAlign align) {
    std::string lines;
    int count = ui::DialogBox::breakLines(lines, text, MESSAGE_COLUMNS);
    Main::openMenuLater(std::make_shared<ui::DialogBox>(
        lines, ui::DialogBox::CloseCallback{},
        ui::DialogBoxOptions{.columns = MESSAGE_COLUMNS,
                             .lines = std::max(1, count),
                             .alignh = align}));
}

// ---- The account ----

std::string Tessary::encodeName(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (std::isalnum(c) && c < 0x80) {
            out += char(c);
        } else if (c == '-' || c == '_' || c == '.') {
            out += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

void Tessary::login(const std::string& user, const std::string& pass, LoginOptions options,
                    std::function<void(bool)> cb) {
    loginWithDigest(user, kit::Md5::hex(pass), options, std::move(cb));
}

void Tessary::loginWithDigest(const std::string& user, const std::string& digest, LoginOptions options,
                              std::function<void(bool)> cb) {
    auto answered = [user, digest, options, cb = std::move(cb)](const std::optional<kit::ByteArray>& reply) {
        if (!reply) {
            logged_in = false;
            cb(false);
            return;  // the connection message follows unless silent
        }
        if (reply->toString() != LOGIN_ACCEPTED) {
            logged_in = false;
            cb(false);
            if (!options.silent) showMessage(BAD_LOGIN, ui::TextAlign::Left);
            return;
        }
        // Only the digest the server is sent: the player's password never lies on disk.
        // One write: a name is never paired on disk with another login's digest.
        if (options.save) Main::storeSettings({{USER_KEY, user}, {PASS_KEY, digest}});
        logged_in = true;
        username = user;
        cb(true);
    };
    send("login.php?user=" + encodeName(user) + "&pass=" + digest, std::move(answered),
         {.data = std::nullopt, .silent = options.silent});
}

void Tessary::logout() {
    username.reset();
    logged_in = false;
    forgetRememberedLogin();
}

void Tessary::forgetRememberedLogin() {
    Main::storeSettings({{PASS_KEY, std::nullopt}, {USER_KEY, std::nullopt}});
}

std::string Tessary::rememberedDigest() {
    auto store = Main::getSettings();
    std::string stored = store->get(PASS_KEY).text();
    if (isDigest(stored)) return stored;
    std::string digest = kit::Md5::hex(stored);
    Main::storeSetting(PASS_KEY, digest);
    return digest;
}

void Tessary::isLoggedIn(std::function<void(bool)> cb) {
    if (logged_in) {
        cb(true);
        return;
    }
    auto store = Main::getSettings();
    if (!store || !store->has(USER_KEY) || !store->has(PASS_KEY)) {
        cb(false);
        return;
    }
    loginWithDigest(store->get(USER_KEY).text(), rememberedDigest(), {.save = false, .silent = true},
                    [cb = std::move(cb)](bool accepted) {
                        if (!accepted) forgetRememberedLogin();
                        cb(accepted);
                    });
}

void Tessary::reset() {
    logged_in = false;
    username.reset();
    cookies.reset();
    timeout_seconds = DEFAULT_TIMEOUT_SECONDS;
}

// ---- Saves ----

void Tessary::listGames(std::function<void(const SaveListingResult&)> cb) {
    send("list_saves.php", [cb = std::move(cb)](const std::optional<kit::ByteArray>& reply) {
        if (!reply) return;  // the connection message is shown
        auto listing = SavePacket::parseListing(*reply);
        if (!listing) {
            showMessage(CONNECT_FAILED, ui::TextAlign::Left);  // a malformed listing is no listing
            return;
        }
        cb(*listing);
    });
}

void Tessary::downloadGame(int id, std::function<void(kit::ByteArray&)> cb) {
    // The packet is taken apart and inflated on the transfer's thread, so that a save
    // inflating to its bound holds no frame; one that cannot be unpacked leaves nothing.
    auto unpack = [](kit::ByteArray&& packet) { return SavePacket::unpack(packet).value_or(kit::ByteArray()); };
    auto unpacked = [cb = std::move(cb)](std::optional<kit::ByteArray> save) {
        if (!save) return;
        if (save->length() == 0) {
            showMessage(DOWNLOAD_FAILED, ui::TextAlign::Centre);
            return;
        }
        cb(*save);
    };
    send("download_save.php?id=" + std::to_string(id), std::move(unpacked), {.prepare = std::move(unpack)});
}

void Tessary::uploadGame(int id, const kit::ByteArray& save) {
    auto packet = SavePacket::pack(save, static_cast<size_t>(std::max(0, Main::header_pos)));
    if (!packet || packet->length() >= MAX_PACKET_BYTES) {
        showMessage(UPLOAD_FAILED, ui::TextAlign::Centre);
        return;
    }
    auto answered = [](const std::optional<kit::ByteArray>& reply) {
        if (!reply) return;
        std::string text = reply->toString();
        if (text == UPLOAD_STORED)
            showMessage(UPLOADED, ui::TextAlign::Centre);
        else if (text == UPLOAD_REFUSED)
            showMessage(UPLOAD_FAILED, ui::TextAlign::Centre);
    };
    send("upload_save.php?id=" + std::to_string(id), answered, {.data = std::move(*packet)});
}

} // namespace tessary
