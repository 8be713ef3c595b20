#pragma once
// A small PNG encoder (8-bit RGBA, zlib at its best compression) whose bytes depend only on the pixels.

#include "tools/assets/Image.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assets {

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
std::vector<std::uint8_t> encodePng(const Image& image);
void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace assets
