#pragma once
// The client of the online saved-game database, shown to the player as "Tessary/Net":
// logs an account in, keeps the server's session cookie, remembers a login when asked,
// lists the account's saves, uploads the running game and downloads a stored one.
//
// Static only. Every exchange is one HTTP request answered on the main thread in a
// later frame; the operations return at once and report through their callbacks and
// through one-line message boxes queued with Main::openMenuLater. While a blocking
// request runs, a null entry on Main::menus keeps the game paused and every window
// inert; it is lifted before the callback runs, however the request ends.
//
// The server is untrusted: a reply counts only with a success status (2xx) from the
// configured host itself (redirects are never followed), within the time limit, with
// a session cookie that can be sent back (see SessionCookie), and in the exact form
// its request expects; anything else is a failure and says so. An upload reply other
// than "1" or "0" says nothing either way and shows nothing. The password never leaves
// the machine and is never stored: the login sends, and the remembered login keeps,
// only its MD5 digest, and never over plain http to another machine (see Endpoint).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ByteArray.h"
#include "tessary/SaveListingResult.h"
#include "ui/WindowOptions.h"

namespace kit {
class URLLoader;
}

namespace tessary {

// How one request goes.
struct SendOptions {
    std::optional<kit::ByteArray> data{};  // a POST body; a GET without one
    bool silent = false;                 // no connection message on failure
    bool block = true;                   // hold every window still while it runs
    // Work on the reply's bytes done off the frame's thread before cb gets them (see
    // kit::URLRequest::prepareReply): it must touch nothing of the game.
    std::function<kit::ByteArray(kit::ByteArray&&)> prepare{};
};

// How one login goes.
struct LoginOptions {
    bool save = false;    // remember the account when the server accepts
    bool silent = false;  // tell the player nothing of a refusal or failure
};

class Tessary {
public:
    Tessary() = delete;

    // The player's texts.
    static constexpr const char* CONNECT_FAILED = "Unable to connect to Tessary/Net";
    static constexpr const char* BAD_LOGIN = "Bad username/password.";
    static constexpr const char* DOWNLOAD_FAILED = "Unable to Download Game!";
    static constexpr const char* UPLOAD_FAILED = "Unable to Upload Game!";
    static constexpr const char* UPLOADED = "Game Successfully Uploaded!";
    static constexpr const char* PLAIN_HTTP_REFUSED = "Tessary/Net needs an https:// address";
    // The remembered login in the settings store: the account name and the digest
    // that the login sends.
    static constexpr const char* USER_KEY = "tessary_user";
    static constexpr const char* PASS_KEY = "tessary_pass";
    // Uploads this size and above are refused without a request.
    static constexpr size_t MAX_PACKET_BYTES = 1000000;
    static constexpr double DEFAULT_TIMEOUT_SECONDS = 20;

    // true from a successful login until logout or a refused or failed login.
    static bool logged_in;
    // The account of the last successful login; cleared by logout.
    static std::optional<std::string> username;
    // "PHPSESSID=" and the last session value received; sent with every request.
    static std::optional<std::string> cookies;
    // How long one request may take, connection included.
    static double timeout_seconds;

    // The reply body, handed over for the callback to keep, or nullopt when the request
    // failed.
    using ReplyCallback = std::function<void(std::optional<kit::ByteArray>)>;
    // One request to the database folder; cb runs once, with the reply or nullopt.
    static void send(const std::string& pathAndQuery, ReplyCallback cb, SendOptions options = {});

    // cb(true) when the server answers exactly "1", cb(false) otherwise.
    static void login(const std::string& user, const std::string& pass, LoginOptions options,
                      std::function<void(bool)> cb);
    // Forgets the account and the remembered login at once; sends nothing.
    static void logout();
    // At once when logged in or nothing is remembered; else after a silent login from
    // the remembered keys, which are deleted when it does not succeed.
    static void isLoggedIn(std::function<void(bool)> cb);
    // cb with the listing; never called when the request fails or the reply is malformed.
    static void listGames(std::function<void(const SaveListingResult&)> cb);
    // cb with the whole uncompressed saved game, taken apart and inflated off the frame's
    // thread; never called on failure.
    static void downloadGame(int id, std::function<void(kit::ByteArray&)> cb);
    // Uploads a stream that Main::save has just written (Main::header_pos marks its
    // head); the outcome is shown as a message.
    static void uploadGame(int id, const kit::ByteArray& save);

    // The account name as the login query carries it: UTF-8 bytes percent-encoded,
    // letters, digits, "-", "_" and "." kept, a space as %20, "~" as %7E.
    static std::string encodeName(const std::string& name);
    // Back to the state of a fresh run (tests).
    static void reset();

    // A one-line message box of 30 columns, queued for the next frame; the only way
    // the online windows tell the player something.
    static void showMessage(const std::string& text, ui::TextAlign align = ui::TextAlign::Left);

    // ---- Entry flows: each makes sure of a login, then opens its window ----
    static constexpr const char* NOT_LOGGED_IN = "Not a valid Tessary/Net account!";
    static constexpr const char* NO_SAVES = "No saves uploaded to Tessary/Net!";
    // The pause menu's online choice: the online menu, after a login when needed.
    static void openMenu();
    // The save screen's "Upload Save" and the load screen's "Download Save".
    static void uploadSave();
    static void downloadSave();
    // Lists the account's saves and opens the upload or the download list.
    static void doUploadSave();
    static void doDownloadSave();

private:
    // Runs then at once when an account is logged in, after a silent login from the
    // remembered one when that succeeds, or else after the login window's login.
    static void withLogin(std::function<void()> then);
    static void loginWithDigest(const std::string& user, const std::string& digest, LoginOptions options,
                                std::function<void(bool)> cb);
    static void forgetRememberedLogin();
    static void unblock();
    struct Pending;  // one request in flight
    static void complete(const std::shared_ptr<Pending>& request, kit::URLLoader& loader);
    // Ends a request with no reply; shown unless the request is silent.
    static void fail(const std::shared_ptr<Pending>& request, const char* shown);
    // The digest of the remembered login; an older store's plain password is digested
    // and replaced by its digest.
    static std::string rememberedDigest();
};

} // namespace tessary
