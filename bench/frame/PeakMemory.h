#pragma once
// The process's peak resident memory, for the frame benchmarks that report what a case
// made the game hold. Resetting the peak needs Linux.
#include <fstream>
#include <string>

inline void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The peak resident memory since the last reset, in bytes.
inline double peakMemoryBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) * 1024;
    return 0;
}
