#pragma once
// An event passed to listeners: its type, whether it bubbles up the display
// tree, and where it is in its journey (target, current target, stopped).
#include <string>
#include <string_view>

namespace kit {

class EventDispatcher;

class Event {
public:
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view SOUND_COMPLETE = "soundComplete";
    static constexpr std::string_view IO_ERROR = "ioError";
    static constexpr std::string_view FULLSCREEN = "fullScreen";

    explicit Event(std::string_view type, bool bubbles = false) : type_(type), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    // The object the event was dispatched on, and the one whose listeners run now.
    // Both stay alive for the whole dispatch.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // No further object on the way up receives the event; the current one finishes its listeners.
    void stopPropagation() { propagationStopped_ = true; }
    // Not even the remaining listeners of the current object run.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;

protected:
    // Called as the event reaches each object, so subclasses can refresh per-object fields.
    virtual void arrivedAt(EventDispatcher& current) {}
};

} // namespace kit
