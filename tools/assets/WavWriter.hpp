#pragma once
// RIFF/WAVE writer: PCM 16-bit mono.

#include <cstdint>
#include <vector>

namespace assets {

// Samples in -1..1 (clipped), rounded to 16 bits.
std::vector<std::uint8_t> encodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace assets
