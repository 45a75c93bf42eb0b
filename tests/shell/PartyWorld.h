#pragma once
// The player's side of a game on a running controller, in a folder of its own: the
// small core world, items that know their ids, three books' worth of catalogue and
// three spells. Tests of the party and of a game's state stand on it.
#include "ShellStage.h"
#include "core/CoreFixture.h"

namespace shell_test {

struct PartyWorld : core_test::CoreTest {
    shell_test::ShellStage shell;

    void SetUp() override;
};

} // namespace shell_test
