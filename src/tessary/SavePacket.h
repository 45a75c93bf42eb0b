#pragma once
// The forms a saved game takes on the wire, built and taken apart without touching
// the network. Everything here reads bytes from an untrusted server, so every length
// is checked against the bytes that are really there and every inflation is bounded;
// a malformed reply is refused whole (nullopt), never read in part.
//
// Packet (upload body, download reply), big-endian:
//     n: signed 16 bits, the length of the compressed head
//     n bytes: the head of the saved game (up to Main::header_pos), zlib
//     the rest: the remainder of the saved game, zlib
// Listing (reply of the list request): entries end to end, each a signed 16-bit
// length m and m bytes of a compressed head; no count, no terminator.
#include <cstddef>
#include <optional>
#include <string>

#include "kit/ByteArray.h"
#include "tessary/SaveListingResult.h"

namespace tessary {

class SavePacket {
public:
    // A compressed head must fit its signed 16-bit length.
    static constexpr size_t MAX_COMPRESSED_HEAD = 32767;
    // Bounds on what a download may inflate to: a head, and a whole saved game.
    static constexpr size_t MAX_HEAD_BYTES = 1u << 20;
    static constexpr size_t MAX_SAVE_BYTES = 16u << 20;
    // Names in a listing carry at least three digits; a listing is refused beyond this.
    static constexpr size_t MAX_LISTED_SAVES = 999;
    // And beyond this many bytes: three times what nine heads of the largest size take,
    // and a thousand of a grown game's.
    static constexpr size_t MAX_LISTING_BYTES = 1u << 20;

    // The packet of an uncompressed saved game whose head ends at headEnd; nullopt when
    // the compressed head does not fit its length field (nothing may then be sent).
    static std::optional<kit::ByteArray> pack(const kit::ByteArray& save, size_t headEnd);
    // The uncompressed saved game of a download reply (head and rest joined); nullopt
    // when the reply is cut short, a length is negative or runs past the reply, or a
    // part is not zlib data within the bounds above.
    static std::optional<kit::ByteArray> unpack(const kit::ByteArray& reply);
    // The listing of a list reply; a reply of 0 or 1 byte is an empty listing. nullopt
    // when an entry's length is negative or runs past the reply, a single byte trails
    // the last entry, or there are more than MAX_LISTED_SAVES entries or
    // MAX_LISTING_BYTES bytes.
    static std::optional<SaveListingResult> parseListing(const kit::ByteArray& reply);
    // "save" and the number written with at least three digits: save001 ... save1000.
    static std::string slotName(int number);
    // The number a listed slot name stands for (save012 -> 12), 0 for anything else.
    static int slotId(const std::string& name);

private:
    static constexpr size_t LENGTH_BYTES = 2;
    // Bytes from..from+n of src, inflated in place within maxOutput; nullopt on failure.
    static std::optional<kit::ByteArray> inflatePart(const kit::ByteArray& src, size_t from, size_t n,
                                                     size_t maxOutput);
};

} // namespace tessary
