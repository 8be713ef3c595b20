#pragma once
// A table of digit sprites (scene data), one per digit.
#include <vector>

#include "platform/ui/Graphic.hpp"

class NumberSprites {
public:
    NumberSprites() = default;
    explicit NumberSprites(std::vector<platform::Sprite> sprites) : _sprites(std::move(sprites)) {}
    // "digit_0" to "digit_9".
    static NumberSprites Digits();

    // The sprite at index; no sprite for an index outside the table.
    platform::Sprite Get(int index) const;

private:
    std::vector<platform::Sprite> _sprites;
};
