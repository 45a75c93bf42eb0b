#pragma once
// The details of one weapon: its row, its DAMAGE, RANGE and SPEED, and, given a
// callback, the active and reserve followers who could use it, each compared with the
// weapon it uses now (green better, red worse). A release on a follower hands the
// weapon's id and the follower to the callback; the window changes nothing itself. Its
// content is rebuilt whenever it becomes the top window again, so counts and weapons
// changed meanwhile show; children a caller adds to the window itself stay.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Equipment.h"
#include "ui/ScrollList.h"

class Follower;

namespace ui {

struct EquipmentInfoOptions {
    std::string title = "Equip To (Irreversible!):";
    bool closeOnChoose = true;
};

class EquipmentInfo : public ScrollList {
public:
    using OnEquip = std::function<void(int id, const std::shared_ptr<Follower>& follower)>;
    static constexpr int WIDTH = 280, PLAIN_HEIGHT = 52, LIST_HEIGHT = 71, FOLLOWER_ROW = 40;

    EquipmentInfo(std::shared_ptr<Equipment> weapon, OnEquip onEquip, EquipmentInfoOptions options = {});

    static int getHeight(const Equipment& weapon, bool withCallback);
    // 1 melee, 2 ranged.
    static int kindOf(const Equipment& weapon) { return weapon.ranged ? 2 : 1; }
    void activate() override;

    // The row sprite of each offered follower, in order.
    const std::vector<std::shared_ptr<kit::Sprite>>& followerRows() const { return rows; }

private:
    void setup();
    void addFollower(const std::shared_ptr<Follower>& f, double y);
    void choose(const std::shared_ptr<Follower>& f);

    std::shared_ptr<Equipment> weapon;
    OnEquip onEquip;
    EquipmentInfoOptions options;
    std::vector<std::shared_ptr<kit::Sprite>> rows;
};

}  // namespace ui
