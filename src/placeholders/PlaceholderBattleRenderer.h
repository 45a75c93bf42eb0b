#pragma once
// Stand-in for the battle view's two settings mirrors until the battle screen is built
// (BattleRenderer::FRAME_RATE and BattleRenderer::SERIALIZE).
class PlaceholderBattleRenderer {
public:
    // Frames per battle step; the settings key "battle_speed".
    static int FRAME_RATE;
    // Replay every recorded battle event one at a time; the settings key "serialize".
    static bool SERIALIZE;
};
