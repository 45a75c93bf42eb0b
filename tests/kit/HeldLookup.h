#pragma once
// A name lookup held as a name server that never answers holds it: while one of these
// lives, every transfer that starts waits in the kit's lookup hook, on the thread that
// runs it, until release() says how the lookup ends. Released (as failed) when it goes.
#include <condition_variable>
#include <memory>
#include <mutex>

#include "kit/URLLoader.h"

namespace kit_test {

class HeldLookup {
public:
    HeldLookup() {
        kit::URLLoader::setLookupHook([s = state_] {
            std::unique_lock lock(s->mutex);
            ++s->entered;
            s->changed.notify_all();
            s->changed.wait(lock, [&s] { return s->released; });
            return s->answer;
        });
    }
    ~HeldLookup() {
        release(false);
        kit::URLLoader::setLookupHook({});
    }
    HeldLookup(const HeldLookup&) = delete;
    HeldLookup& operator=(const HeldLookup&) = delete;

    // Lets every lookup held now or later go on (true) or fail (false).
    void release(bool answer) {
        std::lock_guard lock(state_->mutex);
        if (state_->released) return;
        state_->released = true;
        state_->answer = answer;
        state_->changed.notify_all();
    }
    // How many lookups have reached the hook.
    int entered() const {
        std::lock_guard lock(state_->mutex);
        return state_->entered;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int entered = 0;
        bool released = false;
        bool answer = false;
    };
    // Shared with the hook: a transfer may still hold it after this object goes.
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace kit_test
