#pragma once
// Stand-in for the views the item uses look at (the battle screen, the message
// boxes they open) until those screens are built. Tests set what is "on screen"
// and read back the boxes that were opened.
#include <string>
#include <vector>

class Battle;

class PlaceholderScreens {
public:
    // The battle the battle screen shows while it is the current view, else null.
    static inline Battle* battleScreen = nullptr;
    // Texts of the one-line message boxes opened, oldest first.
    static inline std::vector<std::string> messages;
    static void showMessage(const std::string& text) { messages.push_back(text); }
};
