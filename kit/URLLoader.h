#pragma once
// One asynchronous HTTP transfer (http and https only). load() starts it; its end
// arrives on the main thread between frames as Event::COMPLETE (any reply, whatever
// its status) or an IOErrorEvent (no reply: refused, unreachable, timed out, too
// large). An address that is not http or https reports its IOErrorEvent at once,
// inside load(). A loader in flight keeps itself alive when it is held by a shared
// pointer, so callers may drop theirs; a loader destroyed in flight cancels its transfer.
//
// A transfer never leaves the address it was given: redirects are not followed, and a
// 3xx reply completes like any other, with its status, its Location unread. Plain http
// never goes through a proxy, whatever the environment says (it reaches the host it
// names or fails); https may go through the environment's proxy, which cannot read it
// and whose own answer to the tunnel's CONNECT is no part of the reply.
//
// Transfers run on a thread of the kit's own (TransferThread), so that no frame ever
// waits on the network: the main thread only hands requests over and takes the ends,
// which the thread posts to the main-thread queue. Nothing else has to drive them, and
// ending the process never waits for a transfer.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ByteArray.h"
#include "kit/EventDispatcher.h"
#include "kit/URLRequest.h"

namespace kit {

enum class URLLoaderDataFormat { TEXT, BINARY };

struct TransferOutcome;

class URLLoader : public EventDispatcher {
public:
    // A reply larger than this fails rather than filling memory.
    static constexpr size_t MAX_REPLY_BYTES = 64u << 20;
    // So does a reply whose header lines together pass this.
    static constexpr size_t MAX_HEADER_BYTES = 256u << 10;
    // The longest a transfer may take to connect (lookup included), whatever its own limit.
    static constexpr double CONNECT_LIMIT_SECONDS = 15;

    URLLoader() = default;
    ~URLLoader() override;

    static std::shared_ptr<URLLoader> create() { return std::make_shared<URLLoader>(); }

    URLLoaderDataFormat dataFormat = URLLoaderDataFormat::TEXT;

    // Starts the transfer, ending one still running (which then reports nothing).
    void load(const URLRequest& request);
    // Ends a running transfer without any event; returns at once.
    void close();
    bool loading() const { return transfer_ != 0; }

    // The reply body, as text (UTF-8 bytes as they came) or as bytes.
    std::string text() const { return bytes_.toString(); }
    const ByteArray& bytes() const { return bytes_; }
    // The reply body handed over whole, the loader keeping none of it: a large reply is
    // moved, not copied.
    ByteArray takeBytes() {
        ByteArray out = std::move(bytes_);
        bytes_.clear();
        return out;
    }
    // The HTTP status of the final reply, 0 before one arrives.
    int status() const { return status_; }
    // The final reply's cookies ("Set-Cookie" headers), each as "name=value" without the
    // attributes, in the order they came. Those of an interim reply (1xx) before it, or
    // of a proxy's answer to the CONNECT of an https tunnel, are none of them.
    const std::vector<std::string>& getCookies() const { return cookies_; }

    // Delivers the transfers that ended since the last call; posted to the main-thread
    // queue whenever one ends. Tests and tools without a frame loop may call it too.
    static void pollAll();
    // Transfers started and not yet delivered or closed.
    static size_t activeTransfers();
    // Ends every transfer without any event (the loaders in flight let go of themselves):
    // for a run that ends while requests are out.
    static void closeAll();

    // For tests and benchmarks: runs where each name lookup starts, on the thread that
    // runs the transfer, standing in for a name server that holds it there; returning
    // false fails the lookup. Taken by each transfer as it starts; empty by default.
    using LookupHook = std::function<bool()>;
    static void setLookupHook(LookupHook hook);
    // For tests: a file of certificates (PEM) that https transfers trust in place of the
    // system's, for a server of the test's own. Taken by each transfer as it starts;
    // empty (the system's) by default.
    static void setTrustedCertificates(std::string pemFile);

private:
    void fail(const std::string& message);
    void finish(TransferOutcome& outcome);

    uint64_t transfer_ = 0;  // the transfer in flight, 0 for none
    ByteArray bytes_;
    int status_ = 0;
    std::vector<std::string> cookies_;
};

} // namespace kit
