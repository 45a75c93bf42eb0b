// A fresh working folder for one test, with the run folder's assets linked in on request.
#include "TempFolder.h"

#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "kit/Files.h"
#include "kit/Manifest.h"

namespace shell_test {

namespace fs = std::filesystem;

TempFolder::TempFolder(bool withAssets) {
    old_ = fs::current_path();
    std::string tmpl = (fs::temp_directory_path() / "quorveld-shell-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
    if (withAssets) {
        std::error_code ec;
        if (fs::exists(old_ / "manifest")) fs::create_symlink(old_ / "manifest", path_ / "manifest", ec);
        if (fs::exists(old_ / "sound")) fs::create_directory_symlink(old_ / "sound", path_ / "sound", ec);
        // "data" holds the catalogues and pictures; designed kinds go beside them here.
        fs::create_directory(path_ / "data");
        if (fs::is_directory(old_ / "data"))
            for (const auto& e : fs::directory_iterator(old_ / "data"))
                fs::create_symlink(e.path(), path_ / "data" / e.path().filename(), ec);
    }
    fs::current_path(path_);
    if (withAssets) addStandIns();
}

void TempFolder::placeBuilt(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_hard_link(from, to, ec);
    if (ec) fs::copy_file(from, to);
}

TempFolder::~TempFolder() {
    fs::current_path(old_);
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Small stand-ins for the run folder's assets that are not there (yet): six coloured
// screens, a plain sprite sheet and empty catalogues. Assets are found only through
// the manifest, so the stand-ins are added to a copy of it, which is read afresh.
void TempFolder::addStandIns() {
    std::vector<kit::AssetData> added;
    auto standIn = [&](const std::string& id, kit::AssetType type) { added.push_back({id, id, type}); };
    if (!fs::exists("data/screens.png")) {
        auto screens = kit::BitmapData::create(960, 448, false, 0xFF000000);
        const uint32_t colours[6] = {0xFF203060, 0xFF406080, 0xFF605020, 0xFF206040, 0xFF500000, 0xFF303030};
        for (int i = 0; i < 6; ++i) screens->fillRect({320.0 * (i % 3), 224.0 * (i / 3), 320, 224}, colours[i]);
        screens->savePng("data/screens.png");
        standIn("data/screens.png", kit::AssetType::IMAGE);
    }
    if (!fs::exists("data/core.png")) {
        kit::BitmapData::create(1024, 512, true, 0xFF808080)->savePng("data/core.png");
        standIn("data/core.png", kit::AssetType::IMAGE);
    }
    for (const char* name : {"skills", "spells", "followers", "equipment", "items", "books", "tiles"}) {
        std::string id = std::string("data/") + name;
        if (fs::exists(id)) continue;
        std::ofstream(id, std::ios::binary);
        standIn(id, kit::AssetType::BINARY);
    }
    if (added.empty()) return;
    std::vector<kit::AssetData> records;
    if (fs::exists("manifest")) records = kit::Manifest::parse(kit::Files::readText("manifest"));
    records.insert(records.end(), added.begin(), added.end());
    fs::remove("manifest");  // the link to the run folder's own
    kit::Files::writeText("manifest", kit::Manifest::serialize(records));
    kit::Assets::reset();
}

} // namespace shell_test
