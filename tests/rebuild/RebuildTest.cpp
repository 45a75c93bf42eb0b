// What the start check can name, the build makes again: the game's asset steps, as the
// game's build declares them (tests/rebuild/steps), run by ninja in a tree of each test's
// own (ctest may run every test as a process of its own, side by side), with the tools of
// the test tree. Each kind of damage is named by the game's check, at start or when the
// file is read; after one build every file is back as it was built, the list of the game's
// files names the same files with the same digests, and what no step wrote (a stray file,
// the player's server address in the old place) is neither touched nor listed. Nothing a
// build writes goes through a link, and nothing temporary is left beside the game's files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "kit/Assets.h"
#include "kit/FileDigests.h"
#include "kit/Files.h"
#include "outputs/OutputFile.h"
#include "shell/GameFiles.h"

namespace {

namespace fs = std::filesystem;

// The tree of the test running, named after it.
fs::path tree() {
    return fs::path(QUORVELD_STEPS_TREE) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
}
fs::path runFolder() { return tree() / "run"; }
const std::string MANIFEST = "manifest";
// Files no step writes, put beside those the steps write.
const std::map<std::string, std::string> NOT_THE_BUILDS = {
    {"data/notes.txt", "a stray file\n"},
    {"sound/extra.ogg", "not a sound\n"},
    {"data/tessary_host", "https://example.org\n"},  // where earlier versions asked for it
};

// Runs a command line; its output goes to the tree's log, which a failure shows.
int run(const std::string& line) {
    const std::string log = (tree() / "test.log").string();
    return std::system((line + " >" + log + " 2>&1").c_str());
}

std::string buildLog() { return kit::Files::readText((tree() / "test.log").string()); }

int configure() {
    std::string line = std::string(QUORVELD_CMAKE) + " -S " + QUORVELD_SOURCE_DIR + "/tests/rebuild/steps -B " +
                       tree().string() + " -G Ninja -DCMAKE_MAKE_PROGRAM=" + QUORVELD_NINJA +
                       " -DQUORVELD_SOURCE_DIR=" + QUORVELD_SOURCE_DIR;
    for (const auto& [tool, file] : std::map<std::string, std::string>{{"datac", QUORVELD_DATAC},
                                                                       {"quorveld_media", QUORVELD_MEDIA_TOOL},
                                                                       {"quorveld_sound", QUORVELD_SOUND_TOOL},
                                                                       {"quorveld_outputs", QUORVELD_OUTPUTS_TOOL}})
        line += " -DQUORVELD_TOOL_" + tool + "=" + file;
    return run(line);
}

int build() { return run(std::string(QUORVELD_CMAKE) + " --build " + tree().string()); }

// The temporaries lying in the run folder, its data/ and its sound/, as paths in it: none
// once a build is done.
std::vector<std::string> temporaries() {
    std::vector<std::string> found;
    for (const char* folder : {"", "data", "sound"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(runFolder() / folder, ec))
            if (e.path().extension() == outputs::OutputFile::TEMPORARY_SUFFIX)
                found.push_back(e.path().lexically_relative(runFolder()).string());
    }
    return found;
}

// What a folder holds, by name.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

std::string bytesOf(const std::string& path) { return kit::Files::readText((runFolder() / path).string()); }
void write(const std::string& path, const std::string& bytes) { kit::Files::writeText((runFolder() / path).string(), bytes); }

struct Damage {
    const char* what;
    const char* file;
    std::function<void(const std::string&)> apply;
    bool seenAtStart;  // else when the file is first read
};

const Damage DAMAGES[] = {
    {"a catalogue cut short", "data/events", [](const std::string& f) { write(f, bytesOf(f).substr(0, 100)); }, true},
    {"a catalogue a byte other, which the painter reads", "data/spells",
     [](const std::string& f) {
         std::string b = bytesOf(f);
         b[3] ^= 0x5a;
         write(f, b);
     },
     false},
    {"a picture a byte longer", "data/core.png", [](const std::string& f) { write(f, bytesOf(f) + "x"); }, true},
    {"a sound deleted", "sound/click.ogg", [](const std::string& f) { fs::remove(runFolder() / f); }, true},
    {"the licences deleted", "Licenses.txt", [](const std::string& f) { fs::remove(runFolder() / f); }, true},
    {"the volume table a byte other", "data/volume.xml",
     [](const std::string& f) {
         std::string b = bytesOf(f);
         b[b.size() / 2] ^= 0x01;
         write(f, b);
     },
     false},
    {"the manifest a byte other", "manifest",
     [](const std::string& f) {
         std::string b = bytesOf(f);
         b[b.size() / 2] ^= 0x01;
         write(f, b);
     },
     false},
    {"the list itself cut short", "checksums", [](const std::string& f) { write(f, bytesOf(f).substr(0, 50)); }, true},
};

struct RebuildTest : ::testing::Test {
    fs::path testFolder = fs::current_path();
    const fs::path folder = runFolder();
    std::map<std::string, std::string> built;  // every listed file, and the list, as built

    void SetUp() override {
        fs::create_directories(tree());
        ASSERT_EQ(configure(), 0) << buildLog();
        ASSERT_EQ(build(), 0) << buildLog();
        for (const auto& [path, bytes] : NOT_THE_BUILDS) fs::remove(folder / path);
        built["checksums"] = bytesOf("checksums");
        const kit::FileDigests listed = kit::FileDigests::read((folder / "checksums").string());
        for (const auto& entry : listed.entries()) built[entry.path] = bytesOf(entry.path);
    }
    void TearDown() override {
        fs::current_path(testFolder);
        kit::Assets::reset();  // the reads are checked no more
    }

    // What the game's check names in the run folder: at start, or else when each listed
    // file is read; none when everything reads whole.
    std::optional<std::string> named() {
        fs::current_path(folder);
        kit::Assets::reset();
        std::optional<std::string> said = GameFiles::problem();
        try {
            for (const auto& [path, bytes] : built)
                if (!said && path != GameFiles::CHECKSUMS && path != MANIFEST) kit::Assets::getBytes(path);
        } catch (const kit::FileCheckError& e) {
            said = std::string("when read: ") + e.what();
        }
        fs::current_path(testFolder);
        return said;
    }
    void restore(const std::string& path) { write(path, built.at(path)); }
};

TEST_F(RebuildTest, WhatTheCheckNamesTheBuildMakesAgainAndNothingElseIsListed) {
    ASSERT_EQ(named(), std::nullopt) << "as built, the game starts";
    for (const auto& d : DAMAGES) {
        SCOPED_TRACE(d.what);
        d.apply(d.file);
        std::optional<std::string> said = named();
        ASSERT_TRUE(said);
        EXPECT_NE(said->find(std::string("\"") + d.file + "\""), std::string::npos) << *said;
        EXPECT_EQ(said->find("when read") == std::string::npos, d.seenAtStart) << *said;
        restore(d.file);
    }
    for (const auto& [path, bytes] : NOT_THE_BUILDS) write(path, bytes);
    EXPECT_EQ(named(), std::nullopt) << "files no step wrote are not the check's";

    for (const auto& d : DAMAGES) d.apply(d.file);
    ASSERT_EQ(build(), 0) << buildLog();
    const std::string log = buildLog();
    for (const auto& d : DAMAGES) {
        EXPECT_NE(log.find(std::string("\"") + d.file + "\""), std::string::npos) << d.what << " said in:\n" << log;
        ASSERT_TRUE(fs::exists(folder / d.file)) << d.what;
        EXPECT_TRUE(bytesOf(d.file) == built.at(d.file)) << d.what << ": not as it was built";
    }
    EXPECT_EQ(bytesOf("checksums"), built.at("checksums")) << "the same files, the same digests";
    for (const auto& [path, bytes] : NOT_THE_BUILDS) {
        EXPECT_EQ(bytesOf(path), bytes) << path << " is left as it was";
        EXPECT_EQ(built.at("checksums").find(path), std::string::npos) << path << " is not listed";
    }
    EXPECT_EQ(named(), std::nullopt) << "after the build, the game starts";
    EXPECT_EQ(temporaries(), std::vector<std::string>{}) << "nothing temporary is left";
}

// A folder made where the build writes a picture is named at start, with building again
// as the way out; the build then moves the folder aside, keeping what it holds, and writes
// the picture anew.
TEST_F(RebuildTest, AFolderInAFilesPlaceIsMovedAsideAndTheFileMadeAgain) {
    const std::string file = "data/core.png";
    const fs::path setAside = folder / (file + ".set-aside");
    fs::remove_all(setAside);
    fs::remove(folder / file);
    fs::create_directories(folder / file);
    write(file + "/mine.txt", "the player's\n");
    std::optional<std::string> said = named();
    ASSERT_TRUE(said);
    EXPECT_NE(said->find("\"" + file + "\""), std::string::npos) << *said;
    EXPECT_NE(said->find("./run.sh"), std::string::npos) << *said;

    ASSERT_EQ(build(), 0) << buildLog();
    EXPECT_NE(buildLog().find(setAside.filename().string()), std::string::npos) << "where it went is said:\n" << buildLog();
    ASSERT_TRUE(fs::is_regular_file(folder / file));
    EXPECT_TRUE(bytesOf(file) == built.at(file)) << "not as it was built";
    EXPECT_EQ(kit::Files::readText((setAside / "mine.txt").string()), "the player's\n");
    EXPECT_EQ(bytesOf("checksums"), built.at("checksums")) << "the folder set aside is not listed";
    EXPECT_EQ(named(), std::nullopt) << "after the build, the game starts";
    fs::remove_all(setAside);
}

// Links where the build writes, to someone's files elsewhere: at a tool's temporary (as
// earlier builds named theirs, "<file>.tmp"), in a built file's place (which the start check refuses, whatever it points at), and in the
// list's place while the build's record of it is missing; and a FIFO at a temporary, which
// a writer would wait on for ever. Nothing is written through any of them: each is moved
// aside, as a folder is, and the build says where; the files elsewhere stay as they were,
// and every built file is made anew, a file of its own.
TEST_F(RebuildTest, ALinkWhereTheBuildWritesIsMovedAsideAndNothingIsWrittenThroughIt) {
    struct Case {
        const char* what;
        std::string name;    // in the run folder
        std::string remade;  // the built file damaged so that its step runs; none for a link in its place
        bool copy = false;   // the link points at a copy of what the build wrote, whose bytes pass every digest
        bool fifo = false;   // a FIFO at the name rather than a link
    };
    const Case cases[] = {
        {"a link in a picture's place", "data/map.png", "", true},
        {"a link in the list's place, its record missing", "checksums", ""},
        {"a link at the data compiler's temporary", "data/skills.tmp", "data/skills"},
        {"a link at the painter's temporary", "data/core.png.tmp", "data/core.png"},
        {"a link at a sound's temporary", "sound/click.ogg.tmp", "sound/click.ogg"},
        {"a link at the volume table's temporary", "data/volume.xml.tmp", "data/volume.xml"},
        {"a link at the licences' temporary", "Licenses.txt.tmp", "Licenses.txt"},
        {"a FIFO at the data compiler's temporary", "data/items.tmp", "data/items", false, true},
    };
    const fs::path elsewhere = tree() / "elsewhere";
    fs::create_directories(elsewhere);
    auto setAside = [&](const Case& c) { return folder / (c.name + ".set-aside"); };
    auto linked = [&](const Case& c) { return c.copy ? built.at(c.name) : "someone's own\n"; };
    auto place = [&](size_t i) {
        const Case& c = cases[i];
        const fs::path target = elsewhere / std::to_string(i);
        fs::remove(setAside(c));
        fs::remove(folder / c.name);
        if (c.fifo) {
            ASSERT_EQ(::mkfifo((folder / c.name).c_str(), 0600), 0);
        } else {
            kit::Files::writeText(target.string(), linked(c));
            fs::create_symlink(target, folder / c.name);
        }
        if (!c.remade.empty()) {
            std::string b = bytesOf(c.remade);
            b[b.size() / 2] ^= 0x01;
            write(c.remade, b);
        }
    };
    place(0);
    std::optional<std::string> said = named();
    ASSERT_TRUE(said) << "a link in a file's place is no file of the build's";
    EXPECT_NE(said->find("\"data/map.png\" is a link"), std::string::npos) << *said;
    for (size_t i = 1; i < std::size(cases); ++i) place(i);
    fs::remove(tree() / "list.record");

    ASSERT_EQ(build(), 0) << buildLog();
    const std::string log = buildLog();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const fs::path target = elsewhere / std::to_string(i);
        if (c.fifo) {
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(setAside(c)))) << "moved aside";
        } else {
            EXPECT_TRUE(kit::Files::readText(target.string()) == linked(c)) << "written through the link";
            EXPECT_TRUE(fs::is_symlink(setAside(c)) && fs::read_symlink(setAside(c)) == target) << "moved aside";
        }
        EXPECT_NE(log.find(c.name + ".set-aside"), std::string::npos) << "where it went is said:\n" << log;
        const std::string file = c.remade.empty() ? c.name : c.remade;
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(folder / file))) << file << " is a file of its own";
        EXPECT_TRUE(bytesOf(file) == built.at(file)) << file << ": not as it was built";
    }
    EXPECT_EQ(named(), std::nullopt) << "after the build, the game starts";
    for (const auto& c : cases) fs::remove(setAside(c));
}

// The folders the build writes into are its own, as its files are: a link in the place of
// data/ or of sound/, to someone's folder holding a file named as one the build writes, is
// named by the start check; the build moves it aside and says where, writes nothing
// through it and removes nothing behind it, and makes the folder anew, every file in it as
// it was built.
TEST_F(RebuildTest, ALinkInAnOutputFoldersPlaceIsMovedAsideAndNothingIsWrittenThroughIt) {
    const std::map<std::string, std::string> theirs = {{"data", "books"}, {"sound", "click.ogg"}};
    const fs::path elsewhere = tree() / "elsewhere";
    const std::string own = "someone's own\n";
    fs::remove_all(elsewhere);
    auto setAside = [](const std::string& name) { return name + ".set-aside"; };
    for (const auto& [name, file] : theirs) {
        fs::create_directories(elsewhere / name);
        kit::Files::writeText((elsewhere / name / file).string(), own);
        fs::remove_all(folder / name);
        fs::remove(folder / setAside(name));
        fs::create_symlink(elsewhere / name, folder / name);
    }
    std::optional<std::string> said = named();
    ASSERT_TRUE(said) << "a link in a folder's place is no folder of the build's";
    EXPECT_NE(said->find("its folder \"data\" is a link"), std::string::npos) << *said;

    ASSERT_EQ(build(), 0) << buildLog();
    const std::string log = buildLog();
    for (const auto& [name, file] : theirs) {
        SCOPED_TRACE(name);
        EXPECT_EQ(namesIn(elsewhere / name), std::set<std::string>{file}) << "written through the link";
        EXPECT_TRUE(kit::Files::readText((elsewhere / name / file).string()) == own) << "removed through the link";
        const fs::path moved = folder / setAside(name);
        EXPECT_TRUE(fs::is_symlink(moved) && fs::read_symlink(moved) == elsewhere / name) << "moved aside";
        EXPECT_NE(log.find(setAside(name)), std::string::npos) << "where it went is said:\n" << log;
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder / name))) << "a folder of the build's own";
    }
    for (const auto& [path, bytes] : built) EXPECT_TRUE(bytesOf(path) == bytes) << path << ": not as it was built";
    EXPECT_EQ(named(), std::nullopt) << "after the build, the game starts";
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
    for (const auto& [name, file] : theirs) fs::remove(folder / setAside(name));
}

// A step whose write fails, here past a file-size limit the build runs under (as a quota or
// a shell's ulimit -f gives), says so, naming the file and the system's reason, and puts
// nothing cut short in its place, whether its writer sees the failure itself (the painter)
// or leaves it to the file's closing (the sounds): the start check names the file, and the
// next build makes it as it was. Neither build leaves anything temporary beside the game's
// files: not the temporaries of the files written again alike (the other pictures, the
// manifest), nor those stopped writers left, of this build's kind or an earlier build's,
// beside files no step of the build writes again.
TEST_F(RebuildTest, AFailedWriteIsToldAndNothingCutShortOrTemporaryIsLeft) {
    // The largest picture and the largest sound are made again, past the limit; every other
    // file fits under it.
    std::map<std::string, std::string> largest;  // of each kind of file, by its extension
    for (const auto& [path, bytes] : built) {
        auto [kind, first] = largest.try_emplace(fs::path(path).extension().string(), path);
        if (!first && bytes.size() > built.at(kind->second).size()) kind->second = path;
    }
    const std::vector<std::string> failing = {largest.at(".png"), largest.at(".ogg")};
    size_t others = 0;
    for (const auto& [path, bytes] : built)
        if (std::find(failing.begin(), failing.end(), path) == failing.end()) others = std::max(others, bytes.size());
    const size_t least = std::min(built.at(failing[0]).size(), built.at(failing[1]).size());
    ASSERT_LT(others, least) << "no limit lets every other file be written";
    const size_t limit = (others + least) / 2;
    for (const auto& file : failing) write(file, bytesOf(file).substr(0, 10));

    ASSERT_NE(run("prlimit --fsize=" + std::to_string(limit) + " " + QUORVELD_CMAKE + " --build " + tree().string()), 0)
        << buildLog();
    const std::string log = buildLog();
    for (const auto& file : failing) {
        EXPECT_NE(log.find(file + ": " + std::strerror(EFBIG)), std::string::npos) << file << " said:\n" << log;
        EXPECT_FALSE(fs::exists(fs::symlink_status(folder / file))) << "something put in the place of " << file;
    }
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
    std::optional<std::string> said = named();
    ASSERT_TRUE(said);
    EXPECT_NE(said->find("\"" + failing[0] + "\" is missing"), std::string::npos) << *said;

    for (const char* stale : {"data/items.4242-7.tmp", "data/skills.4242-8.tmp", "Licenses.txt.tmp"})
        write(stale, "half a file");
    ASSERT_EQ(build(), 0) << buildLog();
    for (const auto& file : failing) EXPECT_TRUE(bytesOf(file) == built.at(file)) << file << ": not as it was built";
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
    EXPECT_EQ(bytesOf("checksums"), built.at("checksums"));
    EXPECT_EQ(named(), std::nullopt) << "after the build, the game starts";
}

} // namespace

// A step that now declares other files than its record names, as many as before, is run
// again: the check marks it, and once it has run the new file is recorded and listed, the
// one no longer declared not.
TEST(AssetOutputs, AStepDeclaringOtherFilesOfTheSameCountRunsAgain) {
    const fs::path dir = fs::temp_directory_path() / ("quorveld-declared-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "run/data");
    fs::create_directories(tree());
    const std::string declared = (dir / "step.outputs").string(), record = (dir / "step.record").string(),
                      mark = (dir / "step.damaged").string(), runDir = (dir / "run").string();
    for (const char* file : {"data/first", "data/second", "data/third"})
        kit::Files::writeText((dir / "run" / file).string(), std::string("bytes of ") + file);
    kit::Files::writeText((dir / "music.txt").string(), "");
    const std::string tool = QUORVELD_OUTPUTS_TOOL;
    kit::Files::writeText(declared, "data/first\ndata/second\n");
    ASSERT_EQ(run(tool + " record " + declared + " " + record + " " + runDir), 0) << buildLog();
    kit::Files::writeText(mark, "");  // the step ran: its mark stays as it is while nothing changes
    ASSERT_EQ(run(tool + " check " + declared + " " + record + " " + mark + " " + runDir), 0) << buildLog();
    ASSERT_EQ(kit::Files::readText(mark), "") << "as recorded, the step is left alone";

    kit::Files::writeText(declared, "data/first\ndata/third\n");
    ASSERT_EQ(run(tool + " check " + declared + " " + record + " " + mark + " " + runDir), 0) << buildLog();
    EXPECT_NE(kit::Files::readText(mark).find("no record of the step's files"), std::string::npos)
        << "the step must run again: " << kit::Files::readText(mark);

    ASSERT_EQ(run(tool + " record " + declared + " " + record + " " + runDir), 0) << buildLog();
    ASSERT_EQ(run(tool + " list " + runDir + " " + (dir / "music.txt").string() + " " + record), 0) << buildLog();
    const std::string listed = kit::Files::readText((dir / "run/checksums").string());
    EXPECT_NE(listed.find(" data/third\n"), std::string::npos) << listed;
    EXPECT_EQ(listed.find(" data/second\n"), std::string::npos) << listed;
    fs::remove_all(dir);
}

// Two steps declaring one file are a fault of the build, not two copies of a file: the list
// is refused, naming the file, and neither the manifest nor the list is written.
TEST(AssetOutputs, TwoStepsDeclaringOneFileAreRefused) {
    const fs::path dir = fs::temp_directory_path() / ("quorveld-outputs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "run");
    fs::create_directories(tree());
    kit::Files::writeText((dir / "music.txt").string(), "");
    for (const char* record : {"first.record", "second.record"})
        kit::Files::writeText((dir / record).string(), "0123456789abcdef 5 data/items\n");
    struct Case {
        const char* what;
        std::string records;
        bool listed;
    } cases[] = {
        {"one step", (dir / "first.record").string(), true},
        {"two steps", (dir / "first.record").string() + " " + (dir / "second.record").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "run/manifest");
        fs::remove(dir / "run/checksums");
        const int status = run(std::string(QUORVELD_OUTPUTS_TOOL) + " list " + (dir / "run").string() + " " +
                               (dir / "music.txt").string() + " " + c.records);
        EXPECT_EQ(status == 0, c.listed) << buildLog();
        EXPECT_EQ(fs::exists(dir / "run/manifest"), c.listed);
        EXPECT_EQ(fs::exists(dir / "run/checksums"), c.listed);
        if (!c.listed) EXPECT_NE(buildLog().find("two steps write data/items"), std::string::npos) << buildLog();
    }
    fs::remove_all(dir);
}


// A copy into a folder of the run folder whose place a link takes, to someone's folder
// holding a file of the copy's name: the link is moved aside and said, the folder made the
// build's own and the copy written there; their folder is left as it was.
TEST(AssetOutputs, ACopyIntoALinkedFolderMovesTheLinkAsideAndWritesNothingThroughIt) {
    const fs::path dir = fs::temp_directory_path() / ("quorveld-linked-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "run");
    fs::create_directories(dir / "theirs");
    fs::create_directories(tree());
    kit::Files::writeText((dir / "theirs/books").string(), "their own\n");
    fs::create_symlink(dir / "theirs", dir / "run/data");
    kit::Files::writeText((dir / "source").string(), "the catalogue\n");

    ASSERT_EQ(run(std::string(QUORVELD_OUTPUTS_TOOL) + " copy " + (dir / "source").string() + " " +
                  (dir / "run").string() + " data/books"),
              0)
        << buildLog();
    EXPECT_EQ(namesIn(dir / "theirs"), std::set<std::string>{"books"});
    EXPECT_EQ(kit::Files::readText((dir / "theirs/books").string()), "their own\n");
    EXPECT_TRUE(fs::is_symlink(dir / "run/data.set-aside") && fs::read_symlink(dir / "run/data.set-aside") == dir / "theirs");
    EXPECT_NE(buildLog().find("\"data\" is a link: moved to"), std::string::npos) << buildLog();
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "run/data")));
    EXPECT_EQ(kit::Files::readText((dir / "run/data/books").string()), "the catalogue\n");
    fs::remove_all(dir);
}

// Two writers of one file, the second starting and ending while the first writes (two
// builds, two copies): neither takes the other's temporary for a stopped writer's, each
// puts its own whole bytes in place, the last to finish last, and nothing temporary is
// left beside the file.
TEST(AssetOutputs, TwoWritersOfOneFileEachPutTheirOwnWholeBytesInPlace) {
    const fs::path dir = fs::temp_directory_path() / ("quorveld-writers-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "run");
    fs::create_directories(tree());
    const std::string file = (dir / "run/Licenses.txt").string();
    const std::string first(1 << 20, 'f'), second = "the second writer's\n";
    kit::Files::writeText((dir / "second").string(), second);

    outputs::OutputFile writing(file);
    ASSERT_EQ(std::fwrite(first.data(), 1, first.size(), writing.stream()), first.size());
    ASSERT_EQ(run(std::string(QUORVELD_OUTPUTS_TOOL) + " copy " + (dir / "second").string() + " " +
                  (dir / "run").string() + " Licenses.txt"),
              0)
        << buildLog();
    EXPECT_EQ(kit::Files::readText(file), second) << "the second writer's bytes, whole";
    ASSERT_NO_THROW(writing.commit()) << "the first writer's temporary was taken";
    EXPECT_TRUE(kit::Files::readText(file) == first) << "the first writer's bytes, whole";
    EXPECT_EQ(namesIn(dir / "run"), std::set<std::string>{"Licenses.txt"}) << "nothing temporary is left";
    fs::remove_all(dir);
}
