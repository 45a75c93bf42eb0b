#pragma once
// The folders of the run folder the build writes into (data/, sound/) are the build's own,
// as its files are: each is made when it is missing, and anything else standing at its
// name (a link to a folder elsewhere, a file, a FIFO), which the build did not make and
// which may hold or point at what someone keeps, is moved aside, beside it, to
// "<name>.set-aside" (or "-2", "-3" ...), never written through. The run folder itself is
// taken as it is named.
//
//   for (const auto& line : OutputFolder::make(run, "data")) std::printf("%s\n", line.c_str());
#include <string>
#include <vector>

namespace outputs {

class OutputFolder {
public:
    // Makes `relative` (a folder of the run folder, "data" or "a/b") a folder of the
    // build's own, every step of it, the run folder first made when it is missing. What
    // was moved aside, said, a line each ("\"data\" is a link: moved to ..."). std::runtime_error
    // naming the folder when it cannot be made or what is in its place cannot be moved.
    static std::vector<std::string> make(const std::string& runDir, const std::string& relative);
    // As make, but only what stands in the way is moved aside: nothing is made (the build's
    // check, before a step runs, which makes its folders itself).
    static std::vector<std::string> clear(const std::string& runDir, const std::string& relative);

private:
    static std::vector<std::string> walk(const std::string& runDir, const std::string& relative, bool making);
};

} // namespace outputs
