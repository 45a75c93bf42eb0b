#pragma once
// The game's answers to what the rules ask of it (GameServices): Main's sound effects,
// game state, view and message boxes.
#include "model/GameServices.h"

class ShellServices : public GameServices {
public:
    // The one instance, installed as the game's classes are initialised (LayerHooks.cpp).
    static ShellServices& instance();

    void playSFX(const std::string& id) override;
    std::shared_ptr<Deity> player() override;
    FollowerList& team() override;
    FollowerList& reserves() override;
    std::vector<int>& books() override;
    void teamChanged() override;
    FollowerList* enemies() override;
    void sawFollower(int kind, int skills) override;
    void announce(const std::string& text) override;
};
