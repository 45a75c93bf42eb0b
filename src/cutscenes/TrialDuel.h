#pragma once
// What the trial scenes share, where a deity duels the player only after a trial of its
// own: the steps of the story flag that holds how far the player got, the three offers
// (take the trial, repeat it, fight) each with a way to leave, and the two ends of a visit.
namespace cutscenes {

struct TrialDuel {
    enum State { NOT_MET = 0, PUT_OFF = 1, FAILED = 2, PASSED = 3, BEATEN = 7 };
    enum Offer { TRIAL_OFFER = 1, RETRY_OFFER = 2, DUEL_OFFER = 3 };
    static constexpr int FIGHT_ICON = 40, LEAVE_ICON = 42;
    // The first button of each offer; the second is always "Leave".
    static const char* offerLabel(int offer);

    // The player leaves to decide later: a first meeting counts as put off.
    static void decideLater(int flag, int state);
    // The deity is beaten: the flag records it, the party leaves the area unsaved, and the
    // game saves.
    static void endDuel(int flag);
};

}  // namespace cutscenes
