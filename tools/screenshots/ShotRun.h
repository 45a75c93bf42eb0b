#pragma once
// One view of the game for a screenshot: a controller on a headless stage of the game's
// window size (640 x 448), started from the statics of a new process with a fixed random
// seed and its settings in a scratch folder (the player's own are never touched), led to
// its title screen. The caller leads it on to the view and writes the frame. A run owns
// its stage and controller; both go, and the statics are put back, when it does.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "kit/HeadlessStage.h"

class Main;

class ShotRun {
public:
    static constexpr int WIDTH = 640, HEIGHT = 448;
    // Frames allowed for reaching a view before the run gives up.
    static constexpr int MAX_LEAD_FRAMES = 2000;

    explicit ShotRun(const std::filesystem::path& settingsFolder);
    ~ShotRun();
    ShotRun(const ShotRun&) = delete;
    ShotRun& operator=(const ShotRun&) = delete;

    // Steps frames until done() holds, at most `frames`; false if it never did.
    bool until(const std::function<bool()>& done, int frames = MAX_LEAD_FRAMES);
    void steps(int frames) { headless.step(frames); }
    // Writes the frame on show as <folder>/<name>.png.
    void save(const std::filesystem::path& folder, const std::string& name);

    kit::HeadlessStage headless{WIDTH, HEIGHT};

private:
    std::shared_ptr<Main> controller;
};
