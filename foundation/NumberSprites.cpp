/*
 * Builds and reads a bounds-checked table of sprites.
 */
#include "foundation/NumberSprites.hpp"

#include <string>

NumberSprites NumberSprites::Digits()
{
    std::vector<platform::Sprite> sprites;
    for (int digit = 0; digit <= 9; ++digit) sprites.emplace_back("digit_" + std::to_string(digit));
    return NumberSprites(std::move(sprites));
}

platform::Sprite NumberSprites::Get(int index) const
{
    // With the table from Digits, -1 and 10 give the empty sprite; a default-made table gives it
    // for every index.
    if (index < 0 || static_cast<std::size_t>(index) >= _sprites.size()) return {};
    return _sprites[static_cast<std::size_t>(index)];
}
