#pragma once
// What a build step wrote, recorded right after it ran: each file it declares, with its
// size and digest (kit::FileDigests' list, in the build folder, apart from the player's).
// The next build checks the files against it (StepCheck), and the list the game checks
// at start is made from the records alone (AssetList), never from the files as they are
// found later.
#include <string>

#include "kit/FileDigests.h"

namespace outputs {

class StepRecord {
public:
    // Writes the record of the declared files of the run folder; std::runtime_error naming
    // the file when the step did not write one it declares.
    static void write(const std::string& declaredPath, const std::string& recordPath, const std::string& runDir);
    // The record as written, its files taken in `runDir`; kit::FileError when it does not read.
    static kit::FileDigests read(const std::string& recordPath, const std::string& runDir);
};

} // namespace outputs
