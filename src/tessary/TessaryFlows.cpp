// The ways into Tessary/Net from the game's screens: each makes sure an account is
// logged in, then lists the saves or opens the online menu. Every window is queued
// for the next frame, above the screen the flow started from.
#include "shell/Main.h"
#include "tessary/DownloadGame.h"
#include "tessary/LoginWindow.h"
#include "tessary/Tessary.h"
#include "tessary/TessaryMenu.h"
#include "tessary/UploadGame.h"

namespace tessary {

void Tessary::withLogin(std::function<void()> then) {
    if (username) {
        then();
        return;
    }
    isLoggedIn([then = std::move(then)](bool accepted) {
        if (accepted)
            then();
        else
            Main::openMenuLater(std::make_shared<LoginWindow>(then));
    });
}

void Tessary::openMenu() {
    withLogin([] { Main::openMenuLater(std::make_shared<TessaryMenu>()); });
}

void Tessary::uploadSave() { withLogin(doUploadSave); }

void Tessary::downloadSave() { withLogin(doDownloadSave); }

void Tessary::doUploadSave() {
    if (!logged_in) {
        showMessage(NOT_LOGGED_IN);
        return;
    }
    listGames([](const SaveListingResult& listing) { Main::openMenuLater(std::make_shared<UploadGame>(listing)); });
}

void Tessary::doDownloadSave() {
    if (!logged_in) {
        showMessage(NOT_LOGGED_IN);
        return;
    }
    listGames([](const SaveListingResult& listing) {
        if (listing.saves.empty())
            showMessage(NO_SAVES);
        else
            Main::openMenuLater(std::make_shared<DownloadGame>(listing));
    });
}

} // namespace tessary
