/*
 * Keeps a pointer to the installed services and answers one shared default object while it is
 * null.
 */
#include "model/GameServices.h"

namespace {

GameServices* installed = nullptr;

GameServices& silent() {
    static GameServices none;
    return none;
}

} // namespace

GameServices& GameServices::get() { return installed ? *installed : silent(); }

void GameServices::install(GameServices* services) { installed = services; }
