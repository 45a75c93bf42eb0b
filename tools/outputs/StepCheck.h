#pragma once
// Before a build step runs, the files it wrote last are compared with its record
// (StepRecord): one that is missing, cut short, grown, changed, or something else in its
// place, is removed, and the step's mark (a file in the build folder that the step's
// command depends on) is written anew, so that the build runs the step again and the
// file is made again as it was. A step whose files are all as recorded keeps its mark as
// it was, and the build leaves it alone: ninja looks at the mark again once the check has
// run (restat). A step with no record that reads, or a record of other files than it
// declares now, is run again whole. A folder, a link or a FIFO where a step writes a file
// is not removed, since it may hold or point at what someone keeps: it is moved aside,
// beside it, to "<file>.set-aside" (or "-2", "-3" ...), and the build says where
// (OutputFile); so is anything but a folder where a folder of the step's files belongs,
// before any file is looked at through it (OutputFolder). The temporaries a stopped
// writer left beside the step's files are removed, whether the step runs again or not.
#include <optional>
#include <string>
#include <vector>

#include "OutputFile.h"

namespace outputs {

class StepCheck {
public:
    struct Paths {
        std::string declared;  // the step's declared files (DeclaredFiles)
        std::string record;    // its record (StepRecord)
        std::string mark;      // written when the step must run again
        std::string runDir;    // the folder the files are in
    };

    // Checks, removes what is not as recorded, and marks the step when it must run again.
    // Answers what was found, a line each, for the build's output (empty when nothing
    // was). std::runtime_error when what has taken a file's place cannot be moved aside.
    static std::vector<std::string> run(const Paths& paths);

private:
    // The files the step declares, read once for every look below (DeclaredFiles).
    using Declared = std::vector<std::string>;

    // Each file of the record that is not as recorded, said; none when the step has no
    // record of its declared files (then *recorded is false).
    static std::vector<std::string> damagedFiles(const Paths& paths, const Declared& declared, bool& recorded);
    // Each folder, link or FIFO standing where the step writes a file, moved aside, said.
    static std::vector<std::string> notOursInTheWay(const Paths& paths, const Declared& declared);
    // Each link, file or FIFO standing where a folder of the step's files belongs, moved
    // aside, said.
    static std::vector<std::string> foldersNotOurs(const Paths& paths, const Declared& declared);
    // The temporaries no writer holds beside the step's files removed; anything but a
    // file under such a name moved aside, said.
    static std::vector<std::string> staleTemporaries(const Paths& paths, const Declared& declared);
    // Clears the file's place: a file is removed, anything else moved aside (where to,
    // answered).
    static std::optional<OutputFile::SetAside> removeInTheWay(const std::string& file);
};

} // namespace outputs
