/*
 * Runs one asio context on a fixed set of threads, started in the constructor and joined in the
 * destructor.
 */
#include "platform/room/RoomIoThread.hpp"

#include <asio.hpp>

#include <thread>
#include <vector>

namespace platform::room {

struct RoomIoThread::Impl {
    asio::io_context io;
    // Keeps run() from returning while no work is queued, which would end the threads early.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::vector<std::thread> threads;
};

RoomIoThread::RoomIoThread(std::size_t threads) : impl_(std::make_unique<Impl>())
{
    for (std::size_t i = 0; i < (threads == 0 ? 1 : threads); ++i) {
        impl_->threads.emplace_back([this] { impl_->io.run(); });
    }
}

RoomIoThread::~RoomIoThread()
{
    impl_->work.reset();
    impl_->io.stop();
    for (auto& thread : impl_->threads) thread.join();
}

asio::io_context& RoomIoThread::context()
{
    return impl_->io;
}

}  // namespace platform::room
