/*
 * Splits a saved game at the end of its head, compresses both parts and joins them behind a
 * two-byte length; the way back inflates each part within a bound and joins them again. Listings
 * are cut into still compressed heads, named by their place in the reply. A length is checked
 * before the bytes it covers are copied, and failures come back as nullopt.
 */
#include "tessary/SavePacket.h"

#include <cctype>
#include <cstdio>
#include <string_view>

namespace tessary {

namespace {
constexpr const char* SLOT_PREFIX = "save";
// Nine digits reach 999999999, below the 2147483647 an int holds; ten could overflow.
constexpr size_t MAX_SLOT_DIGITS = 9;  // keeps the number within an int

// The signed 16-bit big-endian length at `at`; the caller has checked two bytes are there.
int lengthAt(const kit::ByteArray& bytes, size_t at) {
    // The narrowing makes the top bit a sign: bytes 80 00 give -32768, which both callers refuse
    // before casting to size_t.
    auto raw = static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
    return static_cast<int16_t>(raw);
}
} // namespace

std::optional<kit::ByteArray> SavePacket::pack(const kit::ByteArray& save, size_t headEnd) {
    if (headEnd > save.length()) return std::nullopt;
    kit::ByteArray head, rest;
    head.writeRaw(save.data(), headEnd);
    rest.writeRaw(save.data() + headEnd, save.length() - headEnd);
    head.compress();
    rest.compress();
    if (head.length() > MAX_COMPRESSED_HEAD) return std::nullopt;
    kit::ByteArray packet;
    packet.writeShort(static_cast<int>(head.length()));
    packet.writeBytes(head);
    packet.writeBytes(rest);
    return packet;
}

std::optional<kit::ByteArray> SavePacket::inflatePart(const kit::ByteArray& src, size_t from, size_t n,
                                                      size_t maxOutput) {
    kit::ByteArray part;
    part.writeRaw(src.data() + from, n);
    if (!part.uncompress(maxOutput)) return std::nullopt;
    return part;
}

std::optional<kit::ByteArray> SavePacket::unpack(const kit::ByteArray& reply) {
    if (reply.length() < LENGTH_BYTES) return std::nullopt;
    int n = lengthAt(reply, 0);
    if (n < 0 || LENGTH_BYTES + size_t(n) > reply.length()) return std::nullopt;
    size_t restAt = LENGTH_BYTES + size_t(n);
    auto head = inflatePart(reply, LENGTH_BYTES, size_t(n), MAX_HEAD_BYTES);
    if (!head) return std::nullopt;
    // The rest may use only what the head left of the whole game's bound; the head's own smaller
    // bound keeps this subtraction from wrapping.
    auto rest = inflatePart(reply, restAt, reply.length() - restAt, MAX_SAVE_BYTES - head->length());
    if (!rest) return std::nullopt;
    // Writing starts at the position, so it must stand at the end for the rest to follow the head.
    head->setPosition(head->length());
    head->writeBytes(*rest);
    head->setPosition(0);
    return head;
}

std::optional<SaveListingResult> SavePacket::parseListing(const kit::ByteArray& reply) {
    SaveListingResult result;
    if (reply.length() > MAX_LISTING_BYTES) return std::nullopt;
    if (reply.length() < LENGTH_BYTES) return result;
    for (size_t at = 0; at < reply.length();) {
        if (reply.length() - at < LENGTH_BYTES) return std::nullopt;  // a trailing byte
        int m = lengthAt(reply, at);
        at += LENGTH_BYTES;
        // Comparing with the bytes left cannot wrap, since at never passes the reply's end. A
        // length of 0 passes and still takes a number.
        if (m < 0 || size_t(m) > reply.length() - at) return std::nullopt;
        if (result.saves.size() == MAX_LISTED_SAVES) return std::nullopt;
        kit::ByteArray header;
        header.writeRaw(reply.data() + at, size_t(m));
        header.setPosition(0);
        at += size_t(m);
        // Numbered before the header is added: with no entries yet, the first is save001.
        result.saves.push_back(slotName(static_cast<int>(result.saves.size()) + 1));
        result.headers.push_back(std::move(header));
    }
    return result;
}

std::string SavePacket::slotName(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return SLOT_PREFIX + std::string(digits);
}

int SavePacket::slotId(const std::string& name) {
    std::string_view prefix = SLOT_PREFIX;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size());
    if (digits.size() > MAX_SLOT_DIGITS) return 0;
    int id = 0;
    // For save012 the id runs 0, 1, 12. The name save000 also gives 0, the answer for no slot.
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        id = id * 10 + (c - '0');
    }
    return id;
}

} // namespace tessary
