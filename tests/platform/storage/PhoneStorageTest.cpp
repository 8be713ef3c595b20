/*
 * Checks that every phone gets storage of its own and that credentials are sealed before they
 * reach the disk. install() ties a storage to a phone's context, after which of() and current()
 * find it. Results are verified from outside, by a second PreferencesStore on the same folder or
 * by the raw text of the file.
 */
#include "platform/storage/PhoneStorage.hpp"

#include "platform/runtime/AppHarness.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using platform::AppHarness;
using platform::PhoneStorage;
using platform::PreferencesStore;

namespace {

TEST(PhoneStorage, EachPhoneHasItsOwnFolderAndSavesOnQuit)
{
    testsupport::TempFolder tmp;
    AppHarness alice("alice"), bob("bob");
    // of() does not create storage on demand; asking before install() is a logic error.
    EXPECT_THROW(PhoneStorage::of(alice.context()), std::logic_error);

    PhoneStorage::install(alice.context(), tmp.path() / "alice", tmp.path() / "res");
    PhoneStorage::install(bob.context(), tmp.path() / "bob", tmp.path() / "res");
    alice.run([] { PhoneStorage::current().preferences().setString("name", "Alice"); });
    bob.run([] { PhoneStorage::current().preferences().setString("name", "Bob"); });
    EXPECT_EQ(PhoneStorage::of(alice.context()).dataFolder().dataPath(), (tmp.path() / "alice").string());

    alice.context().quit();  // orderly: saved
    // A new store on the same folder sees only what was saved, not what alice's phone still holds
    // in memory.
    EXPECT_EQ(PreferencesStore(tmp.path() / "alice", nullptr).getString("name", ""), "Alice");
    // Bob's phone never quit in order: nothing was saved.
    EXPECT_EQ(PreferencesStore(tmp.path() / "bob", nullptr).getString("name", "unsaved"), "unsaved");
}

TEST(PhoneStorage, CredentialsNeverReachTheFileInClear)
{
    testsupport::TempFolder tmp;
    // A plain value left by an older build is sealed as soon as the storage opens.
    {
        // A bare store has no list of protected keys, so this value really goes to disk in clear.
        PreferencesStore old(tmp.path() / "phone", nullptr);
        old.setString("recoverPass", "old-pass-in-clear");
        ASSERT_TRUE(old.save());
    }
    AppHarness phone("phone");
    PhoneStorage& storage = PhoneStorage::install(phone.context(), tmp.path() / "phone", tmp.path() / "res");
    PreferencesStore& preferences = storage.preferences();
    // Plain writes and reads go through the seal on these keys.
    preferences.setString("token", "token-written-plainly");
    preferences.setProtectedString("recoverPass", "new-pass");
    preferences.setString("name", "visible");
    ASSERT_TRUE(preferences.save());

    std::ifstream file(preferences.file());
    // The additional parentheses keep the compiler from reading this line as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* secret : {"token-written-plainly", "old-pass-in-clear", "new-pass"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    // An ordinary key stays readable, which also proves that the searches above had real content
    // to look through.
    EXPECT_NE(text.find("visible"), std::string::npos);
    EXPECT_EQ(preferences.getString("token", ""), "token-written-plainly");
    // On a protected key both getters open the seal, whichever setter wrote the value.
    EXPECT_EQ(preferences.getProtectedString("token", ""), "token-written-plainly");
    EXPECT_EQ(preferences.getString("recoverPass", ""), "new-pass");
}

}  // namespace
