#pragma once
// Where Tessary/Net lives. The address is the player's configuration, not code, and is
// kept where the player's settings are: the first line of the file "tessary_host" in the
// settings store's folder (kit::SettingsStore::folder()) holds the endpoint's origin,
// scheme and host with an optional port ("https://example.org" or
// "http://127.0.0.1:8080"). Earlier versions read the file in the game's data folder
// ("./data/tessary_host"), among the files the build writes: it is still read there when
// the settings folder has none; a settings folder refused as another user's is not read
// at all. The scheme may be written in any case ("HTTPS://"), and a byte-order mark before
// it is passed over. Without either file, or with anything but an http or https origin in
// it, no address is known and every request fails as unreachable.
//
// The login carries the password's digest in its query, which is as good as the
// password to anyone on the way: a plain http origin is refused unless its host is
// this machine (127.0.0.1, [::1] or localhost, as the transfer itself reads the address,
// with no user part), and the refusal is told apart from a missing address so the
// player can be told why.
#include <string>

namespace tessary {

class Endpoint {
public:
    static constexpr const char* CONFIG_FILE = "tessary_host";
    static constexpr const char* SITE_FOLDER = "/Quorveld/";
    static constexpr const char* DATABASE_FOLDER = "/Quorveld/tessary/";

    // The address file in the settings folder; "" when no settings folder is known or it
    // is refused (kit::SettingsStore::folderRefusal).
    static std::string hostFile();

    // What the address file gives, read afresh on each call.
    enum class State { Missing, PlainHttp, Usable };
    struct Address {
        State state = State::Missing;
        std::string origin;  // without a trailing slash; set only when usable
    };
    // Requests go to origin + DATABASE_FOLDER + path; the account page to
    // origin + SITE_FOLDER + page.
    static Address address();

    // Whether an http or https origin names this machine for certain: its host, as the
    // transfer reads it, is 127.0.0.1, [::1] or localhost, and it has no user part.
    static bool isLoopback(const std::string& origin);
};

} // namespace tessary
