/*
 * Reads the stored variant as a number, an int or a text, toInt() building on toNumber().
 */
#include "kit/SettingValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kit {

double SettingValue::toNumber() const {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (auto b = std::get_if<bool>(&v_)) return *b ? 1.0 : 0.0;
    if (auto d = std::get_if<double>(&v_)) return *d;
    if (auto s = std::get_if<std::string>(&v_)) {
        double d = 0;
        const char* end = s->data() + s->size();
        auto [ptr, ec] = std::from_chars(s->data(), end, d);
        // The whole text must be consumed, so "12px" gives NaN, not 12.
        return ec == std::errc() && ptr == end && !s->empty() ? d : nan;
    }
    return nan;
}

int SettingValue::toInt() const {
    double d = toNumber();
    if (!std::isfinite(d)) return 0;
    // Clamped first, because casting a double outside int's range is undefined: 3e9 gives
    // 2147483647.
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(d);
}

const std::string& SettingValue::text() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    auto s = std::get_if<std::string>(&v_);
    return s ? *s : none;
}

} // namespace kit
