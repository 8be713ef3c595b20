#include "platform/log/Log.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

using namespace platform;

namespace {

TEST(LogTest, KeepsLinesByLevelAndDropsTheOldestPastCapacity)
{
    Log log(3);
    log.info("Normal End");
    log.warning("Rejoin Failed.");
    log.error("Battle Sequence Cancelled.\n");
    log.info("New Token Saved.");
    EXPECT_FALSE(log.contains("Normal End"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Battle Sequence Cancelled."));
    EXPECT_FALSE(log.contains(LogLevel::Info, "Rejoin"));
    EXPECT_EQ(log.lines(LogLevel::Info), (std::vector<std::string>{"New Token Saved."}));
    EXPECT_EQ(log.entries().size(), 3u);
    log.clear();
    EXPECT_EQ(log.count(LogLevel::Warning), 0u);
}

TEST(LogTest, EchoesAndHandsLinesToListenersThatMayLogAgain)
{
    Log log;
    std::ostringstream out;
    log.setEcho(&out, "alice ");
    std::vector<std::string> seen;
    const auto id = log.addListener([&](const LogEntry& e) {
        seen.push_back(e.text);
        if (e.text == "first") log.info("from listener");
    });
    log.info("first");
    log.removeListener(id);
    log.error("unseen");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "from listener"}));
    EXPECT_EQ(out.str(), "alice [info] first\nalice [info] from listener\nalice [error] unseen\n");
}

TEST(LogTest, ManyThreadsLogAtOnce)
{
    Log log(100000);
    int heard = 0;
    std::mutex heardMutex;
    log.addListener([&](const LogEntry&) {
        std::lock_guard lock(heardMutex);
        ++heard;
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 500; ++i) log.info("thread " + std::to_string(t));
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(log.count(LogLevel::Info), 2000u);
    EXPECT_EQ(heard, 2000);
}

}  // namespace
