/*
 * Tests the file layer on real temporary folders: names resolved below a data folder, files
 * replaced or created in one step, and read-only resources found by name. Failures are reported
 * through return values, an empty optional, false or an error text, and the tests check those
 * together with what is left on disk. The last tests settle which resource folder a program picks:
 * an override first, then the share folder of its prefix, then the source tree.
 */
#include "platform/storage/AtomicFile.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/Resources.hpp"

#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <thread>

using platform::AtomicFile;
using platform::DataFolder;
using platform::Resources;

namespace fs = std::filesystem;

namespace {

TEST(DataFolder, NamesThatWouldLeaveTheFolderAreRefused)
{
    const DataFolder data("/data/app");
    // Leading slashes are dropped, so "/SoloRecord.json" lies below the folder and not at the root
    // of the disk. Dots inside a name are fine: "..bob..json" is not a ".." step.
    const std::pair<std::string, std::string> accepted[] = {
        {"/SoloRecord.json", "/data/app/SoloRecord.json"},
        {"Record/bob_0.json", "/data/app/Record/bob_0.json"},
        {"//JyosekiCSV/jyoseki_pattern.csv", "/data/app/JyosekiCSV/jyoseki_pattern.csv"},
        {"/Record/..bob..json", "/data/app/Record/..bob..json"},
    };
    for (const auto& [name, path] : accepted) EXPECT_EQ(data.resolve(name).value_or("refused"), fs::path(path)) << name;
    // An empty name or a bare slash names no file. Any ".." step is refused, even in "Record/..",
    // which would end at the data folder itself and not outside it.
    for (const char* name : {"", "/", "..", "/../etc/passwd", "/Record/../../x", "a/..", "Record/.."})
        EXPECT_FALSE(data.resolve(name).has_value()) << name;
    // The explicit length keeps the zero byte in the string. System calls stop at that byte and
    // would open "a" instead of the name that was checked.
    EXPECT_FALSE(data.resolve(std::string("a\0b", 3)).has_value());
    EXPECT_EQ(data.dataPath(), "/data/app");
}

TEST(DataFolder, FilesAreWrittenReadListedAndRemoved)
{
    testsupport::TempFolder tmp;
    const DataFolder data(tmp.path() / "phone");
    EXPECT_FALSE(data.exists("/Record"));
    // Neither the phone folder nor Record exists yet; writing creates both.
    EXPECT_TRUE(data.writeBytes("/Record/bob_1.json", "{\"a\":1}"));
    EXPECT_TRUE(data.writeBytes("/Record/ann_0.json", "x"));
    EXPECT_TRUE(data.createDirectories("/Record/sub"));
    EXPECT_TRUE(data.writeBytes("/Record/bob_1.json", "{\"a\":2}"));
    EXPECT_EQ(data.readText("/Record/bob_1.json").value_or(""), "{\"a\":2}");
    // Names come back sorted, though bob was written first, and the subfolder is left out.
    EXPECT_EQ(data.listFiles("/Record"), (std::vector<std::string>{"ann_0.json", "bob_1.json"}));
    EXPECT_TRUE(data.remove("/Record/ann_0.json"));
    EXPECT_FALSE(data.exists("/Record/ann_0.json"));
    EXPECT_FALSE(data.readText("/Record/ann_0.json").has_value());
    // A folder cannot be read as text and gives no value, just like a missing file.
    EXPECT_FALSE(data.readText("/Record").has_value());
    EXPECT_FALSE(data.writeBytes("/../escaped.json", "x"));
    EXPECT_FALSE(fs::exists(tmp.path() / "escaped.json"));
    EXPECT_TRUE(data.listFiles("/missing").empty());
}

TEST(AtomicFile, ReplacesWithTheGivenModeAndCreatesOnlyOnce)
{
    testsupport::TempFolder tmp;
    const fs::path file = tmp.path() / "state.json";
    // write() returns an error text, so the empty string means success.
    ASSERT_EQ(AtomicFile::write(file, "old", 0600), "");
    ASSERT_EQ(AtomicFile::write(file, "new", 0640), "");
    std::ifstream in(file);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "new");
    struct stat info {};
    ::stat(file.c_str(), &info);
    // The second write changes the mode too: 0640 replaces the 0600 of the file it took the place
    // of.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // Unlike DataFolder, this does not create missing parent folders.
    EXPECT_NE(AtomicFile::write(tmp.path() / "no/such/folder/f", "x"), "");

    // Racing creators: exactly one wins, and the file is the winner's, whole.
    const fs::path once = tmp.path() / "once";
    std::vector<std::thread> threads;
    // Integers and not bool, because vector<bool> packs its elements into shared bytes and threads
    // writing neighbouring ones would race.
    std::vector<int> won(8, 0);
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            std::string error;
            // Each thread offers 1000 copies of its own letter, thread 3 for example "ddd...", so
            // a mixture of two writers would show.
            won[static_cast<std::size_t>(i)] =
                AtomicFile::createIfAbsent(once, std::string(1000, static_cast<char>('a' + i)), 0600, error);
            // Losing the race is no error: the call returns false and leaves the text empty.
            EXPECT_EQ(error, "");
        });
    for (auto& t : threads) t.join();
    int winners = 0;
    for (int i = 0; i < 8; ++i)
        if (won[static_cast<std::size_t>(i)]) {
            ++winners;
            EXPECT_EQ(platform::readWholeFile(once).value(), std::string(1000, static_cast<char>('a' + i)));
        }
    EXPECT_EQ(winners, 1);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(tmp.path())) ++entries;
    // The two entries are state.json and once.
    EXPECT_EQ(entries, 2u);  // no temporary file left behind
}

TEST(Resources, LoadedByNameSinglyOrAsAFolder)
{
    testsupport::TempFolder tmp;
    fs::create_directories(tmp.path() / "JyosekiCSV/nested");
    std::ofstream(tmp.path() / "JyosekiCSV/jyoseki_pattern.csv") << "p";
    std::ofstream(tmp.path() / "JyosekiCSV/jyoseki_level.csv") << "l";
    std::ofstream(tmp.path() / "JyosekiCSV/nested/deeper.csv") << "n";
    std::ofstream(tmp.path() / "stone_black.png") << "png";
    std::ofstream(tmp.path() / "secret.txt") << "outside";

    const Resources resources(tmp.path());
    // The extension may be left out, or given as on the next line.
    EXPECT_EQ(resources.load("JyosekiCSV/jyoseki_pattern").value_or(""), "p");
    EXPECT_EQ(resources.load("JyosekiCSV/jyoseki_level.csv").value_or(""), "l");
    EXPECT_TRUE(resources.exists("stone_black"));
    EXPECT_FALSE(resources.exists("stone_white"));
    // The path would end at secret.txt, which exists within the root, so it is the ".." step that
    // gets it refused.
    EXPECT_FALSE(resources.load("JyosekiCSV/../secret").has_value());

    const auto items = resources.loadAll("JyosekiCSV");
    // Files directly in the folder only, without nested/deeper.csv, sorted and named without their
    // extension.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "jyoseki_level");
    EXPECT_EQ(items[0].bytes, "l");
    EXPECT_EQ(items[1].name, "jyoseki_pattern");
    EXPECT_TRUE(resources.loadAll("Missing").empty());
    EXPECT_TRUE(resources.loadAll("..").empty());
}

TEST(Resources, DefaultRootIsTheSourceTreeWhenRunFromTheBuild)
{
    ::unsetenv("OSTREL_RESOURCE_DIR");
    // The quoted name is the environment variable, the bare one a path fixed at build time. With
    // the variable unset the build's path is the answer.
    EXPECT_EQ(Resources::defaultRoot(), fs::path(OSTREL_RESOURCE_DIR));
    ::setenv("OSTREL_RESOURCE_DIR", "/opt/elsewhere", 1);
    // The new value counts at once, so the root is worked out per call and not remembered from the
    // call above.
    EXPECT_EQ(Resources::defaultRoot(), fs::path("/opt/elsewhere"));
    ::unsetenv("OSTREL_RESOURCE_DIR");
}

TEST(Resources, AnInstalledProgramFindsTheShareFolderOfItsPrefix)
{
    const testsupport::TempFolder prefix("prefix");
    // The program file is never created; its path alone leads from bin/ostrel to share/ostrel
    // beside bin.
    const fs::path program = prefix.path() / "bin" / "ostrel";
    // Without share/ostrel beside its bin folder a program falls back on the source tree.
    EXPECT_EQ(Resources::chooseRoot("", program), fs::path(OSTREL_RESOURCE_DIR));
    // Without a known program path there is no prefix to look in.
    EXPECT_EQ(Resources::chooseRoot("", fs::path()), fs::path(OSTREL_RESOURCE_DIR));
    fs::create_directories(prefix.path() / "share" / "ostrel");
    EXPECT_EQ(Resources::chooseRoot("", program), prefix.path() / "share" / "ostrel");
    EXPECT_EQ(Resources::chooseRoot("/opt/elsewhere", program), fs::path("/opt/elsewhere"));  // the override wins
}

}  // namespace
