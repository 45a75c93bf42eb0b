#pragma once
// Work handed to the main thread: sound completion, HTTP replies and the like
// post a function here from any thread, and the frame loop runs the queue
// between frames, so every event reaches the game on the main thread.
//
// The queue lives as long as the process: a thread of the kit may still post to it
// while the process ends.
#include <functional>

namespace kit::MainThread {

// Queues the function; safe from any thread.
void post(std::function<void()> fn);
// Queues the function unless the one posted with the same key still waits in the
// queue; safe from any thread. For a poll that re-posts itself: whether it waits is
// the queue's own knowledge, so clear() forgets it with the work and the next
// postOnce() queues it again. The key is any address its poster owns.
void postOnce(const void* key, std::function<void()> fn);
// Runs everything queued so far, in order (what those functions post waits
// for the next call). Called by the frame loop; returns how many ran.
int runPending();
// Drops everything queued (for tests and shutdown).
void clear();

} // namespace kit::MainThread
