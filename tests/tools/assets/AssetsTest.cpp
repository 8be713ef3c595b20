// The asset tool: its PNG and WAV files are valid and exact, its output is the same on every run, and the
// committed resources/ui is what it makes now.

#include "support/TempFolder.hpp"
#include "tools/assets/Catalog.hpp"
#include "tools/assets/PngWriter.hpp"
#include "tools/assets/WavWriter.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path committed = fs::path(OSTREL_RESOURCE_DIR) / "ui";

// Throws on a file that cannot be opened, so two missing files never compare equal as empty
// buffers. Binary mode keeps line-ending bytes unchanged.
Bytes readBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// PNG stores its integers with the high byte first: 00 00 00 25 is 37. The caller must make sure
// four bytes exist from the given offset.
std::uint32_t be32(const Bytes& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
        b[at + 3];
}

// WAV stores the low byte first: 22 56 00 00 is 0x5622, or 22050. The same precondition on the
// offset applies.
std::uint32_t le32(const Bytes& b, std::size_t at)
{
    return b[at] | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
        (std::uint32_t{b[at + 3]} << 24);
}

// Pixels run row by row from the top, four bytes each, so rgba holds width * height * 4 bytes.
struct Decoded {
    int width = 0, height = 0;
    Bytes rgba;
};

// An independent reader of what the encoder writes: checks every chunk's CRC and undoes the row filters.
Decoded decodePng(const Bytes& png)
{
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 8 || !std::equal(signature.begin(), signature.end(), png.begin()))
        throw std::runtime_error("signature");
    Decoded out;
    Bytes packed;
    bool ended = false;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence the 12 bytes
    // beyond the data in both the loop test and the step.
    for (std::size_t at = 8; at + 12 <= png.size() && !ended;) {
        std::uint32_t length = be32(png, at);
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        const std::uint8_t* data = png.data() + at + 8;
        // The CRC covers the type and the data but not the length field, so it starts at offset 4
        // and spans length + 4 bytes.
        uLong crc = crc32(0L, png.data() + at + 4, length + 4);
        if (crc != be32(png, at + 8 + length)) throw std::runtime_error("CRC of " + type);
        if (type == "IHDR") {
            Bytes h(data, data + length);
            out.width = static_cast<int>(be32(h, 0));
            out.height = static_cast<int>(be32(h, 4));
            if (h[8] != 8 || h[9] != 6 || h[12] != 0) throw std::runtime_error("not 8-bit RGBA, non-interlaced");
        } else if (type == "IDAT") {
            // All IDAT chunks together form one zlib stream, so they are joined first and inflated
            // once after the loop.
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended) throw std::runtime_error("no IEND");
    const std::size_t stride = static_cast<std::size_t>(out.width) * 4;
    // Every row is preceded by one filter byte: 37 pixels take 148 + 1 bytes, and 23 such rows
    // take 3427.
    Bytes raw((stride + 1) * out.height);
    uLongf rawSize = raw.size();
    // rawSize goes in as the capacity and comes back as the number of bytes produced. A stream
    // that is too long fails in uncompress, and one that is too short fails the size comparison.
    if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK || rawSize != raw.size())
        throw std::runtime_error("inflate");
    out.rgba.resize(stride * out.height);
    for (int y = 0; y < out.height; ++y) {
        std::uint8_t type = raw[y * (stride + 1)];
        const std::uint8_t* in = &raw[y * (stride + 1) + 1];
        std::uint8_t* row = &out.rgba[y * stride];
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // The neighbours are the same channel of the pixel to the left, above, and above left,
            // with 0 outside the image. They are read from decoded output, so rows and bytes must
            // be processed in ascending order.
            int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = up && i >= 4 ? up[i - 4] : 0;
            int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            // Paeth takes the neighbour closest to a + b - c, with ties going to a, then b. For a
            // = 10, b = 20, c = 10 the estimate is 20, so b is chosen.
            int paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            int predictor = type == 0 ? 0 : type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : paeth;
            if (type > 4) throw std::runtime_error("filter type");
            // The sum wraps modulo 256, as the filter requires: 250 + 10 gives 4.
            row[i] = static_cast<std::uint8_t>(in[i] + predictor);
        }
    }
    return out;
}

TEST(AssetsPng, DecodesToTheSamePixelsWhateverFilterEachRowTakes)
{
    // Flat rows, gradients and noise make the encoder pick different filters row by row.
    const int width = 37, height = 23;
    Bytes rgba(width * height * 4);
    std::uint32_t seed = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int ch = 0; ch < 4; ++ch) {
                // The generator steps for every byte, also in rows that do not use it, and its
                // fixed start gives the same image on each run. The noise uses the top byte
                // because the low bits of such a generator repeat quickly.
                seed = seed * 1664525u + 1013904223u;
                std::uint8_t v = y < 5 ? 200
                    : y < 12           ? static_cast<std::uint8_t>(x * 7 + y * 3 + ch * 50)
                                       : static_cast<std::uint8_t>(seed >> 24);
                rgba[(y * width + x) * 4 + ch] = v;
            }
    Decoded back = decodePng(assets::encodePng(width, height, rgba));
    EXPECT_EQ(back.width, width);
    EXPECT_EQ(back.height, height);
    EXPECT_EQ(back.rgba, rgba);
    // 10 bytes cannot fill a 37 by 23 image, which needs 3404.
    EXPECT_THROW(assets::encodePng(width, height, Bytes(10)), std::invalid_argument);
}

TEST(AssetsWav, WritesPcm16MonoWithRoundedAndClippedSamples)
{
    Bytes wav = assets::encodeWav({0.0f, 0.5f, -1.0f, 2.0f, -3.0f}, 22050);
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(le32(wav, 4), wav.size() - 8);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[20] | wav[21] << 8, 1);  // PCM
    EXPECT_EQ(wav[22] | wav[23] << 8, 1);  // mono
    EXPECT_EQ(le32(wav, 24), 22050u);
    // Bytes per second: 22050 samples of two bytes each.
    EXPECT_EQ(le32(wav, 28), 44100u);
    EXPECT_EQ(wav[34] | wav[35] << 8, 16);
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
    EXPECT_EQ(le32(wav, 40), 10u);
    auto sample = [&](int i) { return static_cast<std::int16_t>(wav[44 + 2 * i] | wav[45 + 2 * i] << 8); };
    EXPECT_EQ(sample(0), 0);
    // 0.5 * 32767 is 16383.5, which rounds up. Full scale is 32767 in both directions, so -1 and
    // everything below it give -32767, not -32768.
    EXPECT_EQ(sample(1), 16384);
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);
    EXPECT_EQ(sample(4), -32767);
}

// One asset of each kind of drawing: cheap enough for every CI run, wide enough to catch drift.
const std::vector<std::string> sample = {"disc_black",   "disc_flip_2",    "mark_legal",    "digit_8", "star_full",
                                         "rank_medal_2", "avatar_05_side", "icon_settings", "spinner", "put",
                                         "win"};

// Tries the sprite first and otherwise returns the sound path without checking it. A name found in
// neither folder therefore fails later in readBytes, with the WAV path in the message.
fs::path fileOf(const fs::path& root, const std::string& name)
{
    fs::path sprite = root / "sprites" / (name + ".png");
    return fs::exists(sprite) ? sprite : root / "sounds" / (name + ".wav");
}

TEST(AssetsTool, SameBytesOnEveryRunAndAsCommitted)
{
    testsupport::TempFolder first("assets"), second("assets");
    // The two runs differ only in their last argument, 1 and 4, which must not affect a single
    // byte.
    assets::generate(first.path(), sample, 1);
    assets::generate(second.path(), sample, 4);
    for (const std::string& name : sample) {
        SCOPED_TRACE(name);
        Bytes made = readBytes(fileOf(first.path(), name));
        EXPECT_EQ(made, readBytes(fileOf(second.path(), name)));
        EXPECT_EQ(made, readBytes(fileOf(committed, name))) << "resources/ui is stale: run ostrel-assets";
    }
}

TEST(AssetsTool, CommittedFilesMatchTheCatalogue)
{
    std::string list = assets::assetList();
    Bytes listed = readBytes(committed / "ASSETS.md");
    EXPECT_EQ(std::string(listed.begin(), listed.end()), list) << "ASSETS.md is stale: run ostrel-assets";

    // Gathers the file names of sprites and sounds alike; both loops must finish before the folder
    // scan below, which reports every file not in the set.
    std::set<std::string> names;
    for (const assets::SpriteSpec& s : assets::sprites()) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(names.insert(s.name + ".png").second) << "listed twice";
        Bytes png = readBytes(committed / "sprites" / (s.name + ".png"));
        // Guards the two reads that follow: the signature, chunk length and chunk type take 16
        // bytes, then come width at 16 and height at 20.
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(be32(png, 16), static_cast<std::uint32_t>(s.width));
        EXPECT_EQ(be32(png, 20), static_cast<std::uint32_t>(s.height));
    }
    for (const assets::SoundSpec& s : assets::sounds()) {
        SCOPED_TRACE(s.name);
        Bytes wav = readBytes(committed / "sounds" / (s.name + ".wav"));
        ASSERT_GT(wav.size(), 44u);
        EXPECT_EQ(le32(wav, 24), static_cast<std::uint32_t>(assets::sampleRate));
        names.insert(s.name + ".wav");
    }
    // No file left over from an asset that is no longer made.
    for (const char* folder : {"sprites", "sounds"})
        for (const auto& entry : fs::directory_iterator(committed / folder))
            EXPECT_TRUE(names.count(entry.path().filename().string())) << entry.path() << " is not in the catalogue";
    EXPECT_THROW(assets::generate(testsupport::TempFolder("assets").path(), {"no_such_asset"}), std::invalid_argument);
}

TEST(AssetsTool, EverySpriteDecodesAtItsListedSizeWithVisiblePixels)
{
    for (const assets::SpriteSpec& s : assets::sprites()) {
        SCOPED_TRACE(s.name);
        Decoded d = decodePng(readBytes(committed / "sprites" / (s.name + ".png")));
        ASSERT_EQ(d.width, s.width);
        ASSERT_EQ(d.height, s.height);
        std::size_t opaque = 0;
        // Every fourth byte from index 3 is an alpha value. More than a fiftieth of the pixels
        // must be non-zero there: a 64 by 64 sprite needs at least 82.
        for (std::size_t i = 3; i < d.rgba.size(); i += 4) opaque += d.rgba[i] > 0;
        EXPECT_GT(opaque, d.rgba.size() / 4 / 50) << "almost empty";
    }
}

}  // namespace
