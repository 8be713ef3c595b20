#pragma once
// Shared pieces of the workbench tests: a private working folder with a book
// and a LOG folder, a scripted clock, and a scripted move source; random
// positions come from the engine suite's helper.

#include "tests/engine/RandomPositions.hpp"
#include "tests/support/TempFolder.hpp"

#include "engine/AbstractReversiInput.hpp"
#include "engine/BitBoard.hpp"
#include "workbench/WorkbenchClock.hpp"

#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

// A fresh folder holding "JyosekiCSV" and "LOG", made the working directory
// for the object's life (the registry and v1.0.5 read the book relative to it).
class ScopedWorkDir {
public:
    enum class Book { Empty, Shipped };

    explicit ScopedWorkDir(Book book = Book::Empty)
    {
        fs::create_directories(_dir / "JyosekiCSV");
        fs::create_directories(_dir / "LOG");
        if (book == Book::Shipped) {
            for (const auto& e : fs::directory_iterator(fs::path(OSTREL_RESOURCE_DIR) / "JyosekiCSV"))
                fs::copy_file(e.path(), _dir / "JyosekiCSV" / e.path().filename());
        } else {
            write("JyosekiCSV/jyoseki_level.csv", "p");
            write("JyosekiCSV/jyoseki_pattern.csv", "");
            write("JyosekiCSV/jyoseki_compiled.csv", "");
        }
        _previous = fs::current_path();
        fs::current_path(_dir);
    }
    ~ScopedWorkDir()
    {
        std::error_code ec;
        fs::current_path(_previous, ec);
    }
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

    const fs::path& path() const { return _dir; }
    std::string read(const std::string& relative) const
    {
        std::ifstream in(_dir / relative, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write(const std::string& relative, const std::string& text) const
    {
        std::ofstream(_dir / relative, std::ios::binary) << text;
    }

private:
    const testsupport::TempFolder _folder{"workbench"};
    const fs::path _dir = _folder.path();
    fs::path _previous;
};

// A clock that moves only when told: each nowMs() answers the next scripted
// value (the last one again once they run out), and every sleep is recorded
// and moves the clock on.
class ScriptedClock : public Control::AIModule::WorkbenchClock {
public:
    explicit ScriptedClock(std::vector<std::int64_t> readings = {0}) : _readings(readings.begin(), readings.end()) {}

    std::int64_t nowMs() override
    {
        std::lock_guard lock(_mutex);
        if (_readings.size() > 1) {
            _last = _readings.front() + _slept;
            _readings.pop_front();
        } else {
            _last = _readings.front() + _slept;
        }
        return _last;
    }
    void sleepMs(std::int64_t ms) override
    {
        std::lock_guard lock(_mutex);
        _sleeps.push_back(ms);
        _slept += ms;
    }
    std::vector<std::int64_t> sleeps() const
    {
        std::lock_guard lock(_mutex);
        return _sleeps;
    }

private:
    mutable std::mutex _mutex;
    std::deque<std::int64_t> _readings;
    std::vector<std::int64_t> _sleeps;
    std::int64_t _slept = 0;
    std::int64_t _last = 0;
};

// A move source whose answers come from a function of the board it reads
// through the driver (side to move first); it counts its searches and resets.
class ScriptedInput : public Control::AIModule::AbstractReversiInput {
public:
    using Answer = std::function<int(std::uint64_t me, std::uint64_t en, int call)>;
    explicit ScriptedInput(Answer answer) : _answer(std::move(answer)) {}

    std::future<int> search() override
    {
        std::uint64_t me = 0, en = 0;
        if (_command) _command->getBoard([&](std::uint64_t m, std::uint64_t e) { me = m, en = e; });
        const int call = _searches++;
        return std::async(std::launch::async, [this, me, en, call] { return _answer(me, en, call); });
    }
    std::string getName() override { return "ScriptedInput"; }
    void StartAnalyze() override { ++_starts; }
    void EndAnalyze() override { ++_ends; }
    void setDebug(bool) override {}
    void setLogFile(const std::string&) override {}
    void reset() override { ++_resets; }

    int searches() const { return _searches; }
    int resets() const { return _resets; }
    int starts() const { return _starts; }
    int ends() const { return _ends; }

    // The lowest legal square.
    static int firstLegal(std::uint64_t me, std::uint64_t en, int)
    {
        return std::countr_zero(Control::AIModule::bitboard::legalMoves(me, en));
    }

private:
    Answer _answer;
    std::atomic<int> _searches{0};
    std::atomic<int> _resets{0};
    std::atomic<int> _starts{0};
    std::atomic<int> _ends{0};
};

}  // namespace testsupport
