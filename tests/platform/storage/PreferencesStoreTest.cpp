/*
 * Tests the preferences store against its real files: a JSON file of typed entries and a separate
 * key file that seals the protected ones. Changes live in memory until save(), so the tests save,
 * open a new store on the same folder and compare. Several tests also read or rewrite the raw file
 * to see what is in clear and how damage is handled. The rule behind them is that a damaged entry,
 * file or key costs as little as possible: entries read as missing, whole files are set aside and
 * the store stays usable.
 */
#include "platform/storage/PreferencesStore.hpp"

#include "platform/log/Log.hpp"
#include "platform/storage/DataFolder.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>
#include <functional>
#include <regex>

using platform::Log;
using platform::PreferencesStore;

namespace fs = std::filesystem;

namespace {

// Both are searched for literally in the file and in the log, so they must not occur there for any
// other reason.
constexpr const char* kToken = "tok_9f8e7d6c5b4a39281706f5e4d3c2b1a0";
constexpr const char* kPass = "k3y8recover";

// Every store from open() shares one folder and one log, so warnings from earlier stores remain in
// the log for the whole test.
class PreferencesStoreTest : public ::testing::Test {
protected:
    // Each call reads the disk anew; values that another store has not saved are not seen.
    std::unique_ptr<PreferencesStore> open() { return std::make_unique<PreferencesStore>(folder.path(), &log); }

    std::string rawFile() const { return platform::readWholeFile(folder.path() / PreferencesStore::kFileName).value(); }
    void writeRaw(const std::string& text) const
    {
        // The temporary stream closes with the statement, so a following open() reads the complete
        // text.
        std::ofstream(folder.path() / PreferencesStore::kFileName, std::ios::trunc) << text;
    }

    static unsigned mode(const fs::path& path)
    {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return info.st_mode & 0777;
    }

    testsupport::TempFolder folder;
    Log log;
};

TEST_F(PreferencesStoreTest, ValuesReadWithDefaultsAndPersistOnlyWhenSaved)
{
    auto store = open();
    EXPECT_EQ(store->getString("name", "none"), "none");
    EXPECT_EQ(store->getInt("avatar", -1), -1);
    EXPECT_FALSE(store->findString("viewRanking").has_value());

    store->setString("name", "たろう");
    store->setInt("avatar", 3);
    // A stored -1 has to differ from a missing value, so it is read back below with 0 as the
    // default.
    store->setInt("gender", -1);
    store->setString("PlayerData", R"({"win":0,"rate":1500})");
    EXPECT_EQ(store->getString("name", ""), "たろう");
    EXPECT_TRUE(store->save());

    store->setInt("pracIndex", 4);  // not saved
    // Opened while the first store is still alive and holds pracIndex, which shows that unsaved
    // values stay within that store.
    auto reopened = open();
    EXPECT_EQ(reopened->getString("name", ""), "たろう");
    EXPECT_EQ(reopened->getInt("avatar", -1), 3);
    EXPECT_EQ(reopened->getInt("gender", 0), -1);
    EXPECT_EQ(reopened->getString("PlayerData", ""), R"({"win":0,"rate":1500})");
    EXPECT_FALSE(reopened->hasKey("pracIndex"));

    reopened->deleteKey("name");
    EXPECT_EQ(reopened->getString("name", "gone"), "gone");
    EXPECT_EQ(mode(store->file()), 0600u);
}

TEST_F(PreferencesStoreTest, AValueOfTheOtherTypeReadsAsMissing)
{
    auto store = open();
    // Digits in a string are not converted: asking for this as a number gives the default.
    store->setString("s", "12");
    store->setInt("i", 12);
    store->setProtectedString("p", "secret");
    // One row per key with the answer of each getter. Exactly one getter finds the value, and the
    // others return their default, "dflt" or -7.
    struct Case {
        const char* key;
        std::string asString;
        int asInt;
        std::string asProtected;
    };
    const Case cases[] = {
        {"s", "12", -7, "dflt"},
        {"i", "dflt", 12, "dflt"},
        {"p", "dflt", -7, "secret"},
        {"missing", "dflt", -7, "dflt"},
    };
    // The first round reads the values from memory, the second after saving and opening again, so
    // the types have to survive the file.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            EXPECT_EQ(store->getString(c.key, "dflt"), c.asString) << c.key << " round " << round;
            EXPECT_EQ(store->getInt(c.key, -7), c.asInt) << c.key << " round " << round;
            EXPECT_EQ(store->getProtectedString(c.key, "dflt"), c.asProtected) << c.key << " round " << round;
        }
        ASSERT_TRUE(store->save());
        store = open();
    }
    // Replacing a value with another type replaces it entirely.
    store->setInt("s", 5);
    EXPECT_EQ(store->getString("s", "x"), "x");
    EXPECT_EQ(store->getInt("s", 0), 5);
}

TEST_F(PreferencesStoreTest, CredentialsAreNeverInTheClearOnDiskOrInTheLog)
{
    auto store = open();
    store->setString("uuid", "u-1");
    store->setProtectedString("token", kToken);
    store->setProtectedString("recoverPass", kPass);
    ASSERT_TRUE(store->save());

    const std::string raw = rawFile();
    EXPECT_EQ(raw.find(kToken), std::string::npos);
    EXPECT_EQ(raw.find(kPass), std::string::npos);
    // Key names and ordinary values stay readable; only the protected values are sealed.
    EXPECT_NE(raw.find("\"token\""), std::string::npos);
    EXPECT_NE(raw.find("u-1"), std::string::npos);

    auto reopened = open();
    EXPECT_EQ(reopened->getProtectedString("token", ""), kToken);
    EXPECT_EQ(reopened->getProtectedString("recoverPass", ""), kPass);
    EXPECT_EQ(mode(folder.path() / PreferencesStore::kKeyFileName), 0600u);
    // The reopened store wrote to the same log, so this covers opening as well as saving.
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.text.find(kToken), std::string::npos);
        EXPECT_EQ(entry.text.find(kPass), std::string::npos);
    }
}

TEST_F(PreferencesStoreTest, DeclaredKeysAreProtectedEvenThroughPlainCalls)
{
    writeRaw(std::string(R"({"format":1,"entries":{"token":")") + kToken + R"(","name":"a"}})");  // an old clear value
    auto store = open();
    // Seals the clear token that was just loaded and marks both keys, so that the plain setter
    // below seals as well.
    store->protectKeys({"token", "recoverPass"});
    store->setString("recoverPass", kPass);
    store->setString("name", "b");
    ASSERT_TRUE(store->save());

    const std::string raw = rawFile();
    EXPECT_EQ(raw.find(kToken), std::string::npos);
    EXPECT_EQ(raw.find(kPass), std::string::npos);
    EXPECT_NE(raw.find("\"name\": \"b\""), std::string::npos);

    auto reopened = open();
    // The declaration belongs to the store object and is not kept in the file. Without it
    // getString() would treat a sealed value as missing.
    reopened->protectKeys({"token", "recoverPass"});
    EXPECT_EQ(reopened->getString("token", ""), kToken);
    EXPECT_EQ(reopened->getString("recoverPass", ""), kPass);
    EXPECT_EQ(reopened->getProtectedString("recoverPass", ""), kPass);
    EXPECT_EQ(reopened->getString("name", ""), "b");
}

TEST_F(PreferencesStoreTest, EachWriteUsesAFreshNonce)
{
    auto store = open();
    // Captures the sealed text of the first protected entry, and token is the only one here.
    const std::regex sealed("\"protected\": \"([^\"]+)\"");
    std::smatch match;

    store->setProtectedString("token", kToken);
    ASSERT_TRUE(store->save());
    // Kept in a named string because the match holds iterators into it.
    std::string first = rawFile();
    ASSERT_TRUE(std::regex_search(first, match, sealed));
    const std::string firstBox = match[1];

    store->setProtectedString("token", kToken);
    ASSERT_TRUE(store->save());
    std::string second = rawFile();
    ASSERT_TRUE(std::regex_search(second, match, sealed));
    // Same key, same name and same value, yet another text. A repeated nonce would let someone
    // comparing two files see that the value had not changed.
    EXPECT_NE(match[1], firstBox);
}

TEST_F(PreferencesStoreTest, EntriesThatDoNotOpenReadAsMissing)
{
    {
        auto store = open();
        store->setProtectedString("token", kToken);
        store->setProtectedString("recoverPass", kPass);
        ASSERT_TRUE(store->save());
    }
    const std::string original = rawFile();
    // Group 1 runs from the entry's name to the opening quote, group 2 is the box. Naming the
    // entry lets each pattern find its own box even after the other has been changed.
    const std::regex tokenBox("(\"token\": \\{\\s*\"protected\": \")([^\"]+)\"");
    const std::regex passBox("(\"recoverPass\": \\{\\s*\"protected\": \")([^\"]+)\"");
    std::smatch t, p;
    ASSERT_TRUE(std::regex_search(original, t, tokenBox));
    ASSERT_TRUE(std::regex_search(original, p, passBox));
    const std::string tokenText = t[2], passText = p[2];
    // Spliced by hand: a box may start with a digit, which "$1" would read as part of the group number.
    const auto withBox = [](const std::string& text, const std::regex& entry, const std::string& box) {
        std::smatch m;
        std::regex_search(text, m, entry);
        // The pattern also consumed the closing quote, so it is put back after the new box.
        return m.prefix().str() + m[1].str() + box + "\"" + m.suffix().str();
    };

    // Boxes swapped between entries.
    writeRaw(withBox(withBox(original, tokenBox, passText), passBox, tokenText));
    auto store = open();
    // Both boxes are undamaged and sealed under the right key, yet neither opens: a box is tied to
    // the entry it was written for.
    EXPECT_EQ(store->getProtectedString("token", "missing"), "missing");
    EXPECT_EQ(store->getProtectedString("recoverPass", "missing"), "missing");

    std::string damaged = tokenText;
    // Writes an A in the middle, or a B if an A is there already, so the text surely changes and
    // stays within the base64 alphabet.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    // A damaged box, one that is no base64 at all, an empty one: only that entry is missing.
    for (const std::string& box : {damaged, std::string("***"), std::string()}) {
        writeRaw(withBox(original, tokenBox, box));
        auto reopened = open();
        EXPECT_EQ(reopened->getProtectedString("token", "missing"), "missing") << box;
        EXPECT_EQ(reopened->getProtectedString("recoverPass", ""), kPass) << box;
    }

    // Another install's key.
    writeRaw(original);
    testsupport::TempFolder other;
    {
        // Opening a store is enough to create its key file; nothing has to be saved.
        PreferencesStore stranger(other.path(), nullptr);
    }
    fs::copy_file(other.path() / PreferencesStore::kKeyFileName, folder.path() / PreferencesStore::kKeyFileName,
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(open()->getProtectedString("recoverPass", "missing"), "missing");
}

TEST_F(PreferencesStoreTest, WithoutItsKeyTheFileIsSetAsideUntilTheKeyIsBack)
{
    const fs::path keyFile = folder.path() / PreferencesStore::kKeyFileName;
    const fs::path aside = folder.path() / "preferences.json.bad";
    // Three ways to lose the key, each with the part of the warning that tells it from the others.
    struct Case {
        const char* loss;
        std::function<void()> lose;
        const char* logged;
    };
    // The lambdas only describe the loss; each runs later, in the loop, once the store of that
    // round has been saved and closed.
    const Case cases[] = {
        {"removed", [&] { fs::remove(keyFile); }, "(the key file was missing;"},
        {"damaged", [&] { std::ofstream(keyFile, std::ios::trunc) << "short"; }, "(the key file was damaged;"},
        {"another",
         [&] {
             testsupport::TempFolder other;
             {
                 PreferencesStore stranger(other.path(), nullptr);
             }
             fs::copy_file(other.path() / PreferencesStore::kKeyFileName, keyFile,
                           fs::copy_options::overwrite_existing);
         },
         "(they were sealed under another key;"},
    };
    for (const Case& c : cases) {
        // Clears what the previous round left, so each one starts with a new key and no file set
        // aside.
        fs::remove(aside);
        fs::remove(folder.path() / PreferencesStore::kFileName);
        fs::remove(keyFile);
        {
            auto store = open();
            store->setString("uuid", "u-old");
            store->setProtectedString("token", kToken);
            store->setProtectedString("recoverPass", kPass);
            ASSERT_TRUE(store->save());
        }
        const std::string original = rawFile();
        // Kept in memory so that the same key can be put back later in the round.
        const std::string key = platform::readWholeFile(keyFile).value();
        c.lose();

        // As for a damaged file: nothing of the old account is read, all of it is kept.
        auto store = open();
        // Even the uuid, which was never sealed, is not read, so no half of the old account mixes
        // with a new one.
        EXPECT_FALSE(store->hasKey("uuid")) << c.loss;
        EXPECT_EQ(store->getProtectedString("token", "lost"), "lost") << c.loss;
        EXPECT_TRUE(
            log.contains(platform::LogLevel::Warning, std::string("Protected preferences do not open ") + c.logged))
            << c.loss;
        // Set aside byte for byte, so nothing is lost should the key return.
        EXPECT_EQ(platform::readWholeFile(aside), original) << c.loss;
        // A new account meanwhile.
        store->setString("uuid", "u-new");
        store->setProtectedString("token", "new-token");
        ASSERT_TRUE(store->save());
        // The store has a working key again, so the new account survives a reopening.
        EXPECT_EQ(open()->getProtectedString("token", ""), "new-token") << c.loss;

        // The key back: the old account returns, the new one is kept aside.
        std::ofstream(keyFile, std::ios::trunc) << key;
        // With the old key back, opening exchanges the two files: the one set aside becomes
        // current, and the newer one takes its place.
        store = open();
        EXPECT_EQ(store->getString("uuid", ""), "u-old") << c.loss;
        EXPECT_EQ(store->getProtectedString("token", ""), kToken) << c.loss;
        EXPECT_EQ(store->getProtectedString("recoverPass", ""), kPass) << c.loss;
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "Protected preferences open again")) << c.loss;
        EXPECT_NE(platform::readWholeFile(aside).value_or("").find("u-new"), std::string::npos) << c.loss;
        // The exchange happens once. A further opening finds a file that fits its key and leaves
        // both where they are.
        EXPECT_EQ(open()->getString("uuid", ""), "u-old") << c.loss << ": stays";
    }
}

TEST_F(PreferencesStoreTest, DamagedFilesAreSetAsideNotFatal)
{
    // The two closing braces are missing, as when a write breaks off.
    writeRaw("{\"format\":1,\"entries\":{\"name\":\"a\"");  // torn
    auto store = open();
    EXPECT_EQ(store->getString("name", "empty"), "empty");
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "Preferences file is unreadable"));
    EXPECT_TRUE(fs::exists(folder.path() / "preferences.json.bad"));
    // The store remains usable after setting the file aside and writes a new one in its place.
    store->setString("name", "b");
    EXPECT_TRUE(store->save());
    EXPECT_EQ(open()->getString("name", ""), "b");

    // Entries of unknown shapes or out-of-range numbers are skipped, the rest kept.
    writeRaw(R"({"format":1,"entries":{"big":4294967296,"list":[1],"ok":7,"box":{"protected":5}}})");
    store = open();
    // 4294967296 is 2 to the power 32 and does not fit an int, a list is no known type, and a box
    // must hold text, not 5. Those three are skipped without costing the valid 7.
    EXPECT_EQ(store->getInt("ok", 0), 7);
    EXPECT_FALSE(store->hasKey("big"));
    EXPECT_FALSE(store->hasKey("list"));
    EXPECT_FALSE(store->hasKey("box"));
}

TEST_F(PreferencesStoreTest, KeyFileIsKeptPrivateAndReplacedWhenDamaged)
{
    {
        auto store = open();
        store->setProtectedString("token", kToken);
        ASSERT_TRUE(store->save());
    }
    const fs::path keyFile = folder.path() / PreferencesStore::kKeyFileName;
    ::chmod(keyFile.c_str(), 0644);
    // Wrong permissions alone do not cost the key: its content is good, so the token still opens
    // and the mode is put back to 0600.
    EXPECT_EQ(open()->getProtectedString("token", ""), kToken);
    EXPECT_EQ(mode(keyFile), 0600u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "readable by others"));

    std::ofstream(keyFile, std::ios::trunc) << "short";
    auto store = open();
    // Five bytes cannot be the key. A new one of 32 bytes takes its place, and what the old key
    // sealed can no longer be read.
    EXPECT_EQ(store->getProtectedString("token", "lost"), "lost");
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "key file is damaged"));
    EXPECT_EQ(fs::file_size(keyFile), 32u);
    EXPECT_EQ(mode(keyFile), 0600u);
    store->setProtectedString("token", "new");
    ASSERT_TRUE(store->save());
    // Values sealed from now on use the new key and open again as usual.
    EXPECT_EQ(open()->getProtectedString("token", ""), "new");
}

TEST_F(PreferencesStoreTest, AFailedSaveIsReportedAndLeavesNoLitter)
{
    auto store = open();
    store->setString("name", "a");
    ASSERT_TRUE(store->save());
    // Files are replaced by way of a temporary one, and after a successful save none may remain.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    // The data folder is replaced by a plain file: nothing can be written below it.
    const fs::path blocked = folder.path() / "blocked";
    fs::create_directories(blocked);
    // Opened while the folder still exists, so the failure strikes the save and not the opening.
    PreferencesStore doomed(blocked, &log);
    fs::remove_all(blocked);
    std::ofstream(blocked) << "x";
    doomed.setString("name", "b");
    // A failed save returns false and logs a warning; it does not throw.
    EXPECT_FALSE(doomed.save());
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "Preferences could not be saved"));
}

}  // namespace
