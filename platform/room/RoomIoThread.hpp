#pragma once
// The I/O threads that TCP room links run on. One may serve many clients
// (the load benchmark shares one among hundreds); a phone gets its own.
// Destroying it stops the threads; links still open then are dropped.

#include <cstddef>
#include <memory>

namespace asio {
class io_context;
}

namespace platform::room {

class RoomIoThread {
public:
    explicit RoomIoThread(std::size_t threads = 1);
    ~RoomIoThread();
    RoomIoThread(const RoomIoThread&) = delete;
    RoomIoThread& operator=(const RoomIoThread&) = delete;

    asio::io_context& context();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::room
