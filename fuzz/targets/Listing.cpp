// A list reply from the online host: the listing, then each listed head inflated as a
// slot row does. A malformed listing is refused whole; a bad head inflates to nothing.
#include <cstdlib>

#include "tessary/SavePacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto listing = tessary::SavePacket::parseListing(kit::ByteArray(std::vector<uint8_t>(data, data + size)));
    if (!listing) return 0;
    if (listing->saves.size() != listing->headers.size()) std::abort();
    for (const auto& head : listing->headers) {
        if (tessary::SavePacket::inflateHead(head).length() > tessary::SavePacket::MAX_HEAD_BYTES) std::abort();
    }
    return 0;
}
