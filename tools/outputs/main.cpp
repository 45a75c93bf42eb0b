// Keeps the files the build writes into the run folder as they were written, and lists
// them for the game (tools/AssetStep.cmake says how the build uses it):
//     quorveld_outputs check <declared files> <record> <mark> <run folder>
//     quorveld_outputs record <declared files> <record> <run folder>
//     quorveld_outputs list <run folder> <music id list> <record>...
//     quorveld_outputs copy <source file> <run folder> <file in it>
// check: before a step, removes what is not as its record says and marks the step to run
// again (StepCheck); record: after it, records what it wrote (StepRecord); list: writes
// the manifest and the list the game checks at start from the records (AssetList); copy:
// a step's file made from a source as it stands, written as every step writes (OutputFile),
// into folders of the build's own (OutputFolder).
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "AssetList.h"
#include "OutputFile.h"
#include "OutputFolder.h"
#include "StepCheck.h"
#include "StepRecord.h"
#include "kit/Files.h"

namespace {

constexpr const char* USAGE =
    "usage: quorveld_outputs check <declared files> <record> <mark> <run folder>\n"
    "       quorveld_outputs record <declared files> <record> <run folder>\n"
    "       quorveld_outputs list <run folder> <music id list> <record>...\n"
    "       quorveld_outputs copy <source file> <run folder> <file in it>\n";

int check(char** a) {
    for (const auto& line : outputs::StepCheck::run({a[0], a[1], a[2], a[3]})) std::cout << line << "\n";
    return 0;
}

int list(int count, char** a) {
    const std::string run = a[0];
    outputs::AssetList assets(std::vector<std::string>(a + 2, a + count), outputs::AssetList::readIdList(a[1]));
    const std::string manifest = assets.manifest();
    // An unchanged file keeps its time.
    outputs::OutputFile::write(run + "/" + outputs::AssetList::MANIFEST, manifest, true);
    outputs::OutputFile::write(run + "/" + outputs::AssetList::CHECKSUMS, assets.checksums(manifest), true);
    return 0;
}

int copy(char** a) {
    const std::string source = a[0], run = a[1], file = a[2];
    const std::string bytes = kit::Files::readText(source);
    for (const auto& line : outputs::OutputFolder::make(run, std::filesystem::path(file).parent_path().string()))
        std::cout << line << "\n";
    outputs::OutputFile::write(run + "/" + file, bytes);
    return 0;
}

int dispatch(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    const int count = argc - 2;
    if (command == "check" && count == 4) return check(argv + 2);
    if (command == "record" && count == 3) {
        outputs::StepRecord::write(argv[2], argv[3], argv[4]);
        return 0;
    }
    if (command == "list" && count >= 2) return list(count, argv + 2);
    if (command == "copy" && count == 3) return copy(argv + 2);
    std::cerr << USAGE;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return dispatch(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "quorveld_outputs: " << e.what() << "\n";
        return 1;
    }
}
