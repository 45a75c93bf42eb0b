#pragma once
// Work handed to the main thread: sound completion, HTTP replies and the like
// post a function here from any thread, and the frame loop runs the queue
// between frames, so every event reaches the game on the main thread.
#include <functional>

namespace kit::MainThread {

// Queues the function; safe from any thread.
void post(std::function<void()> fn);
// Runs everything queued so far, in order (what those functions post waits
// for the next call). Called by the frame loop; returns how many ran.
int runPending();
// Drops everything queued (for tests and shutdown).
void clear();

} // namespace kit::MainThread
