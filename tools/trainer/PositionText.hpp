#pragma once
// The tools' text form of a board: 64 characters, square 0 first, X for a
// black disc, O for a white one, - for an empty square.

#include "Position.hpp"

#include <stdexcept>
#include <string>

namespace tools::trainer {

inline Position parsePosition(const std::string& text, bool blackToMove)
{
    if (text.size() != 64) throw std::invalid_argument("a position needs 64 characters of X, O and -");
    std::uint64_t black = 0, white = 0;
    for (int i = 0; i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        switch (text[static_cast<std::size_t>(i)]) {
        case 'X': black |= bit; break;
        case 'O': white |= bit; break;
        case '-': break;
        default:
            throw std::invalid_argument(std::string("unexpected character '") + text[static_cast<std::size_t>(i)] +
                                        "' in a position");
        }
    }
    return blackToMove ? Position{black, white} : Position{white, black};
}

// The text of a position, the side to move written as X.
inline std::string positionText(const Position& p)
{
    std::string s(64, '-');
    for (int i = 0; i < 64; ++i) {
        if ((p.me >> i) & 1) s[static_cast<std::size_t>(i)] = 'X';
        else if ((p.en >> i) & 1) s[static_cast<std::size_t>(i)] = 'O';
    }
    return s;
}

}  // namespace tools::trainer
