#pragma once
// A preview of many sprites on the game's background, for checking them by eye.

#include "tools/assets/Image.hpp"

#include <string>
#include <utility>
#include <vector>

namespace assets {

// Lays the pictures out in rows on a dark tile, each shrunk to fit a cell of cellSize px when larger.
Image contactSheet(const std::vector<Image>& pictures, int cellSize, int columns);
// Box-filtered shrink so that neither side exceeds limit.
Image shrinkToFit(const Image& source, int limit);

}  // namespace assets
