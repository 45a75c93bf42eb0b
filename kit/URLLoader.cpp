#include "kit/URLLoader.h"

#include <cctype>
#include <map>

#include "kit/IOErrorEvent.h"
#include "kit/TransferThread.h"

namespace kit {

namespace {

// The loaders in flight, by transfer, on the main thread. Never destroyed: a loader in
// flight at exit is left as it is rather than cancelled from a static's destructor.
struct InFlight {
    URLLoader* owner = nullptr;
    std::shared_ptr<URLLoader> keepAlive;  // a loader in flight outlives its caller's handle
};

struct Loaders {
    std::map<uint64_t, InFlight> inFlight;
    uint64_t lastId = 0;  // ids are never reused, so an old transfer's end matches no loader
    URLLoader::LookupHook lookupHook;
    std::string certificates;
};

Loaders& loaders() {
    static auto* l = new Loaders;
    return *l;
}

bool isHttp(const std::string& url) {
    auto startsWith = [&url](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

} // namespace

URLLoader::~URLLoader() { close(); }

void URLLoader::load(const URLRequest& request) {
    close();
    bytes_.clear();
    status_ = 0;
    cookies_.clear();
    if (!isHttp(request.url)) {
        fail("Unsupported address \"" + request.url + "\"");
        return;
    }
    Loaders& l = loaders();
    uint64_t id = ++l.lastId;
    if (!TransferThread::start(
            {.id = id, .request = request, .lookupHook = l.lookupHook, .certificates = l.certificates})) {
        fail("The network layer is not available");
        return;
    }
    transfer_ = id;
    l.inFlight[id] = {this, sharedAs<URLLoader>()};
}

void URLLoader::close() {
    uint64_t id = transfer_;
    if (!id) return;
    transfer_ = 0;
    TransferThread::cancel(id);
    auto node = loaders().inFlight.extract(id);
    // `node` may hold the last owner of this loader: nothing touches it after here.
}

void URLLoader::fail(const std::string& message) {
    IOErrorEvent e(message);
    dispatchEvent(e);
}

void URLLoader::finish(TransferOutcome& outcome) {
    auto node = loaders().inFlight.extract(transfer_);
    transfer_ = 0;
    std::shared_ptr<URLLoader> self = std::move(node.mapped().keepAlive);  // alive through the listeners
    bytes_ = ByteArray(std::move(outcome.body));
    status_ = outcome.status;
    cookies_ = std::move(outcome.cookies);
    if (!outcome.replied) {
        fail(outcome.failure);
    } else {
        Event e(Event::COMPLETE);
        dispatchEvent(e);
    }
}

void URLLoader::pollAll() {
    // Listeners may close or start other transfers: look each one up again.
    for (TransferOutcome& outcome : TransferThread::takeOutcomes()) {
        auto it = loaders().inFlight.find(outcome.id);
        if (it != loaders().inFlight.end()) it->second.owner->finish(outcome);
    }
}

size_t URLLoader::activeTransfers() { return loaders().inFlight.size(); }

void URLLoader::closeAll() {
    auto& inFlight = loaders().inFlight;
    while (!inFlight.empty()) inFlight.begin()->second.owner->close();
}

void URLLoader::setLookupHook(LookupHook hook) { loaders().lookupHook = std::move(hook); }

void URLLoader::setTrustedCertificates(std::string pemFile) { loaders().certificates = std::move(pemFile); }

} // namespace kit
