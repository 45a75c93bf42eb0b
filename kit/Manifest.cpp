/*
 * Turns manifest text into asset records by recursive descent and writes records back as such
 * text. parse() makes one Reader, whose value() takes a single character and hands over to the
 * method for that kind of value; array(), record() and the enum readers call value() again for
 * what they contain. They share the position, which only moves forward, and the list of texts read
 * so far, which references index. A ManifestError thrown at any depth leaves through parse(), so
 * no partial result is returned. serialize() numbers its texts the way the Reader does.
 */
#include "kit/Manifest.h"

#include <cstdint>
#include <optional>

namespace kit {

namespace {

// One value of the serialization, as far as manifests need them.
struct Value {
    enum Kind { Null, Text, Array, Record, Enum } kind = Null;
    std::string text;
    std::vector<AssetData> records;  // Array: its non-empty record elements
    AssetData record;                // Record
    AssetType type = AssetType::BINARY;
};

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    Value value(int depth = 0) {
        // Bounds the recursion: the outermost value is at depth 0, and one at depth 65 throws
        // instead of using up the stack.
        if (depth > kMaxDepth) throw ManifestError("Manifest nested too deeply");
        if (pos_ >= s_.size()) throw ManifestError("Unexpected end at position " + std::to_string(pos_));
        char c = s_[pos_++];
        switch (c) {
        case 'n': return Value{};
        case 'y': return textValue();
        case 'R': {
            int64_t n = digits();
            // Only a text already read can be repeated: after two texts, R0 and R1 are valid and
            // R2 throws.
            if (n < 0 || n >= int64_t(texts_.size())) throw ManifestError("Invalid string reference");
            Value v;
            v.kind = Value::Text;
            v.text = texts_[size_t(n)];
            return v;
        }
        case 'a': return array(depth);
        case 'c': return record(depth);
        case 'w': return enumByName(depth);
        case 'j': return enumByIndex(depth);
        default:
            throw ManifestError(std::string("Invalid char ") + c + " at position " + std::to_string(pos_ - 1));
        }
    }

private:
    static constexpr int kMaxDepth = 64;

    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }

    // A decimal number with an optional leading minus; no digits read as 0.
    int64_t digits() {
        int64_t k = 0;
        bool negative = false;
        size_t start = pos_;
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '-') {
                // A minus counts only as the first character: "5-3" stops after the 5.
                if (pos_ != start) break;
                negative = true;
                ++pos_;
                continue;
            }
            if (c < '0' || c > '9') break;
            // From 2^40 on, further digits are consumed but not added, so k cannot overflow
            // however long the number is.
            if (k < (int64_t(1) << 40)) k = k * 10 + (c - '0');
            ++pos_;
        }
        return negative ? -k : k;
    }

    Value textValue() {
        int64_t len = digits();
        // The ':' is tested first: finding it proves pos_ is inside the text, so the unsigned
        // subtraction cannot wrap.
        if (peek() != ':' || len < 0 || int64_t(s_.size() - pos_ - 1) < len)
            throw ManifestError("Invalid string length");
        ++pos_;
        Value v;
        v.kind = Value::Text;
        v.text = Manifest::urlDecode(s_.substr(pos_, size_t(len)));
        pos_ += size_t(len);
        // Every text takes a number, even one in a field that record() ignores; skipping one would
        // shift all later references.
        texts_.push_back(v.text);
        return v;
    }

    // A value that is not text yields the word null, so the checks in record() and checkEnum()
    // fail with that word in their message.
    std::string name(int depth) {
        Value v = value(depth + 1);
        return v.kind == Value::Text ? v.text : std::string("null");
    }

    Value array(int depth) {
        Value out;
        out.kind = Value::Array;
        for (;;) {
            if (pos_ >= s_.size()) throw ManifestError("Invalid array");
            char c = s_[pos_];
            if (c == 'h') {
                ++pos_;
                return out;
            }
            if (c == 'u') {
                ++pos_;
                digits();  // a run of empty elements: nothing to keep
                continue;
            }
            Value e = value(depth + 1);
            if (e.kind == Value::Record) out.records.push_back(std::move(e.record));
            else if (e.kind != Value::Null) throw ManifestError("Manifest element is not an asset record");
        }
    }

    // Fields may come in any order, and a repeated one overwrites the earlier. An unknown field is
    // still read in full, then dropped, to keep the position and the text numbers right.
    Value record(int depth) {
        std::string cls = name(depth);
        if (cls != Manifest::RECORD_CLASS) throw ManifestError("Class not found " + cls);
        bool hasId = false, hasPath = false, hasType = false;
        Value out;
        out.kind = Value::Record;
        for (;;) {
            if (pos_ >= s_.size()) throw ManifestError("Invalid object");
            // No value starts with 'g', so it can be told from a key before reading one.
            if (s_[pos_] == 'g') break;
            Value key = value(depth + 1);
            if (key.kind != Value::Text) throw ManifestError("Invalid object key");
            Value v = value(depth + 1);
            if (key.text == "id" && v.kind == Value::Text) {
                out.record.id = v.text;
                hasId = true;
            } else if (key.text == "path" && v.kind == Value::Text) {
                out.record.path = v.text;
                hasPath = true;
            } else if (key.text == "type" && v.kind == Value::Enum) {
                out.record.type = v.type;
                hasType = true;
            } else if (key.text == "id" || key.text == "path" || key.text == "type") {
                throw ManifestError("Invalid asset record field " + key.text);
            }
        }
        ++pos_;
        // The type has a default, so without these flags a record with no type would pass as
        // BINARY.
        if (!hasId || !hasPath || !hasType) throw ManifestError("Incomplete asset record");
        return out;
    }

    void checkEnum(const std::string& e) {
        if (e != Manifest::TYPE_ENUM) throw ManifestError("Enum not found " + e);
    }

    Value enumArgs(AssetType t) {
        if (peek() != ':') throw ManifestError("Invalid enum format");
        ++pos_;
        // The argument count must be 0, and the count is all that is read here; a 'g' after it
        // belongs to record().
        if (digits() != 0)
            throw ManifestError(std::string("Constructor ") + assetTypeName(t) + " does not need parameters");
        Value v;
        v.kind = Value::Enum;
        v.type = t;
        return v;
    }

    Value enumByName(int depth) {
        std::string e = name(depth);
        checkEnum(e);
        std::string ctor = name(depth);
        std::optional<AssetType> t = assetTypeFromName(ctor);
        if (!t) throw ManifestError("No such constructor " + ctor);
        return enumArgs(*t);
    }

    Value enumByIndex(int depth) {
        std::string e = name(depth);
        checkEnum(e);
        ++pos_;  // the ':' before the index
        int64_t index = digits();
        // Checked before the cast, so the AssetType made below lies within 0 to kAssetTypeCount -
        // 1.
        if (index < 0 || index >= kAssetTypeCount)
            throw ManifestError("Unknown enum index " + e + "@" + std::to_string(index));
        return enumArgs(static_cast<AssetType>(index));
    }

    // A view, not a copy: the text must outlive the Reader, as it does in parse().
    std::string_view s_;
    size_t pos_ = 0;
    std::vector<std::string> texts_;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::vector<AssetData> Manifest::parse(std::string_view text) {
    Reader r(text);
    Value v = r.value();
    if (v.kind != Value::Array) throw ManifestError("Manifest is not an array of asset records");
    // A plain return would copy a member of a local, so the move is spelled out.
    return std::move(v.records);
}

std::string Manifest::urlDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, an 'A'. A '%' without two hexadecimal digits after it
            // is kept as it stands.
            out += char(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Manifest::urlEncode(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that a byte above 127 gives table indexes of 0 to 15: 0xC3 becomes "%C3".
    for (unsigned char c : s) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// No records give "ah". If the first record's id and path are equal, the path is written as R2:
// the class name, the key "id" and the id itself took 0 to 2.
std::string Manifest::serialize(const std::vector<AssetData>& records) {
    std::vector<std::string> seen;
    std::string out = "a";
    auto text = [&](const std::string& t) {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] == t) {
                out += "R" + std::to_string(i);
                return;
            }
        seen.push_back(t);
        std::string enc = urlEncode(t);
        // The length counts encoded characters: "a b" becomes "y5:a%20b".
        out += "y" + std::to_string(enc.size()) + ":" + enc;
    };
    for (const AssetData& r : records) {
        out += "c";
        text(RECORD_CLASS);
        text("id");
        text(r.id);
        text("path");
        text(r.path);
        text("type");
        out += "w";
        text(TYPE_ENUM);
        text(assetTypeName(r.type));
        out += ":0g";
    }
    return out + "h";
}

} // namespace kit
