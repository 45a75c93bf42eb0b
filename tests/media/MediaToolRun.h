#pragma once
// Runs the media tool of the build (from the run folder, where the tests run) and collects
// its exit status and everything it printed.
#include <array>
#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace media_test {

struct ToolRun {
  int status = -1;  // the exit status, or -1 when the tool could not be run
  std::string output;

  static ToolRun of(const std::string& args) {
    std::string cmd = "tools/media/quorveld_media " + args + " 2>&1";
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 256> buf;
    while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
  }
};

}  // namespace media_test
