#pragma once
// One asynchronous HTTP transfer (http and https only). load() starts it; its end
// arrives on the main thread between frames as Event::COMPLETE (any reply, whatever
// its status) or an IOErrorEvent (no reply: refused, unreachable, timed out, too
// large). A request that cannot even start reports its IOErrorEvent at once, inside
// load(). A loader in flight keeps itself alive when it is held by a shared pointer,
// so callers may drop theirs; a loader destroyed in flight cancels its transfer.
//
// A transfer never leaves the address it was given: redirects are not followed, and a
// 3xx reply completes like any other, with its status, its Location unread.
//
// Transfers advance on the main thread: the loader posts a poll of the transfers to
// the main-thread queue, which the frame loop runs, and the poll re-posts itself while
// any transfer runs. Nothing else has to drive them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ByteArray.h"
#include "kit/EventDispatcher.h"
#include "kit/URLRequest.h"

namespace kit {

enum class URLLoaderDataFormat { TEXT, BINARY };

class URLLoader : public EventDispatcher {
public:
    // A reply larger than this fails rather than filling memory.
    static constexpr size_t MAX_REPLY_BYTES = 64u << 20;
    // So does a reply whose header lines together pass this.
    static constexpr size_t MAX_HEADER_BYTES = 256u << 10;

    URLLoader() = default;
    ~URLLoader() override;

    static std::shared_ptr<URLLoader> create() { return std::make_shared<URLLoader>(); }

    URLLoaderDataFormat dataFormat = URLLoaderDataFormat::TEXT;

    // Starts the transfer, ending one still running (which then reports nothing).
    void load(const URLRequest& request);
    // Ends a running transfer without any event.
    void close();
    bool loading() const { return transfer_ != nullptr; }

    // The reply body, as text (UTF-8 bytes as they came) or as bytes.
    std::string text() const { return bytes_.toString(); }
    const ByteArray& bytes() const { return bytes_; }
    // The HTTP status of the last reply, 0 before one arrives.
    int status() const { return status_; }
    // The reply's cookies ("Set-Cookie" headers), each as "name=value" without the
    // attributes, in the order they came.
    const std::vector<std::string>& getCookies() const { return cookies_; }

    // Advances every transfer and delivers the ones that ended; the main-thread
    // poll calls it, tests and tools without a frame loop may too.
    static void pollAll();
    static size_t activeTransfers();

    // For tests and benchmarks: runs where each name lookup starts, on the thread that
    // runs the transfer, standing in for a name server that holds it there; returning
    // false fails the lookup. Taken by each transfer as it starts; empty by default.
    using LookupHook = std::function<bool()>;
    static void setLookupHook(LookupHook hook);

    struct Transfer;  // the transfer in flight, private to the implementation

private:
    void fail(const std::string& message);
    void finish(int curlCode, const std::string& curlMessage);

    Transfer* transfer_ = nullptr;
    ByteArray bytes_;
    int status_ = 0;
    std::vector<std::string> cookies_;
};

} // namespace kit
