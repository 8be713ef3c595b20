#include "platform/storage/PhoneStorage.hpp"

#include "platform/runtime/AppHarness.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

using platform::AppHarness;
using platform::PhoneStorage;
using platform::PreferencesStore;

namespace {

TEST(PhoneStorage, EachPhoneHasItsOwnFolderAndSavesOnQuit)
{
    testsupport::TempFolder tmp;
    AppHarness alice("alice"), bob("bob");
    EXPECT_THROW(PhoneStorage::of(alice.context()), std::logic_error);

    PhoneStorage::install(alice.context(), tmp.path() / "alice", tmp.path() / "res");
    PhoneStorage::install(bob.context(), tmp.path() / "bob", tmp.path() / "res");
    alice.run([] { PhoneStorage::current().preferences().setString("name", "Alice"); });
    bob.run([] { PhoneStorage::current().preferences().setString("name", "Bob"); });
    EXPECT_EQ(PhoneStorage::of(alice.context()).dataFolder().dataPath(), (tmp.path() / "alice").string());

    alice.context().quit();  // orderly: saved
    EXPECT_EQ(PreferencesStore(tmp.path() / "alice", nullptr).getString("name", ""), "Alice");
    // Bob's phone never quit in order: nothing was saved.
    EXPECT_EQ(PreferencesStore(tmp.path() / "bob", nullptr).getString("name", "unsaved"), "unsaved");
}

}  // namespace
