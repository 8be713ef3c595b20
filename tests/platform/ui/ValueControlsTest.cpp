/*
 * Checks that value controls notify on a real change and stay silent otherwise. A slider and a
 * scroll view are bound to each other, which would loop for ever if setting an equal value raised
 * an event; a toggle is driven by taps and by code. Animator triggers and audio playback are
 * checked on a phone of their own, through the records those components keep.
 */
#include "platform/ui/ValueControls.hpp"

#include "UiFixture.hpp"
#include "platform/ui/Animator.hpp"

#include <cmath>

using namespace platform;

namespace {

class ValueControlsTest : public UiFixture {
protected:
    void SetUp() override
    {
        build([](Scene& scene) {
            SceneObject& list = scene.createObject("List");
            list.addComponent<ScrollView>().setContent(list.createChild("Content"));
            list.createChild("Bar").addComponent<Slider>();
            scene.createObject("Sound").addComponent<Toggle>();
        });
    }
};

// Each handler sets the other control. setSlider to 0.25 raises one slider event, the view follows
// and raises one scroll event, and its handler sets the slider to the 0.25 it already has, which
// ends the chain. Hence the counts go up by one each per action.
TEST_F(ValueControlsTest, ASliderAndAScrollViewBoundBothWaysSettle)
{
    auto& view = ui.widget<ScrollView>("List");
    auto& slider = ui.widget<Slider>("List/Bar");
    int scrollEvents = 0, sliderEvents = 0;
    Subscription a = slider.onValueChanged().subscribe([&](float v) {
        ++sliderEvents;
        view.setVerticalNormalizedPosition(v);
    });
    Subscription b = view.onValueChanged().subscribe([&](Vector2 p) {
        ++scrollEvents;
        slider.setValue(p.y);
    });

    EXPECT_TRUE(ui.setSlider("List/Bar", 0.25f));
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0.25f);
    EXPECT_EQ(sliderEvents, 1);
    EXPECT_EQ(scrollEvents, 1);

    EXPECT_TRUE(ui.scroll("List", {0.0f, 2.0f}));  // clamped to the top
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(scrollEvents, 2);
    EXPECT_EQ(sliderEvents, 2);

    view.scrollToTop();  // already there: nothing
    // NaN differs even from itself, so a bare equality test would take it for a change each time;
    // the counts show that no event is raised.
    slider.setValue(std::nanf(""));
    // The view is not told, so from here the two controls hold different values.
    slider.setValueWithoutNotify(0.5f);
    EXPECT_EQ(scrollEvents, 2);
    EXPECT_EQ(sliderEvents, 2);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_EQ(view.content(), ui.find("List/Content"));

    // Narrowing the range pulls the current 0.5 down to the new maximum of 0.4; a minimum above
    // the maximum throws.
    slider.setRange(0.0f, 0.4f);
    EXPECT_FLOAT_EQ(slider.value(), 0.4f);
    EXPECT_THROW(slider.setRange(1.0f, 0.0f), std::invalid_argument);
}

// The first tap turns the toggle on and is heard, setting it on again is no change, and the silent
// reset to off is not heard. The second tap therefore reports true again, and the disabled toggle
// refuses the third.
TEST_F(ValueControlsTest, AToggleFlipsOnTapAndNotifiesOnlyOnChange)
{
    auto& toggle = ui.widget<Toggle>("Sound");
    std::vector<bool> heard;
    Subscription s = toggle.onValueChanged().subscribe([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(ui.tap("Sound"));
    toggle.setIsOn(true);
    toggle.setIsOnWithoutNotify(false);
    EXPECT_TRUE(ui.tap("Sound"));
    toggle.setInteractable(false);
    EXPECT_FALSE(ui.tap("Sound"));
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

TEST(Animator, TriggersAreRecordedAndRaisedWithStableIds)
{
    // Equal text gives equal ids, and case counts.
    EXPECT_EQ(Animator::stringToId("PopUp"), Animator::stringToId("PopUp"));
    EXPECT_NE(Animator::stringToId("PopUp"), Animator::stringToId("Popup"));

    AppHarness phone;
    phone.registerScene("S", [](Scene& scene) {
        SceneObject& notice = scene.createObject("Notice");
        notice.addComponent<Animator>();
        notice.addComponent<AudioSource>().setClip("se_sample");
    });
    phone.loadScene("S");
    UiDriver ui(phone.context());
    auto& animator = ui.widget<Animator>("Notice");
    std::vector<int> raised;
    Subscription s = animator.onTrigger().subscribe([&](int id) { raised.push_back(id); });
    static const int popUp = Animator::stringToId("PopUp");
    animator.setTrigger(popUp);
    // Triggers can be raised by id or by name; listeners receive the id either way, and count()
    // finds by name one that was raised by id.
    animator.setTrigger("Hide");
    EXPECT_EQ(raised, (std::vector<int>{popUp, Animator::stringToId("Hide")}));
    EXPECT_EQ(animator.count("PopUp"), 1);

    auto& audio = ui.widget<AudioSource>("Notice");
    audio.play();
    EXPECT_TRUE(audio.isPlaying());
    EXPECT_EQ(audio.playCount(), 1);
    EXPECT_EQ(audio.clip(), "se_sample");
}

}  // namespace
