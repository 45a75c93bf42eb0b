// The quest id of a quest location chooses its quest class: one row a quest.
#include <memory>

#include "world/quest/Quest.h"
#include "world/quest/Bog1.h"
#include "world/quest/Cave1.h"
#include "world/quest/Cave2.h"
#include "world/quest/Field1.h"
#include "world/quest/Sky1.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Tomb2.h"
#include "world/quest/Volcano1.h"
#include "world/quest/Woods1.h"

namespace world::quest {

namespace {

using EventsPtr = std::shared_ptr<Events>;
using Maker = std::shared_ptr<Quest> (*)(EventsPtr);

struct QuestKind {
    int id;
    Maker make;
};

// Each instance has the same signature whatever its class, so the table can hold plain function
// pointers.
template <class Q>
std::shared_ptr<Quest> makeQuest(EventsPtr events) {
    return std::make_shared<Q>(std::move(events));
}

// The table is built on the first call, so it does not depend on the order in which static objects
// are initialised.
const std::vector<QuestKind>& questKinds() {
    static const std::vector<QuestKind> table{
        {13, makeQuest<Tomb1>},
        {14, makeQuest<Sky1>},
        {26, makeQuest<Cave1>},
        {29, makeQuest<Field1>},
        {30, makeQuest<Bog1>},
        {37, makeQuest<Woods1>},
        {39, makeQuest<Cave2>},
        {40, makeQuest<Volcano1>},
        {42, makeQuest<Tomb2>},
    };
    return table;
}

} // namespace

// Id 29, for example, finds the Field1 row, while 15 matches none and runs through to the end.
std::shared_ptr<Quest> Quest::create(int id, std::shared_ptr<Events> events) {
    for (const QuestKind& k : questKinds()) {
        if (k.id != id) continue;
        std::shared_ptr<Quest> quest = k.make(std::move(events));
        quest->location = id;  // a quest's id is its place's event set id
        // Building waits until the quest is complete, owned by a shared pointer and given its
        // location, so build can rely on all three.
        quest->build();
        return quest;
    }
    return nullptr;
}

} // namespace world::quest
