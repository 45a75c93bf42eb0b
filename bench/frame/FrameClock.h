#pragma once
// Times each frame given to it and keeps the slowest, by the clock and by the main
// thread's own CPU time (which a machine busy with other work does not stretch).
#include <algorithm>
#include <chrono>
#include <ctime>

#include "FrameHarness.h"

class FrameClock {
public:
    template <class F>
    void frame(F&& work) {
        auto t0 = std::chrono::steady_clock::now();
        const double cpu0 = threadCpuMs();
        work();
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        slowestCpu = std::max(slowestCpu, threadCpuMs() - cpu0);
        ++frames;
    }
    void frames_of(FrameHarness& h, int n) {
        for (int i = 0; i < n; ++i) frame([&] { h.frame(); });
    }
    double slowest = 0, slowestCpu = 0;
    int frames = 0;

private:
    static double threadCpuMs() { return FrameHarness::threadCpuMs(); }
};
