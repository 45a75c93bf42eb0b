#pragma once
// A sprite that listens only while it is on the stage. Joining the stage calls init
// and leaving it calls destroy; the base versions add and remove the handlers chosen
// at construction, on the sprite itself (frames, presses and releases on it) and on
// the stage it joined (releases anywhere, key presses). Subclasses override the
// handlers, and may override init and destroy to do more, calling the base.
//
// A drag (beginDrag to endDrag) adds, for its length only, the stage's pointer moves
// (drag_move) and the release anywhere (drag_end); leaving the stage ends it too.
//
// Lifetime: the listeners belong to the sprite (it is a ListenerOwner), so they go
// with it whatever happens. The stage joined is remembered (weakly: it may go first),
// so leaving removes exactly what joining added, and init may run again without
// listening twice. Handlers may add
// or remove the sprite during a dispatch, as any listener may.
#include "kit/Sprite.h"

namespace kit {

class Event;
class KeyboardEvent;
class MouseEvent;
class Stage;

// What a StageSprite hears while it is on the stage, e.g. StageSprite({.frames = true}).
struct StageListening {
    bool frames = false;         // enter_frame, every frame
    bool presses = false;        // mouse_down, for presses on the sprite
    bool releases = false;       // mouse_up, for releases on the sprite
    bool stageReleases = false;  // mouse_up, for releases anywhere (the end of a hold)
    bool stageKeys = false;      // key_down, for every key pressed
};

class StageSprite : public Sprite {
public:
    explicit StageSprite(StageListening listening);

    // Joining the stage: listens as chosen (after a destroy, so never twice).
    virtual void init(Event& e);
    // Leaving the stage: stops listening.
    virtual void destroy(Event& e);

    virtual void enter_frame(Event&) {}
    virtual void mouse_down(MouseEvent&) {}
    virtual void mouse_up(MouseEvent&) {}
    virtual void key_down(KeyboardEvent&) {}

    virtual void drag_move(MouseEvent&) {}
    virtual void drag_end(MouseEvent&) {}

protected:
    // The stage listened on, or null while off it.
    Stage* listenedStage() const { return listened_.lock().get(); }

    // Starts hearing the stage's pointer moves (unless moves is false) and the next
    // release anywhere; does nothing off the stage. A drag already going is ended first.
    void beginDrag(bool moves = true);
    // Stops hearing them; harmless when no drag is going.
    void endDrag();
    bool isDragging() const { return !dragStage_.expired(); }

private:
    StageListening listening_;
    std::weak_ptr<Stage> listened_;   // expired once that stage is gone
    std::weak_ptr<Stage> dragStage_;  // the stage heard during a drag
};

} // namespace kit
