/*
 * Turns the files a step declares into a text of their digests on disk, and parses that text back
 * for later checks.
 */
#include "StepRecord.h"

#include <stdexcept>

#include "DeclaredFiles.h"
#include "OutputFile.h"
#include "kit/Files.h"

namespace outputs {

namespace {
// No record comes near this; a larger one is not a record.
constexpr size_t MOST_RECORD_BYTES = 1u << 20;
}  // namespace

void StepRecord::write(const std::string& declaredPath, const std::string& recordPath, const std::string& runDir) {
    std::string text;
    try {
        text = kit::FileDigests::describe(runDir, DeclaredFiles::read(declaredPath));
    } catch (const kit::FileError& e) {
        throw std::runtime_error("the step declares a file it did not write: " + std::string(e.what()));
    }
    // Reached only when each declared file could be described, so a failure above leaves the
    // earlier record as it was.
    OutputFile::write(recordPath, text);
}

kit::FileDigests StepRecord::read(const std::string& recordPath, const std::string& runDir) {
    return kit::FileDigests::parse(kit::Files::readText(recordPath, MOST_RECORD_BYTES), runDir, recordPath);
}

} // namespace outputs
