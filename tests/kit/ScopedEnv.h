#pragma once
// Sets (or, given nullptr, removes) an environment variable for a scope, and puts back
// what was there when the scope ends.
#include <cstdlib>
#include <optional>
#include <string>

namespace kit_test {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        set(value);
    }
    ~ScopedEnv() { set(was_ ? was_->c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void set(const char* value) {
        if (value)
            ::setenv(name_.c_str(), value, 1);
        else
            ::unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> was_;
};

} // namespace kit_test
