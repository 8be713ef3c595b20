// The matching screen's small views on their own: which view each state shows,
// and the countdown digit.
#include "foundation/ArgumentErrors.hpp"
#include "game/matching/MatchingStateController.hpp"
#include "game/matching/TimeSecondView.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Matching::MatchingStateController;
using State = MatchingStateController::MatchingState;

// The three views are plain scene objects, and the shown() helper turns their active flags into
// letters in the fixed order S, F, M. Comparing one string therefore checks both that the right
// view is on and that the other two are off.
TEST(MatchingStateController, EachStateShowsItsOwnViewAndAnErrorNone)
{
    platform::AppHarness phone;
    platform::Scene& scene = phone.scenes().persistentScene();
    platform::SceneObject& searching = scene.createObject("Searching");
    platform::SceneObject& found = scene.createObject("Found");
    platform::SceneObject& missing = scene.createObject("Missing");
    auto& controller = scene.createObject("Controller").addComponent<MatchingStateController>();
    // The views are handed over before the first step, and the check straight after that step
    // already expects Searching alone.
    controller.SetSceneData(&searching, &found, &missing);
    phone.step();
    const auto shown = [&] {
        return std::string(searching.activeSelf() ? "S" : "") + (found.activeSelf() ? "F" : "") +
            (missing.activeSelf() ? "M" : "");
    };
    EXPECT_EQ(shown(), "S") << "the search shows first";

    // Each step: the new state, then the views left showing.
    const std::vector<std::pair<State, std::string>> steps = {
        {State::Found, "F"}, {State::Found, "F"},     {State::Error, ""},    {State::Missing, "M"},
        {State::Error, ""},  {State::Searching, "S"}, {State::Missing, "M"}, {State::Searching, "S"},
    };
    // The steps include a repeated state and ways into and out of Error: Found, Found, Error,
    // Missing must give "F", "F", "", "M".
    for (const auto& [state, views] : steps) {
        controller.ChangeState(state);
        EXPECT_EQ(shown(), views) << static_cast<int>(state);
        EXPECT_EQ(controller.State(), state);
    }
    // A refused value must leave the views as they were, so the Searching view from the last step
    // still shows.
    EXPECT_THROW(controller.ChangeState(static_cast<State>(4)), ArgumentOutOfRangeError);
    EXPECT_EQ(shown(), "S");

    // A missing view is skipped, the others still follow.
    auto& partial = scene.createObject("Partial").addComponent<MatchingStateController>();
    partial.SetSceneData(nullptr, &found, nullptr);
    phone.step();
    EXPECT_FALSE(found.activeSelf());
    partial.ChangeState(State::Found);
    EXPECT_TRUE(found.activeSelf());
    partial.ChangeState(State::Missing);
    EXPECT_FALSE(found.activeSelf());
}

TEST(TimeSecondView, ShowsTheDigitOfEachNewSecondOnly)
{
    platform::AppHarness phone;
    platform::SceneObject& object = phone.scenes().persistentScene().createObject("Count");
    auto& image = object.addComponent<platform::Image>();
    auto& view = object.addComponent<Matching::TimeSecondView>();
    view.SetSceneData(NumberSprites::Digits(), image);
    for (int second : {3, 2, 1, 0}) {
        view.Output(second);
        EXPECT_EQ(image.sprite().name(), "digit_" + std::to_string(second));
    }
    // The foreign sprite is a marker: if Output(0) drew again, the name would be back to
    // "digit_0".
    image.setSprite(platform::Sprite("other"));
    view.Output(0);
    EXPECT_EQ(image.sprite().name(), "other") << "the same second again changes nothing";
    // A new second without a digit clears the image, so "other" must not stay on screen.
    view.Output(12);
    EXPECT_TRUE(image.sprite().empty()) << "no digit beyond the table";
}

}  // namespace
