// Every static of the game back as a new process has it: the game, input, windows, music,
// options, catalogues, story, battle log and random source, and the lower layers' hooks
// joined as the game joins them; only Main::instance and the kit's asset caches stay.
// This is the one place that knows every static the game keeps: a static added anywhere
// in the game that a run can change belongs in it. The pictures views keep in statics go
// too: they come back from the kit's asset cache on their next use (or from the files,
// when the kit's assets were reset as well). The programs that drive the game from
// outside start from here: every test, the benchmarks that start the game anew and the
// screenshot tool. Nothing in the game calls it.
#include "harness/FreshRun.h"

#include "battlescreen/BattleRenderer.h"
#include "battlescreen/FollowerRenderer.h"
#include "battlescreen/SpellButton.h"
#include "battlescreen/SpellButtons.h"
#include "controller/GameOver.h"
#include "controller/LayerHooks.h"
#include "controller/SavedGame.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene15.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "effects/DiscoLights.h"
#include "help/BounceHelp.h"
#include "kit/Assets.h"
#include "kit/MainThread.h"
#include "kit/Random.h"
#include "kit/SettingsStore.h"
#include "kit/SoundChannel.h"
#include "kit/SoundMixer.h"
#include "kit/URLLoader.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapPreserve.h"
#include "map/MapRenderer.h"
#include "map/MapShop.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "shell/Fog.h"
#include "shell/Main.h"
#include "shell/MainMenu.h"
#include "shell/SoundWatch.h"
#include "skill/BattleLog.h"
#include "skill/CatalogueServices.h"
#include "skill/Skill.h"
#include "skill/SkillPriority.h"
#include "skill/Spell.h"
#include "skill/SpellPriority.h"
#include "tessary/Tessary.h"
#include "ui/Frame.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/Window.h"
#include "ui/spells/DeityInfo.h"
#include "world/Beach.h"
#include "world/Bog.h"
#include "world/Cave.h"
#include "world/Dungeon.h"
#include "world/Events.h"
#include "world/Field.h"
#include "world/Followers.h"
#include "world/Ice.h"
#include "world/Sky.h"
#include "world/Tile.h"
#include "world/Tomb.h"
#include "world/Volcano.h"
#include "world/Woods.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Bog1.h"
#include "world/quest/Cave1.h"
#include "world/quest/Cave2.h"
#include "world/quest/Darkness.h"
#include "world/quest/Disco.h"
#include "world/quest/Field1.h"
#include "world/quest/FollowerDance.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Tomb2.h"
#include "world/quest/Volcano1.h"
#include "world/quest/Woods1.h"

namespace {

constexpr int UNRESOLVED = -1;  // a tile id an area kind has not looked up in the table yet

// The tile ids each area kind looks up in the tile table the first time it draws: they
// belong to the table they were read from, so they go with it.
void forgetAreaTiles() {
    using namespace world;
    using namespace world::quest;
    for (int* id : {&Beach::WALL, &Beach::WATER, &Bog::PATH, &Bog::WATER, &Cave::WALL, &Cave::WATER, &Dungeon::WALL,
                    &Field::PATH, &Field::WATER, &Ice::WALL, &Sky::WALL, &Sky::WATER, &Tomb::WALL, &Tomb::PATH,
                    &Tomb::WATER, &Volcano::WALL, &Volcano::WATER, &Woods::PATH, &Woods::WATER, &BlockPuzzle::WALL,
                    &BlockPuzzle::WATER, &Bog1::PATH, &Bog1::WATER, &Cave1::WALL, &Cave1::WATER, &Cave2::WALL,
                    &Cave2::WATER, &Disco::WALL, &Disco::WATER, &Field1::PATH, &Field1::WATER, &Sky1::WALL,
                    &Sky1::WATER, &Tomb1::WALL, &Tomb1::PATH, &Tomb1::WATER, &Tomb2::WALL, &Tomb2::PATH,
                    &Tomb2::WATER, &Volcano1::WALL, &Volcano1::WATER, &Woods1::PATH, &Woods1::WATER, &Woods1::WALL})
        *id = UNRESOLVED;
}

// The catalogues and tables the title screen loads, with everything read from them.
void forgetCatalogues() {
    skill::Skill::list.clear();
    skill::Skill::NOTHING = skill::Skill::EVADE = skill::Skill::BLOCK = skill::Skill::REFLECT =
        skill::Skill::REGENERATE = 0;
    skill::Spell::list.clear();
    FollowerType::list.clear();
    FollowerType::stat_cache.clear();
    Equipment::list.clear();
    Item::list.clear();
    Book::list.clear();
    Follower::saveVer = Main::VERSION;
    world::Tile::reset();
    forgetAreaTiles();
    world::Events::reset();
    map::MapPoint::list.clear();  // with the areas the locations made
    map::MapConfrontation::fights.clear();
    map::MapLocation::thumb_pieces = {};
    Main::cataloguesLoaded = false;
    // The sheet's sections follow the catalogues' sizes, and so does the cut sheet.
    Main::EQUIPMENT_ST = Main::ITEM_ST = Main::SKILL_BG = Main::SKILL_ST = Main::PROJECTILE_ST = Main::TILE_ST =
        Main::AUTO_TILE_ST = Main::CUSTOM_FOLLOWER_ST = Main::FRAME_X = Main::FRAME_Y = 0;
    Main::core.reset();
    Main::core_img.reset();
    map::MapLocation::forgetThumbs();  // drawn from the sheet's cells by those sections
}

// What the options and the settings store set as the game starts.
void forgetSettings() {
    Main::settings.reset();
    Main::SHOW_HELP = 0;
    Main::SFX_VOL = Main::BGM_VOL = 0;
    Main::fullscreen_mode = false;
    Main::onscreen_keyboard = false;
    Main::sound_volume.clear();
    BattleRenderer::FRAME_RATE = BattleRenderer::DEFAULT_FR;
    BattleRenderer::SERIALIZE = true;
    ui::Text::forgetFonts();
}

// The pictures and sheets the views load once and keep.
void forgetPictures() {
    ui::Frame::bg.reset();
    ui::Slider::THUMB.reset();
    ui::DeityInfo::forgetDeityImage();
    Fog::noise.reset();
    MainMenu::background_img.reset();
    MainMenu::backgrounds.reset();
    BattleRenderer::background_img.reset();
    BattleRenderer::backgrounds.reset();
    map::MapRenderer::map.reset();
    map::MapShop::forgetShopImage();
    world::quest::Darkness::light.reset();
    world::quest::DiscoLights::disco.reset();
}

// How far the story, its scenes and the world map have come.
void forgetStory() {
    map::MapPoint::progress = 0;
    map::MapPreserve::counter = UNRESOLVED;
    map::MapRenderer::mapX = map::MapRenderer::mapY = map::MapRenderer::NO_POSITION;
    cutscenes::Scene3::state = cutscenes::Scene4::state = cutscenes::Scene6::state = cutscenes::Scene7::state = 0;
    cutscenes::Scene13::state = 0;
    cutscenes::Scene13::location_name.clear();
    if (cutscenes::Scene15::sfx) cutscenes::Scene15::sfx->stop();
    cutscenes::Scene15::sfx.reset();
    cutscenes::Scene15::flash.reset();
    MainMenu::player_name.clear();
    MainMenu::player_alignment = MainMenu::player_gender = 0;
    MainMenu::replace_agreed = false;
    world::quest::FollowerDance::stCt = 0;
}

// A battle's log, its screen's choices and the rules' scratch targets.
void forgetBattle() {
    skill::BattleLog::log.reset();
    skill::Skill::random = [] { return kit::random(); };
    skill::SkillPriority::target = nullptr;
    skill::SpellPriority::target = nullptr;
    _SpellButtons::SpellButton::shownTip = false;
    SpellButtons::instance.reset();
    FollowerRenderer::canShowType = true;
    BattleRenderer::snow.reset();
}

} // namespace

void FreshRun::reset() {
    Main::resetGame();
    Main::ct = 0;
    Main::key_dir = {};
    Main::_key_dir = {};
    Main::mouse_pressed = false;
    Main::mouse_tapped = false;
    // The windows go before the catalogues their rows were drawn from.
    Main::menus.clear();
    Main::open_menu.reset();
    Main::game_not_saved_due = false;
    Main::game_not_saved_box.reset();
    ui::TextField::focus = nullptr;
    if (Main::bgmc) Main::bgmc->stop();
    Main::bgmc.reset();
    Main::cur_bgm.clear();
    Main::bgm_loops = 0;
    Main::bgm_vol = 0;
    Main::fade_music = false;
    SoundWatch::onPlay = nullptr;
    Main::music_cache.clear();
    GameOver::checkpoint.reset();
    Main::scale = 0;
    forgetBattle();
    forgetPictures();
    forgetStory();
    forgetSettings();
    forgetCatalogues();
    tessary::Tessary::reset();
    // The kit's asset front: its libraries are read again from the working folder, its
    // images and sounds loaded afresh, and its messages go to standard error again.
    kit::Assets::reset();
    kit::Assets::setLogSink({});
    // Replies and sound ends queued for the main thread belong to the run that asked. The
    // old run's transfers and channels end with them, without a word to its listeners;
    // the polls the kit keeps queued are dropped and queued again by the next transfer
    // or sound.
    kit::URLLoader::closeAll();
    kit::SoundMixer::shutdown();
    kit::MainThread::clear();
    kit::Random::seedFromClock();
    // The lower layers' hooks as the game joins them, even where a run replaced one; a
    // static build that links no start-up code gets them here too.
    LayerHooks::join();
    // And the skills' services to the model, as the skills install them (Skill.cpp).
    skill::CatalogueServices::install();
}
