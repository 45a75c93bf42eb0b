#pragma once
// The level a team trains to before each visit of a quest, and the visits that count as
// tries of it. A visit left only to rest, the team never sent back to a checkpoint, is no
// try: the team comes back healed. But any visit that lost a battle raises the goal a
// level, however it ended (a battle lost with reserves standing sends nobody back, and
// the team rested and came back at the same level for hours), up to a ceiling a few levels
// above the quest's own: past it the quest's kinds beat the team, not its levels. Where the
// quest beats the team at the ceiling, the team trains one level past it for the next
// visit, while the road's time left allows it: at those levels a level takes hours. A quest
// that beats the team again and again at the highest level it trains to is outclassing it:
// a player takes the other way, where there is one.
namespace quest_walk {

class QuestTries {
public:
    static constexpr int PAST_CEILING = 1;  // levels past the ceiling a quest that beats the team there is trained for
    static constexpr int OUTCLASSED = 2;    // visits lost at the highest goal before the quest is left for another

    // `goal`: the level trained to before the first visit; `ceiling`: the most lost tries
    // raise it to while the quest has not beaten the team there.
    QuestTries(int goal, int ceiling) : goal_(goal), ceiling_(ceiling < goal ? goal : ceiling), highest_(ceiling_ + PAST_CEILING) {}

    // A visit ended, `lost` battles lost in it. `restOnly`: left to rest, never sent back to
    // a checkpoint; `duelRest`: left to heal after a lost story fight, which is tried again
    // a level stronger but is no try; `spare`: the road's time left allows a level of
    // training past the ceiling.
    void ended(int lost, bool restOnly, bool duelRest, bool spare);

    int goal() const { return goal_; }
    int tries() const { return tries_; }
    // Whether the quest has beaten the team OUTCLASSED times at the highest goal it may reach.
    bool outclassed() const { return beatenAtTop_ >= OUTCLASSED; }

private:
    int goal_, ceiling_, highest_;
    int tries_ = 0;
    int beatenAtTop_ = 0;
};

} // namespace quest_walk
