#pragma once
// Where Tessary/Net lives. The address is configuration, not code: the first line of
// the file "tessary_host" in the game's data folder ("./data/tessary_host") holds the
// endpoint's origin, scheme and host with an optional port ("https://example.org" or
// "http://127.0.0.1:8080"). Without the file, or with anything but an http or https
// origin in it, no address is known and every request fails as unreachable.
#include <optional>
#include <string>

namespace tessary {

class Endpoint {
public:
    static constexpr const char* CONFIG_FILE = "tessary_host";
    static constexpr const char* SITE_FOLDER = "/Quorveld/";
    static constexpr const char* DATABASE_FOLDER = "/Quorveld/tessary/";

    // The configured origin without a trailing slash; read afresh on each call.
    static std::optional<std::string> origin();
    // A request of the database folder ("list_saves.php" ...), or a page of the site.
    static std::optional<std::string> databaseUrl(const std::string& pathAndQuery);
    static std::optional<std::string> siteUrl(const std::string& page);
};

} // namespace tessary
