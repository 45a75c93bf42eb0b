/*
 * Static wrappers over Linux and POSIX calls, where the package identity is the one piece of state
 * kept between calls. Most failures come back as values, such as an empty string, false or
 * ULONG_MAX, while setWorkingFolder throws.
 */
#include "kit/System.h"

#include <chrono>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "kit/Files.h"

namespace kit {

namespace {
PackageInfo& packageInfo() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static PackageInfo info;
    return info;
}
} // namespace

void System::setPackage(PackageInfo info) { packageInfo() = std::move(info); }
const PackageInfo& System::package() { return packageInfo(); }

double System::time() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string System::executablePath() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the length it returned sets the end of the string.
    return std::string(buf, static_cast<size_t>(n));
}

std::string System::executableFolder() {
    std::string path = executablePath();
    size_t slash = path.find_last_of('/');
    // "/opt/app/run" gives "/opt/app" and "/run" gives "/"; an empty path, from a failed lookup,
    // gives ".".
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void System::setWorkingFolder(const std::string& path) {
    if (::chdir(path.c_str()) != 0) throw FileError("Cannot enter folder \"" + path + "\"");
}

std::string System::workingFolder() {
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

std::string System::userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, otherwise the result would be "/.config" at the root.
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : nullptr;
    }
    // No stand-in such as /tmp, which every user can write: the caller has no folder.
    return home ? std::string(home) + "/.config" : "";
}

unsigned long System::fileHandleLimit() {
    rlimit limit{};
    // A limit that cannot be read is answered like no limit at all.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return ULONG_MAX;
    return static_cast<unsigned long>(limit.rlim_cur);
}

bool System::reserveFileHandles(unsigned long needed) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= needed) return true;
    // The soft limit can rise only as far as the hard one. With soft 1024 and hard 4096, a need of
    // 2000 sets soft to 2000, while 5000 is refused untried. The hard limit is written back
    // unchanged.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < needed) return false;
    limit.rlim_cur = needed;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

bool System::openURL(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    // Two forks, so the opener is adopted by init and never left as our zombie.
    pid_t child = ::fork();
    if (child < 0) return false;
    // Both children leave through _exit, so the parent's exit handlers and buffered output are not
    // run a second time.
    if (child == 0) {
        if (::fork() == 0) {
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                ::dup2(devnull, 0);
                ::dup2(devnull, 1);
                ::dup2(devnull, 2);
            }
            ::execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    // Waits only for the first child, which exits right after its own fork; a wait interrupted by
    // a signal is taken up again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace kit
