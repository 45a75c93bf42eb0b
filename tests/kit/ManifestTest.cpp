/*
 * Checks kit::Manifest, which turns a serialized array of asset records into AssetData and back.
 * Hand-written text tests the reader by itself, a round trip tests the writer against the reader,
 * and a table of broken texts pins the exact message of each ManifestError. Strings are written as
 * y, a length and the escaped text, and each one read joins a table that R with an index refers
 * back to.
 */
#include "kit/Manifest.h"

#include <gtest/gtest.h>

using kit::AssetData;
using kit::AssetType;
using kit::Manifest;

namespace {
// One record written out by hand: class and field names as texts, the type by name.
const std::string kCore =
    "cy16:openfl.AssetDatay2:idy15:data%2Fcore.pngy4:pathR2y4:typewy16:openfl.AssetTypey5:IMAGE:0g";
}

// The length before a string counts its escaped form: "data%2Fcore.png" is 15 characters but reads
// as 13. Strings are numbered from 0 in reading order, so kCore leaves openfl.AssetData at 0, id
// at 1, data/core.png at 2, path at 3, type at 4 and openfl.AssetType at 5, which the second
// record reuses.
TEST(Manifest, ReadsRecordsTextReferencesEnumsAndEmptyElements) {
    // Second record: texts repeated by reference, the type by index, a "+" for a space.
    std::string text = "a" + kCore + "n" +
                       "cR0R1y15:sound%2Fhit.oggR3y16:sound%2Fhit+.oggR4jR5:5:0g"
                       "u3h";
    auto records = Manifest::parse(text);
    // The n between the records and the u3 after them stand for empty elements, which add no
    // record.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, "data/core.png");
    EXPECT_EQ(records[0].path, "data/core.png");
    EXPECT_EQ(records[0].type, AssetType::IMAGE);
    EXPECT_EQ(records[1].id, "sound/hit.ogg");
    EXPECT_EQ(records[1].path, "sound/hit .ogg");
    EXPECT_EQ(records[1].type, AssetType::SOUND);
}

TEST(Manifest, WrittenManifestsReadBack) {
    // The third id mixes non-ASCII letters, a space, a slash, a percent sign and a plus; the
    // writer has to escape the plus, since the reader takes a bare one as a space.
    std::vector<AssetData> in = {{"data/items", "data/items", AssetType::BINARY},
                                 {"sound/title.ogg", "sound/title.ogg", AssetType::MUSIC},
                                 {"é ü/%+", "p", AssetType::TEXT}};
    auto out = Manifest::parse(Manifest::serialize(in));
    ASSERT_EQ(out.size(), in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        EXPECT_EQ(out[i].id, in[i].id);
        EXPECT_EQ(out[i].path, in[i].path);
        EXPECT_EQ(out[i].type, in[i].type);
    }
    // An empty array is a valid manifest with no records, unlike an empty text, which is an error.
    EXPECT_TRUE(Manifest::parse("ah").empty());
}

TEST(Manifest, ErrorTexts) {
    // Each text goes wrong in one place. In the second "Invalid string reference" case, for
    // instance, only the class name has been read, so index 0 exists and R1 points past the table.
    const std::pair<std::string, std::string> cases[] = {
        {"acy9:my.Recordg", "Class not found my.Record"},
        {"ay99:abc", "Invalid string length"},
        {"ay-1:abc", "Invalid string length"},
        {"ay3abc", "Invalid string length"},
        {"aR0h", "Invalid string reference"},
        {"acy16:openfl.AssetDataR1y1:xg", "Invalid string reference"},
        {"awy7:my.Kindy5:IMAGE:0h", "Enum not found my.Kind"},
        {"ajy16:openfl.AssetType:8:0h", "Unknown enum index openfl.AssetType@8"},
        {"ajy16:openfl.AssetType:-1:0h", "Unknown enum index openfl.AssetType@-1"},
        {"awy16:openfl.AssetTypey4:SONG:0h", "No such constructor SONG"},
        {"awy16:openfl.AssetTypey5:IMAGE:1nh", "Constructor IMAGE does not need parameters"},
        {"awy16:openfl.AssetTypey5:IMAGEh", "Invalid enum format"},
        {"a", "Invalid array"},
        {"acy16:openfl.AssetData", "Invalid object"},
        {"acy16:openfl.AssetDatany1:xg", "Invalid object key"},
        {"acy16:openfl.AssetDatay2:idy1:xgh", "Incomplete asset record"},
        {"ay1:xh", "Manifest element is not an asset record"},
        {"y1:x", "Manifest is not an array of asset records"},
        {"ax", "Invalid char x at position 1"},
        {"", "Unexpected end at position 0"},
        {std::string(100, 'a'), "Manifest nested too deeply"},
    };
    for (const auto& [text, message] : cases) {
        try {
            Manifest::parse(text);
            // Reached only when parse returns normally; an exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "no error for " << text;
        } catch (const kit::ManifestError& e) {
            EXPECT_EQ(e.what(), message) << text;
        }
    }
}
