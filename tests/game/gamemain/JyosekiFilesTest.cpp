/*
 * Checks on a temporary folder that the opening book is copied from the app's resources when one
 * of its files is missing, and left alone when none is. Each round removes one file, asks for the
 * check and compares the whole folder with the resources.
 */
#include "game/settings/JyosekiFiles.hpp"

#include "engine/JosekiManager.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Control::AIModule::JosekiManager;

TEST(JyosekiFiles, AnyMissingBookFileBringsBackTheWholeBook)
{
    platform::AppHarness phone;
    testsupport::TempFolder temp("book");
    const platform::DataFolder data(temp.path());
    const platform::Resources resources(OSTREL_RESOURCE_DIR);
    const std::string folder = "/JyosekiCSV";
    const std::string files[] = {JosekiManager::PATTERN_FILENAME, JosekiManager::LEVEL_FILENAME,
                                 JosekiManager::COMPILED_FILENAME};
    phone.run([&] {
        ASSERT_TRUE(SetUpApp::JyosekiFiles::CheckLoadedJyosekiFile(data, resources)) << "first start";
        for (const auto& file : files)
            EXPECT_EQ(data.readText(folder + file), resources.load("JyosekiCSV" + file)) << file;
        EXPECT_FALSE(SetUpApp::JyosekiFiles::CheckLoadedJyosekiFile(data, resources)) << "nothing missing";

        for (const auto& lost : files) {
            SCOPED_TRACE(lost);
            // The marker text tells a full copy from a partial one: when another file is the lost
            // one, the pattern file still exists, and only copying the whole book replaces the
            // marker.
            ASSERT_TRUE(data.writeBytes(folder + JosekiManager::PATTERN_FILENAME, "kept unless copied"));
            ASSERT_TRUE(data.remove(folder + lost));
            EXPECT_TRUE(SetUpApp::JyosekiFiles::CheckLoadedJyosekiFile(data, resources));
            for (const auto& file : files) EXPECT_EQ(data.readText(folder + file), resources.load("JyosekiCSV" + file));
        }
    });
    // The engine reads the copied book.
    EXPECT_NO_THROW(JosekiManager(temp.path().string() + folder));
}

}  // namespace
