// A picture of each walled quest at its start, with its fog or darkness, saved for a look;
// the dark quests must come out darker than the lit ones.
#include "QuestFixture.h"
#include "ShotFolder.h"
#include "kit/Random.h"
#include "world/quest/Quest.h"

namespace {

using quest_test::QuestRun;

// Samples every second pixel both ways, a quarter of the picture, and averages the three colour
// bytes to a value from 0 to 255; the top byte is left out.
double meanBrightness(const kit::BitmapData& fb) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < fb.height(); y += 2)
        for (int x = 0; x < fb.width(); x += 2) {
            uint32_t p = fb.getPixel32(x, y);
            sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            ++n;
        }
    return sum / (3.0 * n);
}

struct QuestShot : QuestRun {};

TEST_F(QuestShot, EachWalledQuestAtItsStart) {
    struct Shot {
        int id;
        const char* name;
        bool dark;
    };
    std::map<std::string, double> brightness;
    for (const Shot& s : {Shot{13, "catacombs", false}, Shot{42, "tomb", true}, Shot{39, "cave", true},
                          Shot{40, "volcano", false}, Shot{30, "bog", false}}) {
        // Seeded anew for each quest, so a map does not depend on the quests drawn before it or
        // their order.
        kit::Random::seed(8);
        auto quest = world::quest::Quest::create(s.id, quest_test::eventsWithGroups(4, true));
        ASSERT_TRUE(quest) << s.name;
        enter(quest, quest->startX(), quest->startY());
        readAll();
        shell.headless->step(10);
        const auto& fb = shell.headless->render();
        shell.headless->savePng((test_shots::shotFolder("quest") / (std::string(s.name) + ".png")).string());
        brightness[s.name] = meanBrightness(fb);
    }
    // Runs once all five means are in. The names must match the list above exactly: the map's []
    // gives an unknown name 0, and a misspelt dark quest would then pass unnoticed.
    for (const char* dark : {"tomb", "cave"})
        for (const char* lit : {"catacombs", "volcano", "bog"}) EXPECT_LT(brightness[dark], brightness[lit]);
}

} // namespace
