// The media tool on broken picture tables: it stops with the file and line, and replaces no
// picture of the run folder with a half-made one.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {
struct ToolRun {
  int status;
  std::string output;
};

ToolRun runTool(const std::string& args) {
  std::string cmd = "tools/media/quorveld_media " + args + " 2>&1";
  ToolRun r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 256> buf;
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  r.status = pclose(p);
  return r;
}
}  // namespace

TEST(MediaTool, UnknownBodyPlanStopsWithFileAndLine) {
  const char* fixtures = std::getenv("QUORVELD_TEST_FIXTURES");
  ASSERT_NE(fixtures, nullptr);
  ASSERT_TRUE(fs::exists("tools/media/quorveld_media"));
  // Other checkouts may run this test at the same time: the folder is this process's own.
  fs::path out = fs::temp_directory_path() / ("quorveld-media-bad-kinds-" + std::to_string(getpid()));
  fs::remove_all(out);
  ToolRun r = runTool(std::string(fixtures) + "/media/bad-kinds " + out.string());
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("creatures.txt:3: unknown body plan tentacled"), std::string::npos) << r.output;
  // The core sheet is written whole or not at all.
  EXPECT_FALSE(fs::exists(out / "data" / "core.png"));
  EXPECT_FALSE(fs::exists(out / "data" / "core.png.tmp"));
  fs::remove_all(out);
}

TEST(MediaTool, MissingArgumentsPrintUsage) {
  ToolRun r = runTool("");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("usage:"), std::string::npos);
}
