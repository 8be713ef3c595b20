/*
 * Plays a match by sending text commands to two phones and reading their JSON answers, both polled
 * in turn from the calling thread. The calls follow the game: meet(), play(), readResults(), then
 * goHome(). While the game scene is up, play() records colours, boards and the move count, and
 * readResults() copies them into the report beside what the result cards show. Each of these steps
 * returns an empty string on success and otherwise a message naming what failed.
 */
#include "tools/online/OnlineMatch.hpp"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace online {

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using Steady = std::chrono::steady_clock;

// Each word is both part of a widget path on the result card and the outcome stored in the report.
const char* const kOutcomes[] = {"Win", "Lose", "Draw"};
// The log line of a phone that is in a room.
const char* const kRoomJoined = "ルームに入室しました。";

bool shows(const json& state, const std::string& path)
{
    if (!state.is_object()) return false;
    for (const auto& widget : state.value("widgets", json::array()))
        if (widget.value("path", "") == path) return true;
    return false;
}

std::string describe(const json& answer)
{
    return answer.is_null() ? "no answer" : answer.dump();
}

}  // namespace

// A phone showing Win with 40 to 24 agrees with one showing Lose with 24 to 40. A missing card on
// either side makes the answer false.
bool MatchReport::alike() const
{
    const auto& a = results[0];
    const auto& b = results[1];
    if (a.outcome.empty() || b.outcome.empty()) return false;
    const bool outcomesAgree = (a.outcome == "Draw" && b.outcome == "Draw") ||
        (a.outcome == "Win" && b.outcome == "Lose") || (a.outcome == "Lose" && b.outcome == "Win");
    return outcomesAgree && a.myCount == b.otherCount && a.otherCount == b.myCount;
}

std::string MatchReport::winner() const
{
    if (!alike()) return {};
    const auto& a = results[0];
    if (a.outcome == "Draw") return "None";
    // alike() has already established that exactly one side won, so if it was not the first, the
    // second phone's own colour is the winner's.
    return a.outcome == "Win" ? a.myColor : results[1].myColor;
}

OnlineMatch::OnlineMatch(DriverPhone& first, DriverPhone& second, std::uint64_t seed)
    : _phones{&first, &second}, _random(seed)
{}

std::string OnlineMatch::meet(std::chrono::milliseconds limit)
{
    const auto deadline = Steady::now() + limit;
    // Two phones searching at the same instant each make a room of their own and wait there; a
    // second phone comes once the first one's room exists, as people do.
    for (int i = 0; i < 2; ++i) {
        // Counted before the tap, because the log may hold lines from earlier rooms; only a rise
        // shows that this tap led to one.
        const std::size_t roomsBefore = phone(i).logCount(kRoomJoined);
        // The title may still show its loading pane (its login) over the button.
        const auto answer = phone(i).tapWhenReachable("Top/Online", limit);
        if (!answer.value("ok", false)) return phone(i).name() + ": the online button: " + describe(answer);
        // The second phone's arrival needs no log check, as the loop below waits for both phones.
        if (i == 1) break;
        while (phone(i).logCount(kRoomJoined) == roomsBefore) {
            if (Steady::now() > deadline) return phone(i).name() + " entered no room";
            std::this_thread::sleep_for(20ms);
        }
    }
    for (int i = 0; i < 2; ++i) {
        for (;;) {
            const auto facts = phone(i).ask("game");
            if (facts.is_null()) return phone(i).name() + " does not answer";
            if (facts.value("ok", false) && phone(i).scene() == "GameMain") {
                _colours[i] = facts.value("myColor", "");
                break;
            }
            if (Steady::now() > deadline)
                return phone(i).name() + " did not reach the game scene (on " + phone(i).scene() + ")";
            std::this_thread::sleep_for(50ms);
        }
    }
    return {};
}

// The frames between the taps let the pause pane open before its button is tapped. On false,
// play() leaves the request set and tries again on a later pass while it is this phone's turn.
bool OnlineMatch::giveUp(int index)
{
    auto& p = phone(index);
    if (!p.ok("tap Canvas/Hud/PauseButtons/Pause")) return false;
    p.ask("frames 3");
    const bool tapped = p.ok("tap GiveUp");
    p.ask("frames 3");
    return tapped;
}

std::string OnlineMatch::play(const std::function<void(OnlineMatch&, int)>& onMove, std::chrono::milliseconds limit)
{
    const auto deadline = Steady::now() + limit;
    bool left[2] = {false, false};
    while (!(left[0] && left[1])) {
        if (Steady::now() > deadline) return "the game did not end in time after " + std::to_string(_moves) + " moves";
        for (int i = 0; i < 2; ++i) {
            if (left[i]) continue;
            auto& p = phone(i);
            const auto facts = p.ask("game");
            if (facts.is_null()) return p.name() + " does not answer";
            // An answer that is not ok is taken to mean the phone has left the game scene, and it
            // is not asked again in this call.
            if (!facts.value("ok", false)) {
                left[i] = true;
                continue;
            }
            _colours[i] = facts.value("myColor", _colours[i]);
            // With 10 black and 7 white discs this gives 13 moves. The maximum keeps a phone whose
            // board lags behind from lowering the count.
            _moves = std::max(_moves, facts.value("black", 0) + facts.value("white", 0) - 4);
            // An empty board does not replace the last one seen, which readResults() needs after
            // the scene has gone.
            if (facts["board"].is_array() && !facts["board"].empty()) {
                _boards[i].clear();
                for (const auto& row : facts["board"])
                    _boards[i] += (_boards[i].empty() ? "" : "/") + row.get<std::string>();
            }
            // Checked only after the facts are recorded, so a phone set not to move still updates
            // its colour and board.
            if (!facts.value("myTurn", false) || !_moving[i]) continue;
            if (_giveUp[i]) {
                if (giveUp(i)) {
                    _giveUp[i] = false;
                    // The request is cleared and the callback moved out before it runs, so the
                    // callback may itself call giveUpAtTurn().
                    if (auto then = std::move(_afterGiveUp[i])) then(*this);
                }
                continue;
            }
            const auto& legal = facts["legal"];
            if (!legal.is_array() || legal.empty()) continue;
            // Both bounds are inclusive, hence size - 1; the check for an empty list above keeps
            // that from wrapping around.
            const int square = legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(_random)];
            // A refused tap is not counted; the next pass asks for the state again and draws a new
            // square.
            if (!p.ok("square " + std::to_string(square))) continue;
            p.ask("frames 2");
            ++_taps;
            if (onMove) onMove(*this, _taps);
        }
        std::this_thread::sleep_for(5ms);
    }
    return {};
}

std::string OnlineMatch::readResults(MatchReport& report, std::chrono::milliseconds limit)
{
    const auto deadline = Steady::now() + limit;
    report.moves = _moves;
    // Both boards are stored before any waiting, so the report has them even if a card never
    // appears.
    for (int i = 0; i < 2; ++i) report.results[i].lastBoard = _boards[i];
    for (int i = 0; i < 2; ++i) {
        auto& result = report.results[i];
        result.myColor = _colours[i];
        for (;;) {
            const auto state = phone(i).ask("state");
            if (state.is_null()) return phone(i).name() + " does not answer";
            for (const char* outcome : kOutcomes)
                if (shows(state, std::string("Result/Display/Card/") + outcome + "/Text")) result.outcome = outcome;
            if (!result.outcome.empty()) {
                // atoi gives 0 for empty text, so a card without a readable count yields 0 and not
                // the initial -1.
                result.myCount = std::atoi(DriverPhone::text(state, "Result/Display/Card/MyCount").c_str());
                result.otherCount = std::atoi(DriverPhone::text(state, "Result/Display/Card/OtherCount").c_str());
                break;
            }
            if (Steady::now() > deadline)
                return phone(i).name() + " showed no result card (on " + state.value("scene", "") + ")";
            std::this_thread::sleep_for(50ms);
        }
    }
    return {};
}

std::string OnlineMatch::goHome(std::chrono::milliseconds limit)
{
    for (int i = 0; i < 2; ++i) {
        const auto answer = phone(i).tapWhenReachable("Result/Display/Card/PvpMenu/Home", 30s);
        if (!answer.value("ok", false)) return phone(i).name() + ": the home button: " + describe(answer);
    }
    const std::string wait = "wait scene Top " + std::to_string(limit.count());
    // Both waits are sent before either answer is read, so the phones wait side by side. With a
    // limit of 60000 ms the command is "wait scene Top 60000" and receive() allows 70 seconds,
    // which leaves time for the phone's own timeout answer to arrive.
    for (int i = 0; i < 2; ++i) phone(i).send(wait);
    for (int i = 0; i < 2; ++i) {
        const auto answer = phone(i).receive(limit + 10s);
        if (!answer.value("ok", false)) return phone(i).name() + " did not reach the title: " + describe(answer);
    }
    return {};
}

}  // namespace online
