// The manifest in the run folder: well-formed, complete, and typed the way the game asks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "FixturesFolder.h"
#include "media/ManifestReader.h"

namespace fs = std::filesystem;
using media_test::ManifestReader;
using media_test::ManifestRecord;

namespace {

// Binary mode keeps the bytes as they are, which the manifest's string lengths depend on. A file
// that cannot be opened gives an empty string, on which the reader throws.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// If an id is listed twice the later record wins here, so only the test that reads the raw records
// can notice duplicates.
std::map<std::string, ManifestRecord> manifest() {
  std::map<std::string, ManifestRecord> byId;
  for (auto& r : ManifestReader(slurp("manifest")).readAll()) byId[r.id] = r;
  return byId;
}

fs::path sourceRoot() { return test_fixtures::sourceRoot(); }

// Every picture the game's screens, windows and effects load.
const char* kPictures[] = {
    "data/core.png", "data/lofont.png", "data/hifont.png", "data/ui-bg.png", "data/thumb.png",
    "data/noise.png",  "data/disco.png",  "data/torch-light.png", "data/screens.png", "data/backgrounds.png",
    "data/deities.png", "data/map.png", "data/shops.png",
};

}  // namespace

TEST(Manifest, ParsesUnderTheSerializationAndNamesExistingFiles) {
  ASSERT_TRUE(fs::exists("manifest"));
  std::vector<ManifestRecord> records;
  ASSERT_NO_THROW(records = ManifestReader(slurp("manifest")).readAll());
  ASSERT_FALSE(records.empty());
  std::set<std::string> ids;
  for (auto& r : records) {
    EXPECT_TRUE(ids.insert(r.id).second) << "listed twice: " << r.id;
    EXPECT_EQ(r.path, r.id);
    EXPECT_TRUE(fs::is_regular_file(r.path)) << r.path;
  }
}

TEST(Manifest, ListsEveryPictureAsImage) {
  auto m = manifest();
  for (const char* id : kPictures) {
    // The count check must come first: m[id] would insert a blank record for a missing id.
    ASSERT_TRUE(m.count(id)) << id << " missing";
    EXPECT_EQ(m[id].type, "IMAGE") << id;
  }
}

TEST(Manifest, TypesEveryFileOfTheRunFolder) {
  auto m = manifest();
  // The iterator neither descends nor filters, so a subfolder of data would need an entry of its
  // own too, unless skipped below.
  for (const auto& f : fs::directory_iterator("data")) {
    std::string name = f.path().filename().string();
    std::string id = "data/" + name, ext = f.path().extension().string();
    if (name == "custom_followers" || ext == ".tmp") continue;
    ASSERT_TRUE(m.count(id)) << id << " is not listed";
    // The comparison is case-sensitive, and an extension not named here must be listed as BINARY.
    std::string want = ext == ".png" ? "IMAGE" : (ext == ".xml" || ext == ".txt") ? "TEXT" : "BINARY";
    EXPECT_EQ(m[id].type, want) << id;
  }
  // Iterating a folder that does not exist would throw, so a run folder without sound passes.
  if (fs::is_directory("sound"))
    for (const auto& f : fs::directory_iterator("sound")) {
      std::string id = "sound/" + f.path().filename().string();
      ASSERT_TRUE(m.count(id)) << id << " is not listed";
      EXPECT_TRUE(m[id].type == "SOUND" || m[id].type == "MUSIC") << id;
    }
}

TEST(Manifest, ListsEveryPictureTheGameCodeNames) {
  fs::path src = sourceRoot() / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  auto m = manifest();
  for (const auto& f : fs::recursive_directory_iterator(src)) {
    if (!f.is_regular_file()) continue;
    std::string text = slurp(f.path());
    // Finds string literals that open with data/ by plain text search, so those inside comments
    // count as well.
    for (size_t at = text.find("\"data/"); at != std::string::npos; at = text.find("\"data/", at + 1)) {
      size_t end = text.find('"', at + 1);
      // With the opening quote at 10 and the closing one at 24, this takes 13 characters from 11:
      // data/core.png. Without a closing quote the id is empty and is skipped below.
      std::string id = text.substr(at + 1, end == std::string::npos ? 0 : end - at - 1);
      // Skips other files and bare prefixes that code completes at run time. The size test keeps
      // size() - 4 from wrapping around on short ids.
      if (id.size() < 4 || id.compare(id.size() - 4, 4, ".png") != 0) continue;
      ASSERT_TRUE(m.count(id)) << id << " named in " << f.path() << " is not in the manifest";
      EXPECT_EQ(m[id].type, "IMAGE") << id;
    }
  }
}
