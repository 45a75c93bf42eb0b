#pragma once
// A transfer that failed: what went wrong, in words.
#include <string>

#include "kit/Event.h"

namespace kit {

class IOErrorEvent : public Event {
public:
    explicit IOErrorEvent(std::string message) : Event(Event::IO_ERROR), text(std::move(message)) {}
    std::string text;
};

} // namespace kit
