// Asset access by id. Every id is resolved through the manifest; an id it does not
// name writes a line to the asset log (standard error) and gives nothing: a null
// image, empty bytes, an empty text. A file it names that cannot be read throws
// kit::AssetError: the start check has found every such file there and readable, so
// only a file broken while the game runs meets it, and that ends the run through the
// crash reporter. One whose bytes are not as the build wrote them throws
// kit::FileCheckError, which no one here catches: the start names it to the player
// (see "Errors" in the README).
#include "kit/Assets.h"
#include "kit/BitmapData.h"
#include "model/CatalogueError.h"
#include "shell/Main.h"

std::shared_ptr<kit::BitmapData> Main::getImage(const std::string& id) { return kit::Assets::getBitmapData(id); }

kit::ByteArray Main::getBytes(const std::string& id) {
    auto bytes = kit::Assets::getBytes(id);
    return bytes ? *bytes : kit::ByteArray();
}

void Main::loadCatalogue(const std::string& id, void (*init)(kit::ByteArray&)) {
    std::optional<kit::ByteArray> found;
    try {
        found = kit::Assets::getBytes(id);
    } catch (const kit::AssetError&) {
        throw CatalogueError::missing(id);
    }
    if (!found) throw CatalogueError::missing(id);  // the asset log has said why
    kit::ByteArray& bytes = *found;
    try {
        init(bytes);
    } catch (const std::exception& e) {  // the readers raise end-of-file and range errors
        throw CatalogueError(id, e.what());
    }
}

std::string Main::getText(const std::string& id) { return kit::Assets::getText(id).value_or(""); }
