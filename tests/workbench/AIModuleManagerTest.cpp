// The version registry: selection with its fallback, level clamping, the time
// budget, and what each version text builds.

#include "WorkbenchTestSupport.hpp"

#include "engine/AIModule107.hpp"
#include "workbench/AIModule100.hpp"
#include "workbench/AIModule101.hpp"
#include "workbench/AIModule102.hpp"
#include "workbench/AIModule103.hpp"
#include "workbench/AIModule104.hpp"
#include "workbench/AIModule105.hpp"
#include "workbench/AIModule106.hpp"
#include "workbench/AIModuleManager.hpp"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Control::AIModule;
using testsupport::ScopedWorkDir;

// Levels are clamped to 0 to 100 before they reach the module: 120 acts as 100 and -5 as 0. The
// casts to a reference throw on a wrong type, so they also check which module was selected.
TEST(AIModuleManager, AnUnknownVersionFallsBackToV106WithTheClampedLevel)
{
    ScopedWorkDir dir;
    testing::internal::CaptureStdout();
    AIModuleManager m("v2", 120, 8000, 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("there is no version name 'v2'\nso we set default version 'v1.0.6'\n"), std::string::npos);
    EXPECT_EQ(m.searchVersion(), "v1.0.6");
    auto& v106 = dynamic_cast<AIModule106&>(m.selected());
    EXPECT_EQ(v106.depth(), 11);  // level 100

    testing::internal::CaptureStdout();
    AIModuleManager low("v1.0.7", -5, 8000, 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(dynamic_cast<AIModule107&>(low.selected()).depth(), 1);  // level 0
    EXPECT_EQ(dynamic_cast<AIModule107&>(low.selected()).negativeRatio(), 90);
}

// Both ends of the range are accepted. A value outside it is replaced by 8000 rather than moved to
// the nearest end, unlike the level: 999 becomes 8000, not 1000.
TEST(AIModuleManager, TheTimeBudgetIsKeptOnlyInsideItsRange)
{
    ScopedWorkDir dir;
    testing::internal::CaptureStdout();
    for (const auto& [given, kept] :
         std::vector<std::pair<int, int>>{{999, 8000}, {1000, 1000}, {600000, 600000}, {600001, 8000}, {-1, 8000}}) {
        AIModuleManager m("v1.0.0", 0, given);
        EXPECT_EQ(m.searchLimit(), kept) << given;
    }
    testing::internal::GetCapturedStdout();
}

TEST(AIModuleManager, EveryKeyBuildsItsVersion)
{
    ScopedWorkDir dir;
    testing::internal::CaptureStdout();
    AIModuleManager m("v1.0.8", 0, 8000, 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m.searchVersion(), "v1.0.8");
    // Versions v1.0.8 and v1.0.9 have no class of their own here and build AIModule103, although
    // searchVersion still reports the text that was asked for.
    const std::pair<const char*, const std::type_info*> expected[] = {
        {"v1.0.0", &typeid(AIModule100)}, {"v1.0.1", &typeid(AIModule101)}, {"v1.0.2", &typeid(AIModule102)},
        {"v1.0.3", &typeid(AIModule103)}, {"v1.0.4", &typeid(AIModule104)}, {"v1.0.5", &typeid(AIModule105)},
        {"v1.0.6", &typeid(AIModule106)}, {"v1.0.7", &typeid(AIModule107)}, {"v1.0.8", &typeid(AIModule103)},
        {"v1.0.9", &typeid(AIModule103)},
    };
    for (const auto& [key, type] : expected) {
        AbstractAIModule& module = m.module(key);
        EXPECT_EQ(typeid(module), *type) << key;
    }
    // The factory's own fallback is AIModule103, while the constructor replaces an unknown version
    // with v1.0.6.
    const auto fallback = AIModuleManager::moduleFactory("anything");
    EXPECT_EQ(typeid(*fallback), typeid(AIModule103));
}

TEST(AIModuleManager, OperationsGoToTheSelectedModule)
{
    ScopedWorkDir dir;
    testing::internal::CaptureStdout();
    AIModuleManager m("v1.0.0", 40, 8000);
    testing::internal::GetCapturedStdout();
    const auto p = testsupport::positionWithDiscs(10);
    EXPECT_EQ(m.search(p.me, p.en), 20);
    m.setDebug(true);
    m.setLogFile("LOG/a.txt");
    // The first log file name stays: this second call changes nothing, as the two checks on a.txt
    // show.
    m.setLogFile("LOG/b.txt");
    m.StartAnalyze();
    m.EndAnalyze();
    EXPECT_EQ(m.selected().filename(), "LOG/a.txt");
    EXPECT_EQ(dir.read("LOG/a.txt"), "{ \"version\" : \"v1.0.2\",\n\"dataset\" : [ ],\"time\":\"0\"}\n\n");
    // Debug mode reached only the selected module; the others keep their own setting.
    EXPECT_FALSE(m.module("v1.0.7").isDebug());
    EXPECT_EQ(dynamic_cast<AIModule100&>(m.selected()).level(), 40);
}

TEST(AIModuleManager, AMissingBookFolderFailsConstruction)
{
    ScopedWorkDir dir;
    // The path is relative, so this must follow the ScopedWorkDir, or it would act on whatever
    // folder the tests were started from.
    std::filesystem::remove_all("JyosekiCSV");
    testing::internal::CaptureStdout();
    EXPECT_THROW(AIModuleManager("v1.0.7", 0, 8000), std::runtime_error);
    // EXPECT_THROW swallows the exception, so this line is reached and ends the capture; a capture
    // left open would break the next test that starts one.
    testing::internal::GetCapturedStdout();
}
