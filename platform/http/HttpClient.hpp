#pragma once
// The phone's HTTP client (libcurl). One I/O thread per client runs every
// transfer in flight at once through one multi handle; a finished transfer
// hands its response to the main thread through the post function, so
// callbacks never run on the I/O thread. cancel() aborts the transfer at once
// and guarantees that its callback will not run afterwards.
//
// Nothing of a request's body or headers is logged (they carry the api key,
// passwords and tokens); curl's verbose output stays off. Redirects are not
// followed, TLS peers and host names are verified, and plain http is refused
// except to loopback hosts (see checkUrl).

#include "platform/http/HttpRequest.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/task/Task.hpp"

#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class AppContext;

namespace detail {
class HttpEngine;
}

// One request under way; the caller's handle to abort it.
class HttpTransfer {
public:
    // Aborts the transfer; its callback will not run. Any thread; repeated calls are harmless.
    void cancel();
    bool cancelled() const;

private:
    friend class HttpClient;
    friend class detail::HttpEngine;
    // On the main thread: runs the callback unless cancelled.
    void deliver(HttpResponse response);

    std::weak_ptr<detail::HttpEngine> _engine;
    mutable std::mutex _mutex;
    std::function<void(HttpResponse)> _onDone;  // guarded by _mutex
    bool _cancelled = false;  // guarded by _mutex
};

class HttpClient {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Callback = std::function<void(HttpResponse)>;

    static constexpr std::size_t kMaxBodyBytes = 8 * 1024 * 1024;

    // postToMain must be thread-safe: it is called from the I/O thread.
    explicit HttpClient(Post postToMain);
    // The phone's client, made on first use; it completes through the phone's dispatcher.
    static HttpClient& of(AppContext& context);
    static HttpClient& current();
    // Aborts every transfer still in flight; their callbacks do not run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a transfer; onDone gets the response on the main thread, once,
    // unless the transfer is cancelled first. A request refused by the URL rule
    // completes the same way, with networkError set and status 0.
    std::shared_ptr<HttpTransfer> start(HttpRequest request, Callback onDone);

    // The awaitable form. A cancelled token (or the awaiting task's cancellation)
    // aborts the transfer and ends the await with OperationCanceledException;
    // network trouble never throws, it is in the response.
    Task<HttpResponse> send(HttpRequest request, CancellationToken token = {});

    // Transfers started and not yet completed or cancelled.
    std::size_t inFlight() const;

private:
    std::shared_ptr<detail::HttpEngine> _engine;
};

}  // namespace platform
