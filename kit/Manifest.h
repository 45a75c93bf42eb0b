#pragma once
// Reads and writes the asset manifest: an array of asset records in the platform's
// text serialization, of which it knows the part manifests use:
//   a ... h        array; inside it "u<count>" is that many empty elements, "n" one
//   n              empty value
//   c<name>...g    record of class <name> ("openfl.AssetData"): field name, value pairs
//   y<len>:<text>  URL-encoded text of <len> encoded characters; each text read gets
//                  the next number from 0, and "R<number>" repeats it
//   w<enum><constructor>:<args>   enumeration value by constructor name
//   j<enum>:<index>:<args>        enumeration value by constructor index
// Errors stop the reading with the platform's texts ("Class not found X",
// "Invalid string length", "Invalid string reference", "Enum not found X",
// "Unknown enum index X@N", ...).
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/AssetType.h"

namespace kit {

class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Manifest {
public:
    static constexpr const char* RECORD_CLASS = "openfl.AssetData";
    static constexpr const char* TYPE_ENUM = "openfl.AssetType";

    // The records in order; empty elements are passed over. Throws ManifestError.
    static std::vector<AssetData> parse(std::string_view text);

    // The text a manifest tool writes for the records (texts repeated by reference,
    // types by constructor name).
    static std::string serialize(const std::vector<AssetData>& records);

    static std::string urlDecode(std::string_view s);
    static std::string urlEncode(std::string_view s);
};

} // namespace kit
