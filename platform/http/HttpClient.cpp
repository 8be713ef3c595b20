/*
 * Runs HTTP requests on one background thread per client with curl's multi interface and hands
 * responses back through a caller-supplied post function. start checks a request and queues it;
 * the thread picks it up in run, begins it, and finish turns curl's result into an HttpResponse
 * that deliver passes to the callback. The queue and the stop flag are shared under the engine's
 * mutex, while the active map belongs to the I/O thread. Cancelling marks the transfer, takes its
 * callback away and wakes the thread to drop it. send wraps all this for coroutines.
 */
#include "platform/http/HttpClient.hpp"

#include "platform/runtime/AppContext.hpp"
#include "platform/task/TaskCompletionSource.hpp"

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {

namespace detail {

class HttpEngine {
public:
    explicit HttpEngine(HttpClient::Post post) : _post(std::move(post))
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        _multi = curl_multi_init();
        if (_multi == nullptr) throw std::runtime_error("curl_multi_init failed");
        // The thread starts last because run uses _multi at once; a throw above leaves no thread
        // to join.
        _thread = std::thread([this] { run(); });
    }

    void add(std::shared_ptr<HttpTransfer> transfer, HttpRequest request)
    {
        // Counted before it is queued: the I/O thread could otherwise decrement first and wrap the
        // unsigned count.
        ++_inFlight;
        std::lock_guard lock(_mutex);
        _incoming.push_back({std::move(transfer), std::move(request)});
        curl_multi_wakeup(_multi);
    }

    void wake()
    {
        // The lock keeps stop from cleaning up _multi between the test and the call. A cancel that
        // still holds the engine can arrive here after stop.
        std::lock_guard lock(_mutex);
        if (_multi != nullptr && !_stopping) curl_multi_wakeup(_multi);
    }

    // Ends the I/O thread; transfers still under way are dropped without their callbacks.
    void stop()
    {
        {
            std::lock_guard lock(_mutex);
            _stopping = true;
            curl_multi_wakeup(_multi);
        }
        // Joined with the mutex released, since run needs it to see _stopping. Only after the join
        // has the I/O thread let go of _multi.
        _thread.join();
        std::lock_guard lock(_mutex);
        _incoming.clear();
        curl_multi_cleanup(_multi);
        _multi = nullptr;
    }

    void complete(const std::shared_ptr<HttpTransfer>& transfer, HttpResponse response)
    {
        --_inFlight;
        _post([transfer, response = std::move(response)]() mutable { transfer->deliver(std::move(response)); });
    }

    // A request refused before it started: completed through the main thread all the same.
    void refuse(const std::shared_ptr<HttpTransfer>& transfer, HttpResponse response)
    {
        // _inFlight stays untouched because a refused request never went through add.
        _post([transfer, response = std::move(response)]() mutable { transfer->deliver(std::move(response)); });
    }

    std::size_t inFlight() const { return _inFlight.load(); }

private:
    struct Pending {
        std::shared_ptr<HttpTransfer> transfer;
        HttpRequest request;
    };

    // A transfer on the I/O thread.
    struct Active {
        std::shared_ptr<HttpTransfer> transfer;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        bool tooLarge = false;
        // curl may write here as long as the handle lives; Active sits on the heap, so the address
        // holds when its unique_ptr moves.
        char error[CURL_ERROR_SIZE] = {};

        // The easy handle goes first because it still refers to the header list, which curl does
        // not copy.
        ~Active()
        {
            curl_easy_cleanup(easy);
            curl_slist_free_all(headers);
        }
    };

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* active = static_cast<Active*>(user);
        const std::size_t bytes = size * count;
        if (active->body.size() + bytes > HttpClient::kMaxBodyBytes) {
            active->tooLarge = true;
            // Returning fewer bytes than given makes curl abort the transfer; finish then reads
            // tooLarge to name the cause. A body of exactly kMaxBodyBytes still passes.
            return 0;
        }
        active->body.append(data, bytes);
        return bytes;
    }

    void begin(Pending pending)
    {
        auto active = std::make_unique<Active>();
        active->transfer = std::move(pending.transfer);
        active->easy = curl_easy_init();
        if (active->easy == nullptr) {
            complete(active->transfer, failure("cannot start a transfer"));
            return;
        }
        const HttpRequest& request = pending.request;
        CURL* easy = active->easy;
        // Zero would mean no time limit to curl, so zero and negative values take the default.
        const long timeout = request.timeoutSeconds > 0 ? request.timeoutSeconds : HttpRequest::kDefaultTimeoutSeconds;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeout);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ostrel");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active->error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpEngine::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, active.get());
        if (isLoopbackUrl(request.url))
            curl_easy_setopt(easy, CURLOPT_PROXY, "");  // a proxy from the environment never sees local traffic

        // No "Expect: 100-continue" round trip for larger forms.
        active->headers = curl_slist_append(active->headers, "Expect:");
        if (request.method == HttpRequest::Method::Post) {
            const std::string body = encodeForm(request.form);
            // The size has to be set before COPYPOSTFIELDS, which copies that many bytes; the copy
            // is needed because body ends with this block.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
            active->headers = curl_slist_append(active->headers, "Content-Type: application/x-www-form-urlencoded");
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        for (const auto& [name, value] : request.headers) {
            // "Name;" is curl's way to send a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            active->headers = curl_slist_append(active->headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active->headers);

        if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
            complete(active->transfer, failure("cannot start a transfer"));
            return;
        }
        _active.emplace(easy, std::move(active));
    }

    static HttpResponse failure(std::string text)
    {
        HttpResponse response;
        response.networkError = true;
        response.errorText = std::move(text);
        return response;
    }

    void finish(CURL* easy, CURLcode result)
    {
        const auto it = _active.find(easy);
        if (it == _active.end()) return;
        // Taken out of the map but kept alive to the end, since easy is still queried below after
        // its removal from _multi.
        std::unique_ptr<Active> active = std::move(it->second);
        _active.erase(it);
        curl_multi_remove_handle(_multi, easy);

        HttpResponse response;
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        response.status = code;
        if (result == CURLE_OK) {
            // A status of 400 or more keeps its body and is no networkError: 404 gives httpError
            // and "HTTP 404".
            response.httpError = code >= 400;
            if (response.httpError) response.errorText = "HTTP " + std::to_string(code);
            response.body = std::move(active->body);
        } else {
            response.networkError = true;
            response.errorText = active->tooLarge ? std::string("the response is too large")
                : active->error[0] != 0           ? std::string(active->error)
                                                  : std::string(curl_easy_strerror(result));
        }
        complete(active->transfer, std::move(response));
    }

    void dropCancelled()
    {
        for (auto it = _active.begin(); it != _active.end();) {
            if (it->second->transfer->cancelled()) {
                // The handle leaves _multi before erase, whose ~Active cleans it up. cancel
                // already took the callback, so only the count is adjusted.
                curl_multi_remove_handle(_multi, it->first);
                it = _active.erase(it);
                --_inFlight;
            } else {
                ++it;
            }
        }
    }

    void run()
    {
        for (;;) {
            std::vector<Pending> incoming;
            {
                std::lock_guard lock(_mutex);
                if (_stopping) break;
                // Swapping empties the queue in one short lock, so curl's work below does not
                // block add or wake.
                incoming.swap(_incoming);
            }
            for (Pending& pending : incoming) {
                if (pending.transfer->cancelled()) --_inFlight;
                else begin(std::move(pending));
            }
            dropCancelled();

            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            // finish receives the handle and result by value, because removing the handle
            // invalidates message.
            while (CURLMsg* message = curl_multi_info_read(_multi, &left))
                if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
            // Sleeps until socket activity, a curl timeout, a wakeup or one second. A wakeup sent
            // before the poll begins still ends it at once, so a request queued after the swap is
            // not delayed.
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [easy, active] : _active) curl_multi_remove_handle(_multi, easy);
        _active.clear();
    }

    const HttpClient::Post _post;
    std::atomic<std::size_t> _inFlight{0};

    std::mutex _mutex;
    std::vector<Pending> _incoming;  // guarded by _mutex
    bool _stopping = false;  // guarded by _mutex
    CURLM* _multi = nullptr;  // set up before the thread starts, cleaned up after it ends

    std::map<CURL*, std::unique_ptr<Active>> _active;  // I/O thread only
    std::thread _thread;
};

}  // namespace detail

void HttpTransfer::cancel()
{
    std::function<void(HttpResponse)> dropped;
    {
        std::lock_guard lock(_mutex);
        if (_cancelled) return;
        _cancelled = true;
        // Moved out so that the callback's captures are destroyed after the lock is released;
        // their destructors may call back into this transfer.
        dropped = std::move(_onDone);
    }
    if (auto engine = _engine.lock()) engine->wake();
}

bool HttpTransfer::cancelled() const
{
    std::lock_guard lock(_mutex);
    return _cancelled;
}

void HttpTransfer::deliver(HttpResponse response)
{
    std::function<void(HttpResponse)> onDone;
    {
        std::lock_guard lock(_mutex);
        // Checked again at delivery, so a cancel made after the response was posted still silences
        // it. The callback then runs unlocked, which lets it call cancel on its own transfer.
        if (_cancelled) return;
        onDone = std::move(_onDone);
    }
    if (onDone) onDone(std::move(response));
}

HttpClient::HttpClient(Post postToMain) : _engine(std::make_shared<detail::HttpEngine>(std::move(postToMain))) {}

HttpClient::~HttpClient()
{
    _engine->stop();
}

HttpClient& HttpClient::of(AppContext& context)
{
    if (auto* client = context.slots().find<HttpClient>()) return *client;
    return context.slots().emplace<HttpClient>(
        [dispatcher = context.dispatcherHandle()](std::function<void()> work) { dispatcher->post(std::move(work)); });
}

HttpClient& HttpClient::current()
{
    return of(AppContext::current());
}

namespace {

// Aborts a transfer whose await ended early (token, task cancelled, owner gone).
struct AbortOnExit {
    std::shared_ptr<HttpTransfer> transfer;
    ~AbortOnExit() { transfer->cancel(); }
};

}  // namespace

Task<HttpResponse> HttpClient::send(HttpRequest request, CancellationToken token)
{
    // An already cancelled token ends here, before any request is queued.
    token.throwIfCancellationRequested();
    TaskCompletionSource<HttpResponse> source;
    // guard lives in the coroutine frame, so its destructor cancels the transfer however the wait
    // ends; after a delivered result there is nothing left to stop. Network failures arrive as a
    // response with networkError set.
    const AbortOnExit guard{start(
        std::move(request), [source](HttpResponse response) mutable { source.trySetResult(std::move(response)); })};
    const CancellationRegistration registration =
        token.registerCallback([transfer = guard.transfer] { transfer->cancel(); });
    co_return co_await source.wait(token);
}

std::shared_ptr<HttpTransfer> HttpClient::start(HttpRequest request, Callback onDone)
{
    auto transfer = std::make_shared<HttpTransfer>();
    // Both fields are set without the lock because no other thread has the transfer until add or
    // refuse.
    transfer->_engine = _engine;
    transfer->_onDone = std::move(onDone);

    std::string refused = checkUrl(request.url);
    // A line break would end the header early and start another, and a colon would cut the name
    // short. This message replaces one from checkUrl.
    for (const auto& [name, value] : request.headers)
        if (name.empty() || name.find_first_of(":\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos)
            refused = "a header name or value is not allowed";
    if (!refused.empty()) {
        HttpResponse response;
        response.networkError = true;
        response.errorText = refused;
        _engine->refuse(transfer, std::move(response));
        return transfer;
    }
    _engine->add(transfer, std::move(request));
    return transfer;
}

std::size_t HttpClient::inFlight() const
{
    return _engine->inFlight();
}

}  // namespace platform
