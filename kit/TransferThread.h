#pragma once
// The thread on which every HTTP transfer runs (libcurl), so that nothing a transfer
// waits for (a name lookup, a resolver's thread being joined, a connection, a TLS
// handshake, loading the certificate store) ever holds a frame. URLLoader alone uses it:
// the main thread hands over a request and goes on; the thread runs the transfer and
// keeps its outcome for the main thread, where URLLoader::pollAll (posted to the
// main-thread queue whenever outcomes wait) takes it.
//
// The thread starts with the first transfer and is never joined: the process may end
// while it waits on the network, and ending never waits for it. What it uses lives as
// long as the process for that reason. While no transfer runs it sleeps until the next
// order or cancel. Cancelling returns at once: the thread drops the transfer when it next
// wakes, and the outcome of a cancelled transfer is never handed out. A transfer that
// cannot even be set up ends with an outcome like any other. A request's own work on its
// reply (URLRequest::prepareReply) runs here too, before the outcome is handed out.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/URLLoader.h"
#include "kit/URLRequest.h"

namespace kit {

// A transfer as the main thread hands it over.
struct TransferOrder {
    uint64_t id = 0;
    URLRequest request;
    URLLoader::LookupHook lookupHook;  // empty: the system's resolver alone
    std::string certificates;          // a PEM file trusted in place of the system's; empty: the system's
};

// How a transfer ended: a reply (any status) or the reason there was none.
struct TransferOutcome {
    uint64_t id = 0;
    bool replied = false;
    std::string failure;  // set when nothing usable came back
    std::vector<uint8_t> body;
    int status = 0;
    std::vector<std::string> cookies;  // "name=value", in the order they came
};

class TransferThread {
public:
    TransferThread() = delete;

    // Hands a transfer over (main thread); returns at once, false when the thread
    // cannot be started (the order is then dropped).
    static bool start(TransferOrder order);
    // Ends a transfer (main thread); returns at once, and its outcome never comes.
    static void cancel(uint64_t id);
    // The outcomes made since the last call, in the order the transfers ended.
    static std::vector<TransferOutcome> takeOutcomes();

    // For tests: how many times the thread has woken so far, and whether it sleeps now
    // with nothing to do (no transfer running) until the next order or cancel.
    struct Activity {
        uint64_t wakeUps = 0;
        bool idle = false;
    };
    static Activity activity();
};

} // namespace kit
