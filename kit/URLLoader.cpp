#include "kit/URLLoader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <curl/curl.h>
#include <map>

#include "kit/IOErrorEvent.h"
#include "kit/MainThread.h"

namespace kit {

struct URLLoader::Transfer {
    URLLoader* owner = nullptr;
    std::shared_ptr<URLLoader> keepAlive;  // a loader in flight outlives its caller's handle
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> body;
    std::vector<uint8_t> reply;
    size_t headerBytes = 0;
    bool tooLarge = false;
    int status = 0;
    std::vector<std::string> cookies;
    char error[CURL_ERROR_SIZE] = {};
    URLLoader::LookupHook lookupHook;
};

namespace {

struct Client {
    CURLM* multi = nullptr;
    std::map<CURL*, URLLoader::Transfer*> transfers;
    bool pollPosted = false;
    URLLoader::LookupHook lookupHook;
};

Client& client() {
    static Client c = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        Client made;
        made.multi = curl_multi_init();
        return made;
    }();
    return c;
}

void postPoll() {
    Client& c = client();
    if (c.pollPosted) return;
    c.pollPosted = true;
    MainThread::post([] {
        client().pollPosted = false;
        URLLoader::pollAll();
        if (URLLoader::activeTransfers() > 0) postPoll();
    });
}

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<URLLoader::Transfer*>(user);
    size_t n = size * count;
    if (t->reply.size() + n > URLLoader::MAX_REPLY_BYTES) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->reply.insert(t->reply.end(), data, data + n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<URLLoader::Transfer*>(user);
    size_t n = size * count;
    t->headerBytes += n;
    if (t->headerBytes > URLLoader::MAX_HEADER_BYTES) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        size_t sp = line.find(' ');
        if (sp != std::string::npos) t->status = std::atoi(line.c_str() + sp + 1);
    } else if (startsWithNoCase(line, "set-cookie:")) {
        std::string value = line.substr(11);
        std::string pair = trim(std::string_view(value).substr(0, value.find(';')));
        if (!pair.empty()) t->cookies.push_back(pair);
    }
    return n;
}

int onLookupStart(void*, void*, void* user) {
    auto* t = static_cast<URLLoader::Transfer*>(user);
    return t->lookupHook() ? 0 : 1;  // non-zero fails the lookup
}

} // namespace

URLLoader::~URLLoader() { close(); }

void URLLoader::load(const URLRequest& request) {
    close();
    bytes_.clear();
    status_ = 0;
    cookies_.clear();
    if (!startsWithNoCase(request.url, "http://") && !startsWithNoCase(request.url, "https://")) {
        fail("Unsupported address \"" + request.url + "\"");
        return;
    }
    Client& c = client();
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->easy = curl_easy_init();
    if (!c.multi || !t->easy) {
        if (t->easy) curl_easy_cleanup(t->easy);
        fail("The network layer is not available");
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // a 3xx is the reply: never another host
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 15000L));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    if (c.lookupHook) {
        t->lookupHook = c.lookupHook;
        curl_easy_setopt(e, CURLOPT_RESOLVER_START_FUNCTION, &onLookupStart);
        curl_easy_setopt(e, CURLOPT_RESOLVER_START_DATA, t.get());
        curl_easy_setopt(e, CURLOPT_DNS_CACHE_TIMEOUT, 0L);  // every transfer looks up anew
    }
    if (!request.cookieString.empty()) curl_easy_setopt(e, CURLOPT_COOKIE, request.cookieString.c_str());
    if (!request.contentType.empty())
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
    if (request.method == "POST") {
        t->body = request.data.bytes();
        t->headers = curl_slist_append(t->headers, "Expect:");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.empty() ? "" : reinterpret_cast<char*>(t->body.data()));
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(c.multi, e) != CURLM_OK) {
        curl_slist_free_all(t->headers);
        curl_easy_cleanup(e);
        fail("The transfer could not be started");
        return;
    }
    t->keepAlive = sharedAs<URLLoader>();
    transfer_ = t.release();
    c.transfers[e] = transfer_;
    postPoll();
}

void URLLoader::close() {
    Transfer* t = transfer_;
    if (!t) return;
    transfer_ = nullptr;
    Client& c = client();
    c.transfers.erase(t->easy);
    curl_multi_remove_handle(c.multi, t->easy);
    curl_easy_cleanup(t->easy);
    curl_slist_free_all(t->headers);
    std::shared_ptr<URLLoader> self = std::move(t->keepAlive);
    delete t;
    // `self` may be the last holder of this loader: nothing touches it after here.
}

void URLLoader::fail(const std::string& message) {
    IOErrorEvent e(message);
    dispatchEvent(e);
}

void URLLoader::finish(int curlCode, const std::string& curlMessage) {
    Transfer* t = transfer_;
    std::shared_ptr<URLLoader> self = t->keepAlive;  // alive through the listeners
    bytes_ = ByteArray(std::move(t->reply));
    status_ = t->status;
    cookies_ = std::move(t->cookies);
    bool tooLarge = t->tooLarge;
    close();
    if (tooLarge || curlCode != CURLE_OK) {
        bytes_.clear();  // a failed transfer leaves nothing of its reply
        cookies_.clear();
        fail(tooLarge ? "The reply is larger than this client accepts" : curlMessage);
    } else {
        Event e(Event::COMPLETE);
        dispatchEvent(e);
    }
}

void URLLoader::pollAll() {
    Client& c = client();
    if (!c.multi || c.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(c.multi, &running);
    std::vector<std::pair<CURL*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(c.multi, &left))
        if (m->msg == CURLMSG_DONE) done.emplace_back(m->easy_handle, m->data.result);
    // Listeners may close or start other transfers: look each one up again.
    for (auto [easy, code] : done) {
        auto it = c.transfers.find(easy);
        if (it == c.transfers.end()) continue;
        Transfer* t = it->second;
        std::string message = t->error[0] ? t->error : curl_easy_strerror(code);
        t->owner->finish(code, message);
    }
}

void URLLoader::setLookupHook(LookupHook hook) { client().lookupHook = std::move(hook); }

size_t URLLoader::activeTransfers() { return client().transfers.size(); }

} // namespace kit
