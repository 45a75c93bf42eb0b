#pragma once
// Writes a report when the game dies of an uncaught exception or a fatal signal
// (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS), then ends the process with status 1.
//
// The report is the folder <folder><session id>_CRASH/ (folder "log/errors/" under the
// working folder by default) holding "_error.txt" (the error and a backtrace) and the
// files the game attaches:
//  - `files`, a table of name -> content, which the data hook fills when an exception
//    is reported (the hook runs in ordinary code, so it may read files and allocate);
//  - files registered with attachFileOnCrash, copied as they are at the moment of the
//    crash. Only these reach a report written from a signal, whose handler keeps to
//    async-signal-safe calls (it cannot trust the heap of a crashed process).
// A report may hold a copy of a saved game: it is written private to the user, as the
// saves are (Files::PRIVATE_FILE_MODE and PRIVATE_FOLDER_MODE).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kit {

class CrashReporter {
public:
    using DataHook = std::function<void(CrashReporter&)>;

    // Sets the reporter up once for the run; the session id is the prefix followed by
    // the start time and the process id. A second call replaces the first.
    static CrashReporter& install(const std::string& sessionPrefix, DataHook dataHook = {},
                                  const std::string& folder = "log/errors/");
    static CrashReporter* instance();

    const std::string& sessionId() const { return sessionId_; }
    // <folder><session id>_CRASH
    const std::string& reportFolder() const { return reportFolder_; }

    // Attached files, written beside "_error.txt" under their names.
    std::map<std::string, std::string> files;

    // Copies the file at sourcePath (when it exists then) into the report as name.
    void attachFileOnCrash(const std::string& name, const std::string& sourcePath);

    // Reports an error the game caught itself but cannot survive, then exits with 1.
    [[noreturn]] void crash(const std::string& error);

private:
    CrashReporter() = default;
    void writeReport(const std::string& error, const std::string& stack);
    static void onTerminate();
    static void onSignal(int sig);

    std::string sessionId_;
    std::string reportFolder_;
    std::vector<std::string> folderChain_;  // every level to create, outermost first
    std::string errorPath_;
    DataHook dataHook_;
    std::vector<std::pair<std::string, std::string>> crashFiles_;  // report path, source path
};

} // namespace kit
