/*
 * Drives small UI components through a simulated phone: a registered builder fills a scene on
 * load, a UiDriver taps or scrolls objects by path, and the checks read back the resulting state.
 * The button, toggle and invisible-graphic tests share one fixture, and all but the
 * early-initialised toggle use its menu scene. The slider test instead builds a scene of its own
 * for each combination of axes. Components are reached only through the phone's context, so a
 * scene has to be loaded before anything is looked up or tapped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/InvisibleGraphic.hpp"
#include "foundation/OpenUrlButton.hpp"
#include "foundation/SceneChangeButton.hpp"
#include "foundation/ScrollRectBySlider.hpp"
#include "foundation/ToggleButton.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiDriver.hpp"

namespace {

using platform::AppHarness;
using platform::Scene;
using platform::Sprite;
using platform::UiDriver;

class HelperComponentsTest : public ::testing::Test {
protected:
    HelperComponentsTest() : ui(phone.context())
    {
        phone.registerScene("Menu", [](Scene& scene) {
            auto& store = scene.createObject("Store");
            store.addComponent<platform::Image>();
            store.addComponent<platform::Button>();
            store.addComponent<OpenUrlButton>("https://store.example/ostrel");

            auto& ranking = scene.createObject("Ranking");
            ranking.addComponent<platform::Image>();
            ranking.addComponent<platform::Button>();
            ranking.addComponent<SceneChangeButton>("Next");

            auto& sound = scene.createObject("Sound");
            sound.addComponent<platform::Image>();
            sound.addComponent<platform::Button>();
            sound.addComponent<ToggleButton>(Sprite("on"), Sprite("off"));

            scene.createObject("Hit").addComponent<InvisibleGraphic>();
        });
        // The destination has to be registered as well, since tapping Ranking loads it by this
        // name.
        phone.registerScene("Next", [](Scene& scene) { scene.createObject("Arrived"); });
    }

    // Must stay above ui: members are initialised in declaration order, and ui's initialiser calls
    // phone.context().
    AppHarness phone;
    UiDriver ui;
};

TEST_F(HelperComponentsTest, ButtonsOpenTheirPageAndLoadTheirScene)
{
    phone.loadScene("Menu");
    phone.step();  // the buttons hook their clicks when they start
    // A refused tap prints the driver's reason, and ASSERT ends the test there because the checks
    // that follow depend on the tap.
    ASSERT_TRUE(ui.tap("Store")) << ui.lastRefusal();
    EXPECT_EQ(phone.context().app().openedUrls(), std::vector<std::string>{"https://store.example/ostrel"});

    ASSERT_TRUE(ui.tap("Ranking")) << ui.lastRefusal();
    phone.step();
    // The two checks together show that the load replaced the menu rather than adding a scene
    // beside it.
    EXPECT_TRUE(phone.scenes().getSceneByName("Next").isValid());
    EXPECT_FALSE(phone.scenes().getSceneByName("Menu").isValid());
}

TEST_F(HelperComponentsTest, ToggleFlipsOnClickAndInitializeDoesNotNotify)
{
    phone.loadScene("Menu");
    auto& toggle = ui.widget<ToggleButton>("Sound");
    std::vector<bool> heard;
    // Subscribed before Initialize, otherwise the empty list below would prove nothing. The lambda
    // holds heard by reference, so heard is declared first and destroyed last.
    auto subscription = toggle.OnValueChanged().subscribe([&](bool v) { heard.push_back(v); });

    toggle.Initialize(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(ui.sprite("Sound"), Sprite("on"));

    ASSERT_TRUE(ui.tap("Sound"));
    // Initialize left the state at true, so the first tap reports false and the second true, one
    // entry per tap.
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_EQ(ui.sprite("Sound"), Sprite("off"));
    ASSERT_TRUE(ui.tap("Sound"));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle.NowValue());
}

// A title screen initialises its switches when it is created, which may be before the
// switch itself has been.
class InitializesItsSwitch : public platform::Component {
protected:
    // The result is dereferenced unchecked, so a ToggleButton must already be attached at or below
    // this object when onCreate runs.
    void onCreate() override { getComponentInChildren<ToggleButton>()->Initialize(false); }
};

TEST_F(HelperComponentsTest, ToggleInitializedBeforeItWasCreatedShowsItsState)
{
    phone.registerScene("Title", [](Scene& scene) {
        auto& title = scene.createObject("Title");
        // Attached to the parent ahead of the switch, which sets up the early Initialize call.
        title.addComponent<InitializesItsSwitch>();
        auto& sound = title.createChild("Sound");
        sound.addComponent<platform::Image>();
        sound.addComponent<platform::Button>();
        sound.addComponent<ToggleButton>(Sprite("on"), Sprite("off"));
    });
    phone.loadScene("Title");
    // The off picture shows that the early false survived the switch's own creation. The tap then
    // turning it on shows that the state was kept too, not just the sprite.
    EXPECT_EQ(ui.sprite("Title/Sound"), Sprite("off"));
    ASSERT_TRUE(ui.tap("Title/Sound"));
    EXPECT_EQ(ui.sprite("Title/Sound"), Sprite("on"));
}

TEST_F(HelperComponentsTest, InvisibleGraphicDrawsNothingButTakesTaps)
{
    phone.loadScene("Menu");
    auto& graphic = ui.widget<InvisibleGraphic>("Hit");
    EXPECT_TRUE(graphic.drawsNothing());
    EXPECT_TRUE(graphic.raycastTarget());
}

struct AxisCase {
    bool x, y;
    float expected;  // what a scroll to (0.6, 0.7) moves the slider to
};

// Each AxisCase runs as a separate test with its own phone, so no scroll position carries over
// between combinations.
class ScrollRectBySliderTest : public ::testing::TestWithParam<AxisCase> {};

// The controls notify each other at once and the component hears first, so a value
// that set off a cascade reaches a later subscriber last: each direction is judged by
// the last value the other control's later subscriber hears.
TEST_P(ScrollRectBySliderTest, SliderAndListFollowEachOther)
{
    const AxisCase c = GetParam();
    AppHarness phone;
    phone.registerScene("List", [c](Scene& scene) {
        auto& list = scene.createObject("List");
        // The list starts at vertical position 0, so the 1.0 expected below for the vertical-only
        // case can only come from the linking component moving it.
        list.addComponent<platform::ScrollView>().setNormalizedPosition({0.6f, 0.0f});
        list.createChild("Bar").addComponent<platform::Slider>();
        list.addComponent<ScrollRectBySlider>(c.x, c.y);
    });
    phone.loadScene("List");
    UiDriver ui(phone.context());
    auto& scroll = ui.widget<platform::ScrollView>("List");
    auto& slider = ui.widget<platform::Slider>("List/Bar");
    if (c.y && !c.x) {
        EXPECT_FLOAT_EQ(slider.value(), 1.0f);  // starts at the top of the list
        EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    }

    std::vector<float> listHeard;
    auto listSubscription = scroll.onValueChanged().subscribe([&](platform::Vector2 p) { listHeard.push_back(p.y); });
    ASSERT_TRUE(ui.setSlider("List/Bar", 0.25f));
    // Calling back() on an empty vector is undefined, so the test stops here if the list heard
    // nothing.
    ASSERT_FALSE(listHeard.empty());
    // The same 0.25 is expected in all four cases: the axis flags change what the slider takes
    // from the list, not the vertical position the list takes from the slider.
    EXPECT_FLOAT_EQ(listHeard.back(), 0.25f);

    std::vector<float> sliderHeard;
    auto sliderSubscription = slider.onValueChanged().subscribe([&](float v) { sliderHeard.push_back(v); });
    const float before = slider.value();
    ASSERT_TRUE(ui.scroll("List", {0.6f, 0.7f}));
    // If the scroll causes no slider event, the value read just before it stands in as the final
    // one.
    EXPECT_FLOAT_EQ(sliderHeard.empty() ? before : sliderHeard.back(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Axes, ScrollRectBySliderTest,
                         ::testing::Values(AxisCase{false, true, 0.7f}, AxisCase{true, false, 0.6f},
                                           AxisCase{true, true, 0.42f}, AxisCase{false, false, 0.0f}));

}  // namespace
