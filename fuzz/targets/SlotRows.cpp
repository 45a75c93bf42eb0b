// A list reply from the online host as the download list shows it: the listing, then
// its rows, built a few a frame as the game builds them, each reading a listed head.
// Whatever the heads hold, every row is built, no line runs past its row, the rows keep
// no more than their bounds, and the follower-kind table and record version are as
// they were.
#include <cstdlib>

#include "GameData.h"
#include "controller/SavedGame.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "tessary/DownloadGame.h"
#include "tessary/SavePacket.h"
#include "ui/Text.h"

namespace {

using tessary::SavePacket;
using tessary::SlotList;

void checkRow(const SlotList::Row& row) {
    if (row.data && row.data->length() > std::max(SlotList::PREVIEW_HEAD_BYTES, SavePacket::MAX_COMPRESSED_HEAD))
        std::abort();
    for (int i = 0; i < row.numChildren(); ++i) {
        auto* line = dynamic_cast<const ui::Text*>(row.getChildAt(i));
        if (line && line->length() * ui::Text::FONT_SZ > SlotList::Row::WIDTH) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameData::enterRunFolder();  // the rows draw with the game's pictures and font
    fuzz::GameData::restore();
    auto listing = SavePacket::parseListing(fuzz::bytesOf(data, size));
    if (!listing || listing->saves.empty()) return 0;
    const size_t kinds = FollowerType::list.size();
    {
        auto list = std::make_shared<tessary::DownloadGame>(*listing);
        while (list->pendingRows() > 0) list->handle_frame();
        if (list->content().numChildren() != static_cast<int>(listing->saves.size())) std::abort();
        if (list->keptHeadBytes() > SlotList::LISTING_HEAD_BYTES + SavePacket::MAX_COMPRESSED_HEAD) std::abort();
        for (int k = 0; k < list->content().numChildren(); ++k)
            checkRow(dynamic_cast<const SlotList::Row&>(*list->content().getChildAt(k)));
    }
    if (FollowerType::list.size() != kinds || Follower::saveVer != SavedGame::VERSION) std::abort();
    Main::menus.clear();
    return 0;
}
