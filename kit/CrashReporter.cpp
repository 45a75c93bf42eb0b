/*
 * Two paths lead to a report. Uncaught exceptions arrive through onTerminate and join direct
 * callers in crash(), which runs the data hook and hands over to writeReport. Fatal signals arrive
 * in onSignal, which builds the same folder from strings prepared by install() and
 * attachFileOnCrash. Both paths claim g_reporting first, so one report is written per process, and
 * both finish with _exit, which skips static destructors and atexit handlers.
 */
#include "kit/CrashReporter.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <typeinfo>
#include <unistd.h>

#include "kit/Files.h"

namespace kit {

namespace {

// Signal and terminate handlers receive no context argument, so they find the reporter here; null
// until install() has run.
CrashReporter* g_reporter = nullptr;
// exchange(true) returns the old value, so the first caller alone sees false and reports. Nothing
// sets it back.
std::atomic<bool> g_reporting{false};
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kMaxFrames = 64;

// Signal-safe helpers: plain system calls on data prepared in advance.
void put(int fd, const char* s) {
    size_t n = std::strlen(s);
    while (n > 0) {
        ssize_t w = ::write(fd, s, n);
        if (w <= 0) {
            if (w < 0 && errno == EINTR) continue;
            return;
        }
        // A write may take only part: of 100 bytes with 60 taken, s moves on 60 and 40 remain.
        s += w;
        n -= size_t(w);
    }
}

// A file attached to a report is copied only when it is a regular file, and no further
// than its size when opened: a FIFO would hang the report and a device never end.
void copyFile(const char* from, const char* to) {
    struct stat st;
    if (::stat(from, &st) != 0 || !S_ISREG(st.st_mode)) return;
    // The path can be replaced between stat and open, so O_NONBLOCK keeps the open from waiting on
    // a FIFO, and the fstat below checks what was really opened.
    int in = ::open(from, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (in < 0) return;
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return;
    }
    off_t left = st.st_size;
    int out = ::open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, Files::PRIVATE_FILE_MODE);
    if (out >= 0) {
        char buf[8192];
        ssize_t n;
        // A file of 10000 bytes is read as 8192 and then 1808; a file that shrinks meanwhile ends
        // the loop with a read of 0.
        while (left > 0 && (n = ::read(in, buf, size_t(left < off_t(sizeof buf) ? left : off_t(sizeof buf)))) > 0) {
            left -= n;
            for (ssize_t done = 0; done < n;) {
                ssize_t w = ::write(out, buf + done, size_t(n - done));
                if (w <= 0) break;
                done += w;
            }
        }
        ::close(out);
    }
    ::close(in);
}

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV (segmentation fault)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGBUS: return "SIGBUS (bus error)";
    default: return "fatal signal";
    }
}

std::string demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence free as the deleter. If it fails, the
    // mangled name is returned as it is.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && d ? d.get() : name;
}

// Works only while an exception is being handled, in a catch block or the terminate handler.
// Rethrowing is the way to reach what(); a type outside std::exception still gets its name, so
// throw 42 reads "Uncaught exception (int)".
std::string currentExceptionText() {
    std::exception_ptr e = std::current_exception();
    if (!e) return "std::terminate was called without an exception";
    std::type_info* type = abi::__cxa_current_exception_type();
    std::string typeName = type ? demangle(type->name()) : "unknown";
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return "Uncaught exception (" + typeName + "): " + ex.what();
    } catch (...) {
        return "Uncaught exception (" + typeName + ")";
    }
}

std::string backtraceText() {
    void* frames[kMaxFrames];
    int n = ::backtrace(frames, kMaxFrames);
    std::string out;
    // The array and its strings are one malloc'd block, released by a single free. The signal path
    // uses backtrace_symbols_fd instead because that one does not call malloc.
    if (char** symbols = ::backtrace_symbols(frames, n)) {
        for (int i = 0; i < n; ++i) out += std::string(symbols[i]) + "\n";
        std::free(symbols);
    }
    return out;
}

// UTC with fixed-width fields, largest first, so session names with the same prefix sort by time.
std::string startTime() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d_%H-%M-%S", &tm);
    return buf;
}

} // namespace

CrashReporter& CrashReporter::install(const std::string& sessionPrefix, DataHook dataHook,
                                      const std::string& folder) {
    static CrashReporter reporter;
    // Drops everything an earlier install left, attached files included; folderChain_ is appended
    // to below and must start empty.
    reporter = CrashReporter();
    reporter.sessionId_ = sessionPrefix + startTime() + "_" + std::to_string(::getpid());
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    reporter.reportFolder_ = base + reporter.sessionId_ + "_CRASH";
    // With the default folder this yields "log", "log/errors" and "log/errors/<session id>_CRASH".
    // Starting at 1 keeps a leading slash from producing an empty entry.
    for (size_t i = 1; i <= reporter.reportFolder_.size(); ++i)
        if (i == reporter.reportFolder_.size() || reporter.reportFolder_[i] == '/')
            reporter.folderChain_.push_back(reporter.reportFolder_.substr(0, i));
    reporter.errorPath_ = reporter.reportFolder_ + "/_error.txt";
    reporter.dataHook_ = std::move(dataHook);
    g_reporter = &reporter;

    // The first backtrace loads the unwinder, which allocates: do it now, not in a handler.
    void* warm[2];
    ::backtrace(warm, 2);

    // A stack overflow leaves no room to run a handler on the normal stack. The buffer is static
    // because the kernel keeps using it after this function returns.
    static std::vector<char> altStack(1 << 16);
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa{};
    sa.sa_handler = &CrashReporter::onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESETHAND restores the default action on entry, so the same fault inside the handler ends
    // the process instead of starting the handler again.
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int sig : kSignals) ::sigaction(sig, &sa, nullptr);
    std::set_terminate(&CrashReporter::onTerminate);
    return reporter;
}

CrashReporter* CrashReporter::instance() { return g_reporter; }

void CrashReporter::attachFileOnCrash(const std::string& name, const std::string& sourcePath) {
    // The full path is joined now so that the signal handler has nothing to allocate.
    crashFiles_.emplace_back(reportFolder_ + "/" + name, sourcePath);
}

void CrashReporter::crash(const std::string& error) {
    if (!g_reporting.exchange(true)) {
        // Taken before the hook runs, so the stack shows the crash itself.
        std::string stack = backtraceText();
        try {
            if (dataHook_) dataHook_(*this);
        } catch (...) {
            // Entries the hook added before it threw stay in the table and are still written.
            files["_hook_error.txt"] = currentExceptionText();
        }
        writeReport(error, stack);
    }
    ::_exit(1);
}

void CrashReporter::writeReport(const std::string& error, const std::string& stack) {
    try {
        Files::createDirectories(reportFolder_);
        Files::writeText(errorPath_, "Session: " + sessionId_ + "\nError: " + error + "\n\nStack:\n" + stack);
        // The error text is already on disk here, so a failure among these files cannot lose it.
        // Names containing a slash, or equal to "_error.txt", are skipped.
        for (const auto& [name, content] : files)
            if (name.find('/') == std::string::npos && name != "_error.txt")
                Files::writeText(reportFolder_ + "/" + name, content);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The crash report could not be written: %s\n", e.what());
    }
    for (const auto& [to, from] : crashFiles_) copyFile(from.c_str(), to.c_str());
    std::fprintf(stderr, "%s\nCrash report: %s\n", error.c_str(), reportFolder_.c_str());
}

void CrashReporter::onTerminate() {
    if (g_reporter) g_reporter->crash(currentExceptionText());
    ::_exit(1);
}

void CrashReporter::onSignal(int sig) {
    CrashReporter* r = g_reporter;
    // A signal raised while crash() is reporting also ends here, leaving what was written so far.
    if (!r || g_reporting.exchange(true)) ::_exit(1);
    // Parents come first, since mkdir creates one level. Results are ignored because existing
    // folders are normal, and a real failure shows when the open below fails.
    for (const std::string& dir : r->folderChain_) ::mkdir(dir.c_str(), Files::PRIVATE_FOLDER_MODE);
    int fd = ::open(r->errorPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, Files::PRIVATE_FILE_MODE);
    if (fd >= 0) {
        put(fd, "Session: ");
        put(fd, r->sessionId_.c_str());
        put(fd, "\nError: Fatal signal ");
        put(fd, signalName(sig));
        put(fd, "\n\nStack:\n");
        void* frames[kMaxFrames];
        int n = ::backtrace(frames, kMaxFrames);
        ::backtrace_symbols_fd(frames, n, fd);
        ::close(fd);
    }
    for (const auto& [to, from] : r->crashFiles_) copyFile(from.c_str(), to.c_str());
    put(2, "Fatal signal ");
    put(2, signalName(sig));
    put(2, "\nCrash report: ");
    put(2, r->reportFolder_.c_str());
    put(2, "\n");
    ::_exit(1);
}

} // namespace kit
