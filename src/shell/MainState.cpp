// The game controller's static fields: the state of the current game, the options as read
// from the settings store (MainSettings.cpp reads and writes them), the frame count and
// scale, the one controller, and the stage it was started on (full screen can be switched
// before the controller is on it; the stage is forgotten when that controller goes).
#include "kit/SettingsStore.h"
#include "shell/Main.h"

int Main::gold = 0;
double Main::loadTime = 0;
double Main::stTime = 0;
std::shared_ptr<Deity> Main::player;
std::vector<std::shared_ptr<Follower>> Main::player_team;
std::vector<std::shared_ptr<Follower>> Main::player_reserves;
std::vector<std::shared_ptr<Follower>> Main::player_list;
std::vector<int> Main::known_follower;
std::vector<int> Main::own_follower;
std::vector<int> Main::item_list;
std::vector<int> Main::equipment_list;
std::vector<int> Main::book_list;
int Main::header_pos = 0;
// The options.
std::shared_ptr<kit::SettingsStore> Main::settings;
int Main::SHOW_HELP = 0;
double Main::SFX_VOL = 0;
double Main::BGM_VOL = 0;
bool Main::fullscreen_mode = false;
bool Main::onscreen_keyboard = false;
int Main::battle_frames = BATTLE_FRAMES_DEFAULT;
bool Main::serialize_attacks = true;
int Main::ct = 0;
double Main::scale = 0;
Main* Main::instance = nullptr;
bool Main::cataloguesLoaded = false;
kit::Stage* Main::startStage = nullptr;
const Main* Main::startStageOwner = nullptr;
