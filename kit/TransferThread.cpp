#include "kit/TransferThread.h"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <curl/curl.h>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <openssl/crypto.h>
#include <system_error>
#include <thread>

#include "kit/MainThread.h"

namespace kit {

namespace {

// The longest the thread waits on the network while transfers run (new orders and
// cancels wake it at once); with none running it sleeps until the next order or cancel.
constexpr int POLL_LIMIT_MS = 1000;
constexpr long CONNECT_LIMIT_MS = static_cast<long>(URLLoader::CONNECT_LIMIT_SECONDS * 1000);

// OpenSSL's clean-up at exit would free what a handshake on the transfer thread may
// still be using while the process ends: that memory is left to the system instead.
[[maybe_unused]] const bool opensslLeftToTheSystem = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

// A transfer on the thread, from its order to its outcome.
struct Running {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::vector<uint8_t> sent;  // the body of a POST, read by libcurl as it goes
    size_t headerBytes = 0;
    bool tooLarge = false;
    URLLoader::LookupHook lookupHook;
    std::function<ByteArray(ByteArray&&)> prepareReply;
    TransferOutcome outcome;
    char error[CURL_ERROR_SIZE] = {};

    Running() = default;
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    // Taken off the multi handle first. The clean-up may wait for a resolver's thread.
    ~Running() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// What the main thread and the transfer thread share, under `lock`. Never destroyed: the
// thread outlives every static.
struct Shared {
    std::mutex lock;
    std::condition_variable woken;  // waited on while no transfer runs
    bool wakeUp = false;
    uint64_t wakeUps = 0;
    bool idle = false;  // asleep on `woken`, with nothing to do
    std::vector<TransferOrder> orders;
    std::vector<uint64_t> cancels;
    std::vector<TransferOutcome> outcomes;
    CURLM* multi = nullptr;  // set once by the thread
    bool started = false;
};

Shared& shared() {
    static auto* s = new Shared;
    return *s;
}

// Under the lock.
void wake(Shared& s) {
    s.wakeUp = true;
    s.woken.notify_one();
    if (s.multi) curl_multi_wakeup(s.multi);
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
               return p == std::tolower(static_cast<unsigned char>(c));
           });
}

std::string trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return std::string(s.substr(a, b - a));
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Running*>(user);
    size_t n = size * count;
    if (r->outcome.body.size() + n > URLLoader::MAX_REPLY_BYTES) {
        r->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    r->outcome.body.insert(r->outcome.body.end(), data, data + n);
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Running*>(user);
    size_t n = size * count;
    r->headerBytes += n;
    if (r->headerBytes > URLLoader::MAX_HEADER_BYTES) {
        r->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // Each status line starts a reply of its own (an interim 1xx comes before the
        // final one): only the final reply's status and cookies count.
        r->outcome.status = 0;
        r->outcome.cookies.clear();
        size_t sp = line.find(' ');
        if (sp != std::string::npos) r->outcome.status = std::atoi(line.c_str() + sp + 1);
    } else if (startsWithNoCase(line, "set-cookie:")) {
        std::string value = line.substr(11);
        std::string pair = trim(std::string_view(value).substr(0, value.find(';')));
        if (!pair.empty()) r->outcome.cookies.push_back(pair);
    }
    return n;
}

int onLookupStart(void*, void*, void* user) {
    auto* r = static_cast<Running*>(user);
    return r->lookupHook() ? 0 : 1;  // non-zero fails the lookup
}

TransferOutcome failed(uint64_t id, std::string why) {
    TransferOutcome out;
    out.id = id;
    out.failure = std::move(why);
    return out;
}

// Every option must take: a transfer that runs with one of them missing (its protocols,
// its proxy, its callbacks) is not the transfer that was asked for. Answers whether all took.
bool setOptions(Running& r, TransferOrder& order) {
    const URLRequest& request = order.request;
    CURL* e = r.easy;
    bool taken = true;
    auto set = [e, &taken](CURLoption option, auto value) {
        taken = curl_easy_setopt(e, option, value) == CURLE_OK && taken;
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);  // a 3xx is the reply: never another host
    // Plain http goes to the host it names or nowhere: a proxy could read and change it.
    if (startsWithNoCase(request.url, "http://")) set(CURLOPT_PROXY, "");
    // A proxy's answer to the tunnel's CONNECT is no part of the reply: its headers (a
    // cookie among them) never reach onHeader.
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    // A lookup still running when its transfer ends (timed out or cancelled) is left to
    // finish on its own thread rather than waited for: this thread goes on at once with
    // the other transfers, and the player hears of the failure at the connect limit.
    set(CURLOPT_QUICK_EXIT, 1L);
    long timeoutMs = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000));
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, CONNECT_LIMIT_MS));
    set(CURLOPT_PRIVATE, &r);
    set(CURLOPT_ERRORBUFFER, r.error);
    set(CURLOPT_WRITEFUNCTION, &onBody);
    set(CURLOPT_WRITEDATA, &r);
    set(CURLOPT_HEADERFUNCTION, &onHeader);
    set(CURLOPT_HEADERDATA, &r);
    if (order.lookupHook) {
        r.lookupHook = std::move(order.lookupHook);
        set(CURLOPT_RESOLVER_START_FUNCTION, &onLookupStart);
        set(CURLOPT_RESOLVER_START_DATA, &r);
        set(CURLOPT_DNS_CACHE_TIMEOUT, 0L);  // every transfer looks up anew
    }
    if (!order.certificates.empty()) {
        set(CURLOPT_CAINFO, order.certificates.c_str());
        set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    if (!request.cookieString.empty()) set(CURLOPT_COOKIE, request.cookieString.c_str());
    if (!request.contentType.empty())
        r.headers = curl_slist_append(r.headers, ("Content-Type: " + request.contentType).c_str());
    if (request.method == "POST") {
        r.sent = request.data.bytes();
        r.headers = curl_slist_append(r.headers, "Expect:");
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.sent.size()));
        set(CURLOPT_POSTFIELDS, r.sent.empty() ? "" : reinterpret_cast<char*>(r.sent.data()));
    }
    if (r.headers) set(CURLOPT_HTTPHEADER, r.headers);
    r.prepareReply = std::move(order.request.prepareReply);
    return taken;
}

using RunningMap = std::map<uint64_t, std::unique_ptr<Running>>;

void begin(CURLM* multi, TransferOrder& order, RunningMap& running, std::vector<TransferOutcome>& ended) {
    auto r = std::make_unique<Running>();
    r->id = r->outcome.id = order.id;
    if (!multi || !(r->easy = curl_easy_init())) {
        ended.push_back(failed(order.id, "The network layer is not available"));
        return;
    }
    if (!setOptions(*r, order)) {
        ended.push_back(failed(order.id, "The transfer could not be set up"));
        return;
    }
    if (curl_multi_add_handle(multi, r->easy) != CURLM_OK) {
        ended.push_back(failed(order.id, "The transfer could not be started"));
        return;
    }
    running[order.id] = std::move(r);
}

// Runs the request's own work on a whole reply, here rather than on a frame.
void prepare(Running& r, TransferOutcome& out) {
    try {
        out.body = std::move(r.prepareReply(ByteArray(std::move(out.body))).bytes());
    } catch (const std::exception& e) {
        out.failure = std::string("The reply could not be taken in: ") + e.what();
        out.replied = false;
    }
}

void end(CURLM* multi, RunningMap& running, CURL* easy, CURLcode code, std::vector<TransferOutcome>& ended) {
    Running* r = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &r);
    if (!r) return;
    curl_multi_remove_handle(multi, easy);
    TransferOutcome out = std::move(r->outcome);
    if (r->tooLarge)
        out.failure = "The reply is larger than this client accepts";
    else if (code != CURLE_OK)
        out.failure = r->error[0] ? r->error : curl_easy_strerror(code);
    out.replied = out.failure.empty();
    if (out.replied && r->prepareReply) prepare(*r, out);
    if (!out.replied) {  // a failed transfer leaves nothing of its reply
        out.body.clear();
        out.cookies.clear();
    }
    ended.push_back(std::move(out));
    running.erase(r->id);
}

// Keeps the outcomes of transfers not cancelled meanwhile, and has the main thread
// take them.
void hand(Shared& s, std::vector<TransferOutcome>& ended) {
    {
        std::lock_guard g(s.lock);
        for (auto& out : ended)
            if (std::find(s.cancels.begin(), s.cancels.end(), out.id) == s.cancels.end())
                s.outcomes.push_back(std::move(out));
    }
    MainThread::postOnce(&s, &URLLoader::pollAll);
}

void run() {
    Shared& s = shared();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = curl_multi_init();
    {
        std::lock_guard g(s.lock);
        s.multi = multi;
    }
    RunningMap running;
    for (;;) {
        std::vector<TransferOrder> orders;
        std::vector<uint64_t> cancels;
        {
            std::lock_guard g(s.lock);
            orders.swap(s.orders);
            cancels.swap(s.cancels);
            s.wakeUp = false;
            ++s.wakeUps;
        }
        std::vector<TransferOutcome> ended;
        for (auto& order : orders) begin(multi, order, running, ended);
        for (uint64_t id : cancels) {
            auto it = running.find(id);
            if (it == running.end()) continue;
            curl_multi_remove_handle(multi, it->second->easy);
            running.erase(it);
        }
        // A transfer that could not even be set up ended above: its cancel, taken in the
        // same wake-up, still holds.
        std::erase_if(ended, [&cancels](const TransferOutcome& out) {
            return std::find(cancels.begin(), cancels.end(), out.id) != cancels.end();
        });
        if (multi && !running.empty()) {
            int still = 0;
            curl_multi_perform(multi, &still);
            std::vector<std::pair<CURL*, CURLcode>> done;
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi, &left))
                if (m->msg == CURLMSG_DONE) done.emplace_back(m->easy_handle, m->data.result);
            for (auto [easy, code] : done) end(multi, running, easy, code, ended);
        }
        if (!ended.empty()) hand(s, ended);
        if (!running.empty()) {
            curl_multi_poll(multi, nullptr, 0, POLL_LIMIT_MS, nullptr);
        } else {
            std::unique_lock l(s.lock);
            s.idle = true;
            s.woken.wait(l, [&s] { return s.wakeUp; });
            s.idle = false;
        }
    }
}

} // namespace

bool TransferThread::start(TransferOrder order) {
    Shared& s = shared();
    std::lock_guard g(s.lock);
    if (!s.started) {
        try {
            std::thread(&run).detach();  // never joined: see the header
        } catch (const std::system_error&) {
            return false;
        }
        s.started = true;
    }
    s.orders.push_back(std::move(order));
    wake(s);
    return true;
}

void TransferThread::cancel(uint64_t id) {
    Shared& s = shared();
    std::lock_guard g(s.lock);
    s.cancels.push_back(id);
    std::erase_if(s.outcomes, [id](const TransferOutcome& out) { return out.id == id; });
    wake(s);
}

TransferThread::Activity TransferThread::activity() {
    Shared& s = shared();
    std::lock_guard g(s.lock);
    return {.wakeUps = s.wakeUps, .idle = s.idle};
}

std::vector<TransferOutcome> TransferThread::takeOutcomes() {
    Shared& s = shared();
    std::vector<TransferOutcome> taken;
    std::lock_guard g(s.lock);
    taken.swap(s.outcomes);
    return taken;
}

} // namespace kit
