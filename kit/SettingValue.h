#pragma once
// One value of the settings store: empty, a Boolean, a number or a text.
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kit {

class SettingValue {
public:
    SettingValue() = default;  // the empty value
    SettingValue(bool b) : v_(b) {}
    SettingValue(double d) : v_(d) {}
    SettingValue(int i) : v_(double(i)) {}
    SettingValue(std::string s) : v_(std::move(s)) {}
    SettingValue(const char* s) : v_(std::string(s)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // The value taken as a number: true 1, false 0, a text that is wholly a decimal
    // number that number; empty and any other text NaN.
    double toNumber() const;
    // The number truncated toward zero; 0 where it is not a finite number.
    int toInt() const;
    // A flag is set only when the value, taken as a number, equals 1.
    bool isTrue() const { return toNumber() == 1.0; }
    // The text of a text value, "" for the others.
    const std::string& text() const;

    bool operator==(const SettingValue&) const = default;

private:
    friend class SettingsStore;
    std::variant<std::monostate, bool, double, std::string> v_;
};

// One change of a store: a key and its new value, or no value to remove the key.
using SettingChange = std::pair<std::string, std::optional<SettingValue>>;

} // namespace kit
