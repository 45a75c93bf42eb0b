#pragma once
// What the view is, asked without knowing its class: the battle, the world map or an
// area, and whether its log is worth the "[View Log]" link. The shell and the windows
// ask the view through this, so that none of them needs a screen's code.

class ScreenView {
public:
    enum class Kind { Battle, Map, Area };
    virtual ~ScreenView() = default;
    virtual Kind screenKind() const = 0;
    virtual bool linksLog() const { return false; }
};
