/*
 * Paints a weapon row for the shops and opens a named window for a follower. The icon sprite
 * carries the name and the click handler, while the count and description go straight on the
 * container.
 */
#include "placeholders/PlaceholderFollowerInfo.h"

#include "Equipment.h"
#include "Follower.h"
#include "Main.h"
#include "kit/MouseEvent.h"
#include "placeholders/PlaceholderScreen.h"
#include "ui/Description.h"
#include "ui/Label.h"

std::shared_ptr<kit::Sprite> PlaceholderFollowerInfo::addEquipment(const Equipment& w, kit::Sprite& container,
                                                                    double x, double y, Handler onRelease, int count,
                                                                    bool alwaysShowCount) {
    auto icon = std::make_shared<kit::Sprite>();
    Main::drawCore(icon->graphics(), {0.5, 0.5, static_cast<double>(Main::getBGForType(w.type)), 0.5, 0.5,
                                      static_cast<double>(Main::EQUIPMENT_ST + w.id)});
    icon->x = x;
    icon->y = y;
    container.addChild(icon);
    const std::string name = w.name + (count < 0 && w.stun > 0 ? " (stun)" : "");
    // The link colour depends on onRelease, so this must come before the handler is moved into the
    // listener below.
    ui::Label::add(*icon, name, 36, 0, {.color = onRelease ? Main::LINK_COL : 0xFFFFFF});
    // A count of 0 or 1, or a negative one, stays hidden unless alwaysShowCount is set.
    if (alwaysShowCount || count > 1)
        ui::Label::add(container, std::to_string(count), x, y + 19,
                       {.width = 29, .align = ui::TextAlign::Right, .mouse = false});
    ui::Description::addLines(container, w.desc, x + 36, y + 11);
    if (onRelease)
        icon->addEventListener(kit::MouseEvent::MOUSE_UP, icon.get(), [fn = std::move(onRelease)](kit::Event& e) {
            // Listeners receive the base event, so the handler runs only when it really is a mouse
            // event.
            if (auto* m = dynamic_cast<kit::MouseEvent*>(&e)) fn(*m);
        });
    return icon;
}

void PlaceholderFollowerInfo::open(const std::shared_ptr<Follower>& f) {
    Main::openMenuLater(std::make_shared<PlaceholderScreen>("FollowerInfo", std::vector<std::string>{f->name}));
}
