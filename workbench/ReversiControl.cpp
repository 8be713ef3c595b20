/*
 * Plays two series of games between two engines with the colours exchanged, and prints the wins
 * and draws. Main builds the engines and one driver per series, and runSeries plays the games; the
 * driver hands the result text of a finished game to analytics, which counts it in the static
 * tallies. Those go by colour, so they have to be swapped between the series, before the second
 * one counts a game.
 */
#include "ReversiControl.hpp"

#include "IntegerText.hpp"
#include "ReversiAIInput.hpp"

#include "engine/ReversiBoard.hpp"

#include <stdexcept>

namespace Contorl {

using namespace Control::AIModule;

std::atomic<bool> ReversiControl::saveAnalyzed{false};
std::atomic<int> ReversiControl::black_win{0};
std::atomic<int> ReversiControl::white_win{0};
std::atomic<int> ReversiControl::draw{0};

void ReversiControl::analytics(const std::string& s)
{
    // "black:N,white:M": each of the first two parts read from its seventh character on.
    const auto comma = s.find(',');
    if (comma == std::string::npos) throw std::invalid_argument("not a result text: '" + s + "'");
    const std::string first = s.substr(0, comma);
    std::string second = s.substr(comma + 1);
    // Cuts off anything after a second comma; with none, find returns npos and the whole part
    // stays.
    second = second.substr(0, second.find(','));
    if (first.size() < 6 || second.size() < 6) throw std::invalid_argument("not a result text: '" + s + "'");
    // "black:40,white:24" gives 40 and 24, so black_win goes up by one. The labels are skipped by
    // length, not compared.
    const int black = readInt32(first.substr(6));
    const int white = readInt32(second.substr(6));
    if (black > white) ++black_win;
    else if (white > black) ++white_win;
    else ++draw;
}

void ReversiControl::resetTallies()
{
    black_win = 0;
    white_win = 0;
    draw = 0;
}

void ReversiControl::swapTallies()
{
    // exchange stores white's count in black_win and returns black's old one: 18 black and 12
    // white wins become 12 and 18. The pair does not change in one atomic step, so no game may be
    // counting meanwhile.
    white_win = black_win.exchange(white_win.load());
}

std::string ReversiControl::resultBlock()
{
    return "########## RESULT ##########\n"
           "VERSION v1.0.6\n"
           "RESULT => WIN " +
        std::to_string(white_win.load()) +
        "\n"
        "\n"
        "VERSION v1.0.7\n"
        "RESULT => WIN " +
        std::to_string(black_win.load()) +
        "\n"
        "\n"
        "RESULT => DRAW " +
        std::to_string(draw.load()) +
        "\n"
        "############################\n";
}

void ReversiControl::runSeries(ReversiManager& manager, AbstractReversiInput& a, AbstractReversiInput& b, int games)
{
    saveAnalyzed = true;
    for (int i = 0; i < games; ++i) {
        // The flag is read anew before and after a game, since another thread may clear it during
        // play; EndAnalyze is then skipped.
        if (saveAnalyzed) {
            a.StartAnalyze();
            b.StartAnalyze();
        }
        const auto cts = std::make_shared<CancellationSource>();
        // A game played to its end is already counted when this returns. A failed search is
        // rethrown here and ends the series.
        manager.StartGame(cts).get();
        // StartGame starts nothing while the last game is still marked as started, so a game must
        // be revoked before the next.
        manager.RevokeGame();
        if (saveAnalyzed) {
            a.EndAnalyze();
            b.EndAnalyze();
        }
    }
}

void ReversiControl::Main(const std::vector<std::string>& /*args*/)
{
    std::cout << "Main Executed\n";
    resetTallies();
    const ReversiBoard board;

    const auto A = std::make_shared<ReversiAIInput>("v1.0.6", 0, 8000);
    const auto B = std::make_shared<ReversiAIInput>("v1.0.7", 23, 8000);
    A->setDebug(true);
    B->setDebug(true);
    A->setLogFile("./LOG/v1.0.6_weaker.txt");
    B->setLogFile("./LOG/v1.0.7_weaker.txt");

    {
        // The enclosing block destroys this driver, and so joins its threads, before the second
        // driver takes over the same two engines.
        ReversiManager first(
            {A, B},
            [&board](std::uint64_t black, std::uint64_t white) {
                std::cout << board.getBoardString(black, white) + "\n";
            },
            &analytics);
        runSeries(first, *A, *B, SERIES_GAMES);
    }
    {
        ReversiManager second(
            {B, A}, [](std::uint64_t, std::uint64_t) { std::cout << "\n"; }, &analytics);
        swapTallies();
        runSeries(second, *A, *B, SERIES_GAMES);
    }
    std::cout << resultBlock();
}

std::future<std::string> ReversiControl::GetInputAsync(std::istream& in)
{
    return std::async(std::launch::async, [&in] {
        std::string line;
        if (!std::getline(in, line)) throw std::runtime_error("end of the console input");
        return line;
    });
}

std::future<void> ReversiControl::gameControl(std::shared_ptr<CancellationSource> cts, std::istream& in,
                                              std::shared_ptr<WorkbenchClock> clock)
{
    return std::async(std::launch::async, [cts, &in, clock] {
        // A cancellation from elsewhere is noticed only once the pending line has been read.
        while (!cts->isCancellationRequested()) {
            std::cout << "type 'quit' to end\n>>> \n";
            std::string line;
            try {
                line = GetInputAsync(in).get();
            } catch (const std::runtime_error&) {
                return;  // nothing more can be typed
            }
            if (line == "quit" || line == "quit_with_save") {
                std::cout << "QUIT DETECTED\n";
                cts->cancel();
                saveAnalyzed = line == "quit_with_save";
            } else {
                clock->sleepMs(1000);
            }
        }
    });
}

}  // namespace Contorl
