// The media tool on broken picture tables: it stops with the file and line, and replaces no
// picture of the run folder with a half-made one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "FixturesFolder.h"
#include "media/MediaToolRun.h"

namespace fs = std::filesystem;
using media_test::ToolRun;

namespace {

// A copy of the game's picture sources in a folder of this process's own, with one table
// to break, beside a run folder holding copies of the compiled catalogues.
class BrokenSources {
 public:
  explicit BrokenSources(const std::string& tag)
      : root_(fs::temp_directory_path() / ("quorveld-media-" + tag + "-" + std::to_string(getpid()))) {
    fs::path source = test_fixtures::sourceRoot() / "assets" / "images";
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets");
    fs::copy(source, root_ / "assets" / "images", fs::copy_options::recursive);
    fs::create_directories(root_ / "run" / "data");
    for (const char* c : {"followers", "equipment", "items", "books", "skills", "spells", "tiles"})
      if (fs::exists(fs::path("data") / c)) fs::copy_file(fs::path("data") / c, root_ / "run" / "data" / c);
  }
  ~BrokenSources() { fs::remove_all(root_); }

  // The lines of icons.txt, to edit and write back.
  std::vector<std::string> iconRows() const {
    std::ifstream in(icons());
    std::vector<std::string> rows;
    for (std::string l; std::getline(in, l);) rows.push_back(l);
    return rows;
  }
  void writeIconRows(const std::vector<std::string>& rows) const {
    std::ofstream out(icons());
    for (const std::string& r : rows) out << r << "\n";
  }
  ToolRun paint() const { return ToolRun::of((root_ / "assets").string() + " " + (root_ / "run").string()); }
  ToolRun report() const { return ToolRun::of((root_ / "assets").string() + " . --report " + reportFile().string()); }
  // The symbol the report gives the picture of that section and name, or empty.
  std::string reportedSymbol(const std::string& section, const std::string& name) const {
    std::ifstream in(reportFile());
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> f;
      std::istringstream ls(line);
      for (std::string v; std::getline(ls, v, '\t');) f.push_back(v);
      if (f.size() > 4 && f[0] == section && f[2] == name) return f[4];
    }
    return "";
  }
  fs::path runData() const { return root_ / "run" / "data"; }

 private:
  fs::path icons() const { return root_ / "assets" / "images" / "icons.txt"; }
  fs::path reportFile() const { return root_ / "report.txt"; }
  fs::path root_;
};

}  // namespace

TEST(MediaTool, UnknownBodyPlanStopsWithFileAndLine) {
  ASSERT_TRUE(fs::exists("tools/media/quorveld_media"));
  // Other checkouts may run this test at the same time: the folder is this process's own.
  fs::path out = fs::temp_directory_path() / ("quorveld-media-bad-kinds-" + std::to_string(getpid()));
  fs::remove_all(out);
  ToolRun r = ToolRun::of((test_fixtures::fixturesFolder() / "media" / "bad-kinds").string() + " " + out.string());
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("creatures.txt:3: unknown body plan tentacled"), std::string::npos) << r.output;
  // The core sheet is written whole or not at all, and no temporary of it is left.
  EXPECT_FALSE(fs::exists(out / "data" / "core.png"));
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(out / "data", ec))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path() << " is left";
  fs::remove_all(out);
}

TEST(MediaTool, MissingArgumentsPrintUsage) {
  ToolRun r = ToolRun::of("");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("usage:"), std::string::npos);
}

TEST(MediaTool, ANameNoIconRowMatchesStopsThePaintingAndNamesIt) {
  ASSERT_TRUE(fs::exists("data/equipment"));
  BrokenSources src("unmatched-icon");
  std::vector<std::string> rows;
  for (const std::string& r : src.iconRows())
    if (r.rfind("harpoon ", 0) != 0) rows.push_back(r);
  src.writeIconRows(rows);
  ToolRun r = src.paint();
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("icons.txt: no keyword matches weapon"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("'Harpoon'"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(src.runData() / "core.png"));
}

TEST(MediaTool, BrokenIconRowsStopWithFileAndLine) {
  const struct {
    const char* row;
    const char* message;
  } cases[] = {
      {"stale_loaf    loaf", "expected a keyword and a known symbol"},
      {"bread_roll    bread   red", "symbol bread takes no tint"},
      {"teal_apple    apple   sea", "unknown colour sea"},
      {"odd_thing     potion  +nosuch", "unknown badge symbol nosuch"},
  };
  for (const auto& c : cases) {
    BrokenSources src("bad-icon-row");
    auto rows = src.iconRows();
    rows.push_back(c.row);
    src.writeIconRows(rows);
    ToolRun r = src.report();
    EXPECT_NE(r.status, 0) << c.row;
    std::string want = "icons.txt:" + std::to_string(rows.size()) + ": " + c.message;
    EXPECT_NE(r.output.find(want), std::string::npos) << c.row << "\n" << r.output;
  }
}

TEST(MediaTool, IconKeywordsMatchWholeWordsOnly) {
  // With their own rows gone, these names are matched by no row at all: not by keywords
  // hiding inside their longer words.
  BrokenSources src("whole-words");
  std::vector<std::string> rows;
  for (const std::string& r : src.iconRows())
    if (r.rfind("harpoon ", 0) && r.rfind("knives ", 0) && r.rfind("pear* ", 0) && r.rfind("grape* ", 0)) rows.push_back(r);
  for (const char* r : {"harp   note", "throw  rock", "pea    bubbles", "ape    skull"}) rows.push_back(r);
  src.writeIconRows(rows);
  ToolRun r = src.report();
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(src.reportedSymbol("weapon", "Harpoon"), "-");
  EXPECT_EQ(src.reportedSymbol("weapon", "Throwing Knives"), "-");
  EXPECT_EQ(src.reportedSymbol("item", "Pear"), "-");
  EXPECT_EQ(src.reportedSymbol("item", "Grape"), "-");
}
