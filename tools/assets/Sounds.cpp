// Short, quiet sound effects synthesised from enveloped sines and filtered noise.

#include "tools/assets/Catalog.hpp"
#include "tools/assets/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assets {

namespace {

// Kept as a float so that i / rate in the loops below gives fractional seconds; an integer rate
// would make the time 0 for the whole first second.
constexpr float rate = static_cast<float>(sampleRate);

// Every clip starts here at its full length. The generators below add into this buffer and stop at
// its end, so they never grow it.
std::vector<float> silence(float seconds)
{
    return std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f);
}

// A bell-like note: a sine with a touch of its octave and twelfth, fast attack, exponential decay.
void note(std::vector<float>& out, float start, float freq, float length, float amp, float decay, float bright = 0.25f)
{
    auto first = static_cast<std::size_t>(start * rate);
    auto count = static_cast<std::size_t>(length * rate);
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = i / rate;
        float attack = std::min(1.0f, t / 0.004f);
        // The last 20 ms ramp down to zero, so a note that is still sounding at its end does not
        // stop with a click.
        float release = std::min(1.0f, (length - t) / 0.02f);
        float env = attack * release * std::exp(-t * decay);
        float phase = 2 * pi * freq * t;
        // The octave is multiplied by the decay a second time on top of env, so the tone gets
        // duller as it rings. With decay 9, after 0.1 s the sine is at e^-0.9 = 0.41 but the
        // octave at e^-1.8 = 0.17 of its starting level.
        float v = std::sin(phase) + bright * std::sin(2 * phase) * std::exp(-t * decay) + 0.08f * std::sin(3 * phase);
        out[first + i] += amp * env * v;
    }
}

// Deterministic white noise through a one-pole low-pass, shaped by an exponential decay.
void noise(std::vector<float>& out, float start, float length, float amp, float decay, float smoothing,
           std::uint32_t seed)
{
    auto first = static_cast<std::size_t>(start * rate);
    auto count = static_cast<std::size_t>(length * rate);
    float low = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        // Unsigned arithmetic wraps around, so the same seed yields the same samples on every run.
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; 0..16777215 maps to -1
        // up to just below 1.
        float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        // Smoothing is the share of the gap closed per sample: at 0.35 a steady input of 1 gives
        // 0.35, then 0.58. Smaller values sound more muffled.
        low += (white - low) * smoothing;
        float t = i / rate;
        float attack = std::min(1.0f, t / 0.002f);
        out[first + i] += amp * attack * std::exp(-t * decay) * low;
    }
}

// A sine whose pitch glides from f0 to f1.
void sweep(std::vector<float>& out, float start, float f0, float f1, float length, float amp, float decay)
{
    auto first = static_cast<std::size_t>(start * rate);
    auto count = static_cast<std::size_t>(length * rate);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = i / rate;
        // The phase is summed step by step because the frequency changes. Using sin(2 * pi * f(t)
        // * t) instead would glide twice as far: 240 to 140 would end at 40.
        phase += 2 * pi * (f0 + (f1 - f0) * t / length) / rate;
        float attack = std::min(1.0f, t / 0.003f);
        float release = std::min(1.0f, (length - t) / 0.01f);
        out[first + i] += amp * attack * release * std::exp(-t * decay) * std::sin(phase);
    }
}

// Scales the clip so its loudest sample reaches peak, and fades the last few milliseconds out.
std::vector<float> finish(std::vector<float> s, float peak)
{
    float loudest = 0.0f;
    for (float v : s) loudest = std::max(loudest, std::fabs(v));
    // A clip of pure silence gets gain 0, which avoids dividing by zero.
    float gain = loudest > 0 ? peak / loudest : 0.0f;
    const std::size_t fade = static_cast<std::size_t>(0.005f * rate);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The ramp uses the number of samples left, so the last one is scaled by 1 / fade. It is
        // applied after the loudest sample was measured and can only lower the level.
        float tail = s.size() - i < fade ? static_cast<float>(s.size() - i) / fade : 1.0f;
        s[i] *= gain * tail;
    }
    return s;
}

std::vector<float> put()
{
    auto s = silence(0.09f);
    // The decay does the job of a release here: after 0.02 s at 260 the noise is down to e^-5.2,
    // about half a percent.
    noise(s, 0, 0.02f, 0.6f, 260, 0.35f, 11);
    sweep(s, 0, 240, 140, 0.09f, 0.9f, 55);
    return finish(std::move(s), 0.45f);
}

std::vector<float> flip()
{
    auto s = silence(0.12f);
    noise(s, 0, 0.12f, 0.7f, 32, 0.12f, 23);
    sweep(s, 0.0f, 900, 1500, 0.06f, 0.25f, 50);
    noise(s, 0.07f, 0.03f, 0.4f, 200, 0.4f, 29);
    return finish(std::move(s), 0.3f);
}

std::vector<float> tap()
{
    auto s = silence(0.06f);
    sweep(s, 0, 1250, 1000, 0.06f, 0.8f, 80);
    noise(s, 0, 0.01f, 0.3f, 500, 0.5f, 31);
    return finish(std::move(s), 0.3f);
}

std::vector<float> win()
{
    auto s = silence(0.95f);
    const float notes[] = {523.25f, 659.26f, 783.99f, 1046.5f};
    // Notes start 0.1 s apart but last 0.3 s, so they overlap. The last one starts at 0.3 s and
    // rings for 0.65 s, exactly filling the 0.95 s clip; change these together.
    for (int i = 0; i < 4; ++i) note(s, i * 0.1f, notes[i], i == 3 ? 0.65f : 0.3f, 0.5f, i == 3 ? 4.5f : 9.0f);
    // The second and third notes return under the last one with the same decay, so the run ends in
    // a held chord.
    note(s, 0.3f, 783.99f, 0.65f, 0.25f, 4.5f);
    note(s, 0.3f, 659.26f, 0.65f, 0.2f, 4.5f);
    return finish(std::move(s), 0.42f);
}

std::vector<float> lose()
{
    auto s = silence(1.0f);
    const float notes[] = {392.0f, 311.13f, 261.63f};
    for (int i = 0; i < 3; ++i) note(s, i * 0.2f, notes[i], i == 2 ? 0.6f : 0.35f, 0.5f, i == 2 ? 3.5f : 6.0f, 0.1f);
    // Starts with the last note, an octave below the first one, and fades at the last note's rate.
    note(s, 0.4f, 196.0f, 0.6f, 0.3f, 3.5f, 0.1f);
    return finish(std::move(s), 0.38f);
}

std::vector<float> draw()
{
    auto s = silence(0.75f);
    note(s, 0.0f, 587.33f, 0.3f, 0.5f, 8.0f);
    note(s, 0.16f, 587.33f, 0.59f, 0.4f, 5.0f);
    note(s, 0.16f, 880.0f, 0.59f, 0.3f, 5.0f);
    return finish(std::move(s), 0.38f);
}

std::vector<float> notice()
{
    auto s = silence(0.45f);
    note(s, 0.0f, 880.0f, 0.2f, 0.5f, 12.0f);
    note(s, 0.1f, 1318.5f, 0.35f, 0.45f, 9.0f);
    return finish(std::move(s), 0.32f);
}

std::vector<float> countdown()
{
    auto s = silence(0.16f);
    note(s, 0.0f, 660.0f, 0.16f, 0.6f, 18.0f, 0.15f);
    return finish(std::move(s), 0.35f);
}

}  // namespace

// Appends to the list without clearing it. The functions themselves are handed over and not
// called, so no sound is synthesised here.
void addSounds(std::vector<SoundSpec>& out)
{
    out.push_back({"put", "a disc placed: a soft click", put});
    out.push_back({"flip", "discs turning over: a short swish", flip});
    out.push_back({"tap", "button tap", tap});
    out.push_back({"win", "game won: a rising major arpeggio", win});
    out.push_back({"lose", "game lost: a falling minor line", lose});
    out.push_back({"draw", "game drawn: two calm notes", draw});
    out.push_back({"notice", "a notice appears: two-tone chime", notice});
    out.push_back({"countdown", "one tick of the match-start countdown", countdown});
}

}  // namespace assets
