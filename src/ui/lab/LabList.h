#pragma once
// What the lab's four choice lists share: a titled scrolling list with its close button,
// whose rows answer a release (not one that ends a drag) with "click" and the row's
// choice. A list that closes on a choice starts closing before it reports; the layer
// list stays open for the next try. Closing without a choice reports nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/ScrollList.h"

namespace ui {

enum class OnChoice { Close, StayOpen };

class LabList : public ScrollList {
public:
    static constexpr int TEXT_X = 8, TEXT_Y = 8;

    // The row sprites in the order added (the skill list adds icons, not framed rows).
    kit::Sprite& row(int i) const { return *rows.at(i); }
    int rowCount() const { return static_cast<int>(rows.size()); }

protected:
    LabList(int width, int height, const std::string& title, OnChoice onChoice);
    // A framed row of the list's width at y = index × height, added to the content.
    std::shared_ptr<kit::Sprite> framedRow(int height);
    // Hooks a row (already on the content) to its choice.
    void addRow(const std::shared_ptr<kit::Sprite>& row, std::function<void()> choice);

private:
    OnChoice onChoice;
    std::vector<std::shared_ptr<kit::Sprite>> rows;
};

}  // namespace ui
