#pragma once
// The small Tessary/Net menu of the pause menu: greets the logged-in account, lists the
// online options (one table of labels and actions) and carries a "Logout" bar. Built
// only while an account is logged in (Tessary::openMenu sees to that). Choosing an
// option leaves the menu open beneath what the option opens.
#include <functional>
#include <string>
#include <vector>

#include "ui/ScrollList.h"

namespace tessary {

class TessaryMenu : public ui::ScrollList {
public:
    struct Option {
        std::string label;
        std::function<void()> run;
    };
    // The menu's rows, in order.
    static const std::vector<Option>& options();

    static constexpr int WIDTH = 248;
    static constexpr int ROW_HEIGHT = 16;
    static constexpr int BAR_HEIGHT = 22;

    TessaryMenu();

    void mouse_up(kit::MouseEvent& e) override;
    bool onClose() override;
    // The "Logout" bar's release: closes the menu and logs the account out.
    virtual void logout(kit::MouseEvent& e);

    kit::Sprite& header() const { return *headerBar; }
    kit::Sprite& footer() const { return *footerBar; }
    ui::Text& row(size_t k) const { return *rows.at(k); }

private:
    std::shared_ptr<kit::Sprite> bar(uint32_t colour, const std::string& text, double y);
    std::vector<std::shared_ptr<ui::Text>> rows;
    std::shared_ptr<kit::Sprite> headerBar, footerBar;
};

} // namespace tessary
