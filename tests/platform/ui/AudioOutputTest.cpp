// Sounds reach the phone's audio output: the window drains the queue, and the
// latest ones stay readable headless.
#include "UiFixture.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/AudioOutput.hpp"

using namespace platform;

namespace {

class AudioOutputTest : public UiFixture {};

TEST_F(AudioOutputTest, PlayPostsTheClipAndVolumeUnlessMutedOrEmpty)
{
    build([](Scene& scene) {
        SceneObject& board = scene.createObject("Board");
        auto& put = board.addComponent<AudioSource>();
        put.setClip("put");
        put.setVolume(0.5f);
        scene.createObject("Silent").addComponent<AudioSource>();
    });
    auto& put = ui.widget<AudioSource>("Board");
    AudioOutput& output = AudioOutput::of(phone.context());
    put.play();
    put.play();
    put.setMute(true);
    put.play();
    ui.widget<AudioSource>("Silent").play();
    EXPECT_EQ(put.playCount(), 3);
    EXPECT_EQ(output.drain(), (std::vector<AudioPlay>{{"put", 0.5f}, {"put", 0.5f}}));
    EXPECT_TRUE(output.drain().empty());
    EXPECT_EQ(output.history().size(), 2u);

    put.setMute(false);
    for (std::size_t i = 0; i < AudioOutput::kHistory + 10; ++i) put.play();
    EXPECT_EQ(output.history().size(), AudioOutput::kHistory);  // a window that stops draining grows nothing
    EXPECT_EQ(output.drain().size(), AudioOutput::kHistory);
}

}  // namespace
