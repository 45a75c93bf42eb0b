#pragma once
// The process's place in the system: the application's identity, wall-clock time, the
// executable's folder and the working folder, the user's configuration folder, the files
// it may hold open, opening a page in the browser and ending the process.
#include <string>

namespace kit {

// Who the application is; the settings store files itself under company/file name.
struct PackageInfo {
    std::string company;
    std::string fileName;
    std::string packageId;
    std::string version;
};

class System {
public:
    static void setPackage(PackageInfo info);
    static const PackageInfo& package();

    // Seconds since the epoch, with the fraction.
    static double time();

    // The running executable's full path and its folder (no trailing "/").
    static std::string executablePath();
    static std::string executableFolder();
    // FileError when the folder cannot be entered.
    static void setWorkingFolder(const std::string& path);
    static std::string workingFolder();

    // $XDG_CONFIG_HOME when set and absolute, else $HOME/.config (the home folder of the
    // user's password entry when HOME is not set); "" when no home folder is known.
    static std::string userConfigFolder();

    // Hands an http or https address to the desktop's opener (xdg-open) without a
    // shell and without waiting for it. False when the address is refused or nothing
    // could be started.
    static bool openURL(const std::string& url);

    // The files the process may hold open at once. reserveFileHandles raises the limit
    // to `needed` when it is lower and the system allows it, and answers whether that
    // many may now be open.
    static unsigned long fileHandleLimit();
    static bool reserveFileHandles(unsigned long needed);
};

} // namespace kit
