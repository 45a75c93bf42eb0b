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

template <class Q>
std::shared_ptr<Quest> make(EventsPtr events) {
    return std::make_shared<Q>(std::move(events));
}

const std::vector<QuestKind>& kinds() {
    static const std::vector<QuestKind> table{
        {13, make<Tomb1>},
        {14, make<Sky1>},
        {26, make<Cave1>},
        {29, make<Field1>},
        {30, make<Bog1>},
        {37, make<Woods1>},
        {39, make<Cave2>},
        {40, make<Volcano1>},
        {42, make<Tomb2>},
    };
    return table;
}

} // namespace

std::shared_ptr<Quest> Quest::create(int id, std::shared_ptr<Events> events) {
    for (const QuestKind& k : kinds()) {
        if (k.id != id) continue;
        std::shared_ptr<Quest> quest = k.make(std::move(events));
        quest->build();
        return quest;
    }
    return nullptr;
}

} // namespace world::quest
