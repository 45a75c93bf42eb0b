/*
 * Turns scene numbers into scene objects and story flags into scene states. The two meet when a
 * visit begins: with flag 2 at 3, setState has put 3 into Scene6::state, and the Scene6 that make
 * builds opens with the duel offer.
 */
#include "cutscenes/StoryScenes.h"

#include "cutscenes/Scene10.h"
#include "cutscenes/Scene13.h"
#include "cutscenes/Scene14.h"
#include "cutscenes/Scene16.h"
#include "cutscenes/Scene19.h"
#include "cutscenes/Scene2.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "cutscenes/Scene5.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"

namespace cutscenes {

namespace {

struct Row {
    int number;
    std::shared_ptr<Scene> (*make)();
};

// Gives the scenes one common function signature for the table. It passes no arguments, so a class
// needs a default constructor, and default arguments apply: Scene5 gets part2 false and Scene6
// gets intro true.
template <class S>
std::shared_ptr<Scene> makeScene() {
    return std::make_shared<S>();
}

constexpr Row TABLE[] = {
    {2, &makeScene<Scene2>},   {3, &makeScene<Scene3>},   {4, &makeScene<Scene4>},   {5, &makeScene<Scene5>},
    {6, &makeScene<Scene6>},   {7, &makeScene<Scene7>},   {10, &makeScene<Scene10>}, {13, &makeScene<Scene13>},
    {14, &makeScene<Scene14>}, {16, &makeScene<Scene16>}, {19, &makeScene<Scene19>},
};

} // namespace

std::shared_ptr<Scene> StoryScenes::make(int number) {
    for (const Row& row : TABLE)
        if (row.number == number) return row.make();
    // Numbers such as 8 and 9 end here, so the caller must be ready for null.
    return nullptr;
}

void StoryScenes::setState(int flag, int value) {
    // Case labels must differ, so two of these scenes with the same FLAG would not compile.
    switch (flag) {
    case Scene3::FLAG: Scene3::state = value; break;
    case Scene4::FLAG: Scene4::state = value; break;
    case Scene6::FLAG: Scene6::state = value; break;
    case Scene7::FLAG: Scene7::state = value; break;
    case Scene13::FLAG: Scene13::state = value; break;
    default: break;
    }
}

} // namespace cutscenes
