#pragma once
// Every sprite and sound the game uses, how each is made, and the list of them (ASSETS.md).

#include "tools/assets/Image.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assets {

constexpr int sampleRate = 22050;

struct SpriteSpec {
    std::string name;
    int width = 0, height = 0;
    std::string section;  // heading of its group in the list
    std::string purpose;
    std::function<Image()> draw;
};

struct SoundSpec {
    std::string name;
    std::string purpose;
    std::function<std::vector<float>()> make;  // mono samples at sampleRate
};

// Each group of sprites adds itself to the catalogue.
void addBoardSprites(std::vector<SpriteSpec>& out);
void addNumberSprites(std::vector<SpriteSpec>& out);
void addBadgeSprites(std::vector<SpriteSpec>& out);
void addAvatarSprites(std::vector<SpriteSpec>& out);
void addIconSprites(std::vector<SpriteSpec>& out);
void addSceneSprites(std::vector<SpriteSpec>& out);
void addSounds(std::vector<SoundSpec>& out);

const std::vector<SpriteSpec>& sprites();
const std::vector<SoundSpec>& sounds();

// The text of ASSETS.md.
std::string assetList();

// Writes sprites/NAME.png, sounds/NAME.wav and ASSETS.md under folder; only names the assets to make
// (empty: all of them). Throws std::invalid_argument for a name the catalogue does not have.
void generate(const std::filesystem::path& folder, const std::vector<std::string>& only, int threads = 1);

}  // namespace assets
