#pragma once

// The server's HTTP front: one I/O thread accepts connections and reads them with deadlines,
// and only whole requests reach the pool of handler threads. An idle or slow connection so
// holds a socket and a small buffer, never a handler thread:
//  - a connection with no request under way is closed after the idle time-out; when the
//    connection limit is reached a newcomer gets the place of a draining connection, else of
//    the longest idle one, else of the oldest partial request;
//  - a request must arrive whole within the request time-out of its first byte (408 after);
//  - a refused connection (408, malformed) is closed within the drain time of its refusal,
//    whatever the client does;
//  - an answer must be taken by the client within the write time-out;
//  - pipelined requests are answered one after the other, in order;
//  - accept errors (such as running out of file descriptors) back off instead of spinning.

#include "server/HttpRequestParser.hpp"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace server {

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType;  // empty: no Content-Type header
};

struct HttpFrontOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    int workers = 32;
    std::size_t maxConnections = 8192;  // also kept below the process's file limit
    std::chrono::milliseconds idleTimeout{5000};
    std::chrono::milliseconds requestTimeout{10000};
    std::chrono::milliseconds writeTimeout{10000};
    HttpLimits limits;
};

class HttpFront {
public:
    // Runs on a handler thread; an exception becomes a bare 500.
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpFront(HttpFrontOptions options, Handler handler);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds and serves on threads of its own; false, with error set, when it cannot bind.
    bool Start(std::string& error);
    // Closes every connection and waits for the handlers that are running.
    void Stop();

    int Port() const;
    // Connections open now (for tests and benchmarks).
    std::size_t Connections() const;

private:
    class Impl;
    std::shared_ptr<Impl> _impl;
};

}  // namespace server
