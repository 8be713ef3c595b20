/*
 * Packs 8-bit straight RGBA into a PNG byte stream and writes bytes to disk. encodePng() checks
 * the size, lets filterRows() replace bytes by their difference from a prediction, compresses the
 * result with zlib and wraps it with chunk(). The filtering must come before the compression,
 * since small repeated differences pack better than raw colours. Bad sizes, zlib errors and failed
 * writes are reported as exceptions.
 */
#include "tools/assets/PngWriter.hpp"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace assets {

namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // PNG numbers are stored with the high byte first: 256 becomes 0, 0, 1, 0.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is taken after
    // the length has been written.
    std::size_t start = out.size();
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(type[i]));
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

int paeth(int a, int b, int c)
{
    // Picks the neighbour (left, above, above left) closest to a + b - c. For 10, 20, 12 the
    // estimate is 18, the distances are 8, 2 and 6, and 20 wins. Ties must go to a, then b,
    // because a decoder repeats the same choice.
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Each row takes the filter whose output has the smallest sum of magnitudes (the usual heuristic).
std::vector<std::uint8_t> filterRows(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out;
    out.reserve((stride + 1) * height);
    std::vector<std::uint8_t> candidate(stride), best(stride);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &rgba[y * stride];
        const std::uint8_t* up = y > 0 ? &rgba[(y - 1) * stride] : nullptr;
        long bestScore = -1;
        int bestType = 0;
        for (int type = 0; type < 5; ++type) {
            long score = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                // Four bytes back is the same channel of the pixel to the left. Neighbours outside
                // the picture count as 0, and they are read from the unfiltered input.
                int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
                int predictor = 0;
                switch (type) {
                case 1: predictor = a; break;
                case 2: predictor = b; break;
                case 3: predictor = (a + b) / 2; break;
                case 4: predictor = paeth(a, b, c); break;
                default: break;
                }
                // The difference wraps modulo 256 and a decoder's addition wraps back: 5 - 10 is
                // stored as 251 and scored as 256 - 251 = 5.
                auto v = static_cast<std::uint8_t>(row[i] - predictor);
                candidate[i] = v;
                score += v < 128 ? v : 256 - v;
            }
            // The strict comparison keeps the lower filter number on a tie; -1 means nothing has
            // been scored yet. After the swap, candidate holds old bytes, which the next filter
            // overwrites completely.
            if (bestScore < 0 || score < bestScore) {
                bestScore = score;
                bestType = type;
                best.swap(candidate);
            }
        }
        // The filter number leads the row, which is why stride + 1 bytes were reserved for it.
        out.push_back(static_cast<std::uint8_t>(bestType));
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("encodePng: pixel count does not match the size");
    std::vector<std::uint8_t> raw = filterRows(width, height, rgba);
    // packedSize goes into compress2() as the buffer's capacity and comes back as the length used,
    // so the buffer is trimmed afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("encodePng: zlib failed");
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> encodePng(const Image& image)
{
    return encodePng(image.width(), image.height(), image.rgba8());
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // If opening fails, the stream stays in its failed state and write() does nothing, so the
    // check after it reports that too.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace assets
