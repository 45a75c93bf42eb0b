// A list reply from the online host, as the client takes it apart: a malformed listing
// is refused whole; a listing that passes names its slots save001, save002 ... and
// holds no more heads nor bytes than its bounds. The rows built from it are fuzzed by
// SlotRows.
#include <cstdlib>

#include "tessary/SavePacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tessary::SavePacket;
    auto listing = SavePacket::parseListing(kit::ByteArray(std::vector<uint8_t>(data, data + size)));
    if (!listing) return 0;
    if (listing->saves.size() != listing->headers.size()) std::abort();
    if (listing->saves.size() > SavePacket::MAX_LISTED_SAVES || size > SavePacket::MAX_LISTING_BYTES) std::abort();
    size_t bytes = 0;
    for (size_t k = 0; k < listing->saves.size(); ++k) {
        if (SavePacket::slotId(listing->saves[k]) != static_cast<int>(k) + 1) std::abort();
        bytes += listing->headers[k].length();
    }
    if (bytes > size) std::abort();
    return 0;
}
