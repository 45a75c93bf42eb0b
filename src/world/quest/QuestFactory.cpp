// The quest id of a quest location chooses its quest class: one row a quest.
#include <memory>

#include "world/quest/Quest.h"
#include "world/quest/Tomb1.h"
#include "world/quest/Tomb2.h"

namespace world::quest {

namespace {

using Events = std::shared_ptr<world::Events>;
using Maker = std::shared_ptr<Quest> (*)(Events);

struct QuestKind {
    int id;
    Maker make;
};

template <class Q>
std::shared_ptr<Quest> make(Events events) {
    return std::make_shared<Q>(std::move(events));
}

const std::vector<QuestKind>& kinds() {
    static const std::vector<QuestKind> table{
        {13, make<Tomb1>},
        {42, make<Tomb2>},
    };
    return table;
}

} // namespace

std::shared_ptr<Quest> Quest::create(int id, std::shared_ptr<world::Events> events) {
    for (const QuestKind& k : kinds()) {
        if (k.id != id) continue;
        std::shared_ptr<Quest> quest = k.make(std::move(events));
        quest->build();
        return quest;
    }
    return nullptr;
}

} // namespace world::quest
