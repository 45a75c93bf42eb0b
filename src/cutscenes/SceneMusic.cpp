/*
 * Plays a piece and hands the scene's next step to whichever comes first, the end of the music or
 * an immediate call.
 */
#include "cutscenes/SceneMusic.h"

#include <memory>
#include <utility>

#include "shell/Main.h"

namespace cutscenes {

void SceneMusic::playThen(const std::string& id, int loops, std::function<void()> done) {
    // Shared and emptied on first use, so a second call finds nothing to run.
    auto pending = std::make_shared<std::function<void()>>(std::move(done));
    auto runOnce = [pending] {
        if (auto next = std::exchange(*pending, nullptr)) next();
    };
    // Read before playBGM, which may itself change these values.
    bool ignored = Main::fade_music || Main::cur_bgm == id;
    Main::playBGM(id, loops, runOnce);
    if (ignored || !Main::bgmc) runOnce();
}

}  // namespace cutscenes
