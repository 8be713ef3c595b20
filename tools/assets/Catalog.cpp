/*
 * Collects the specs of the sprites and sounds into two lists, then turns them into files and a
 * Markdown table. Each spec holds a function that makes its asset, so building the lists draws and
 * synthesises nothing. generate checks the requested names, makes one job per asset, shares the
 * jobs among threads and writes the table last. The jobs refer to entries of the two lists, which
 * are built once and not changed afterwards.
 */
#include "tools/assets/Catalog.hpp"

#include "tools/assets/PngWriter.hpp"
#include "tools/assets/WavWriter.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace assets {

// Built on the first call and kept until the program ends, so references to its elements stay
// valid. The order of the add calls is the order in ASSETS.md.
const std::vector<SpriteSpec>& sprites()
{
    static const std::vector<SpriteSpec> all = [] {
        std::vector<SpriteSpec> out;
        addBoardSprites(out);
        addNumberSprites(out);
        addBadgeSprites(out);
        addAvatarSprites(out);
        addIconSprites(out);
        addSceneSprites(out);
        return out;
    }();
    return all;
}

const std::vector<SoundSpec>& sounds()
{
    static const std::vector<SoundSpec> all = [] {
        std::vector<SoundSpec> out;
        addSounds(out);
        return out;
    }();
    return all;
}

std::string assetList()
{
    std::ostringstream md;
    md << "# UI assets\n\n"
          "Made by `ostrel-assets` (tools/assets); regenerate rather than edit (see tools/README.md). Sprites are\n"
          "PNG (RGBA, straight alpha) under `resources/ui/sprites/`, sounds WAV (PCM 16-bit mono, "
       << sampleRate
       << " Hz) under\n"
          "`resources/ui/sounds/`. A widget names a sprite or clip by its file name without extension. Sizes are\n"
          "for the 1080 × 1920 reference canvas; white sprites take their colour from the image tint.\n";
    std::string section;
    for (const SpriteSpec& s : sprites()) {
        // A heading opens whenever the section differs from the previous sprite's, so sprites of
        // one section must be added together or its heading appears twice.
        if (s.section != section) {
            section = s.section;
            md << "\n## " << section << "\n\n| name | px | for |\n|---|---|---|\n";
        }
        md << "| " << s.name << " | " << s.width << " × " << s.height << " | " << s.purpose << " |\n";
    }
    md << "\n## Sounds\n\n| name | seconds | for |\n|---|---|---|\n";
    for (const SoundSpec& s : sounds()) {
        char seconds[16];
        // The length comes from making the whole sound: 11025 samples at 22050 Hz give 0.50.
        std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(s.make().size()) / sampleRate);
        md << "| " << s.name << " | " << seconds << " | " << s.purpose << " |\n";
    }
    return md.str();
}

void generate(const std::filesystem::path& folder, const std::vector<std::string>& only, int threads)
{
    std::set<std::string> wanted(only.begin(), only.end());
    std::set<std::string> known;
    for (const SpriteSpec& s : sprites()) known.insert(s.name);
    for (const SoundSpec& s : sounds()) known.insert(s.name);
    // Checked before anything is written, so an unknown name leaves the folder untouched.
    for (const std::string& name : wanted)
        if (!known.count(name)) throw std::invalid_argument("no asset named \"" + name + "\"");

    std::filesystem::create_directories(folder / "sprites");
    std::filesystem::create_directories(folder / "sounds");

    std::vector<std::function<void()>> jobs;
    for (const SpriteSpec& s : sprites())
        if (wanted.empty() || wanted.count(s.name))
            jobs.push_back([&folder, &s] {
                Image image = s.draw();
                // Keeps the sizes listed in ASSETS.md true to the files.
                if (image.width() != s.width || image.height() != s.height)
                    throw std::logic_error(s.name + ": drawn at a size other than its listed one");
                writeFile(folder / "sprites" / (s.name + ".png"), encodePng(image));
            });
    for (const SoundSpec& s : sounds())
        if (wanted.empty() || wanted.count(s.name))
            jobs.push_back(
                [&folder, &s] { writeFile(folder / "sounds" / (s.name + ".wav"), encodeWav(s.make(), sampleRate)); });

    // Every job writes its own file, so running them side by side changes no byte.
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto worker = [&] {
        // The atomic increment hands each index to one thread only.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]();
            } catch (...) {
                // Only the first failure is kept, and the remaining jobs still run.
                std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too, hence the start at 1: threads = 4 starts three more, 0 or less
    // starts none.
    for (int t = 1; t < std::max(threads, 1); ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    // Rethrown only after the joins, as destroying a running thread object would end the program.
    // A failure skips ASSETS.md but leaves the files already written.
    if (failure) std::rethrow_exception(failure);

    // Lists the whole catalogue even when only names a few assets.
    std::string list = assetList();
    writeFile(folder / "ASSETS.md", std::vector<std::uint8_t>(list.begin(), list.end()));
}

}  // namespace assets
