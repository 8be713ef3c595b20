// Sound through SDL2_mixer: what an audio source posts is played, and without an
// audio device the game is silent instead of failing.
#include <gtest/gtest.h>

#include "RenderTestSupport.hpp"
#include "app/SoundBridge.hpp"
#include "platform/render/SoundPlayer.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/AudioOutput.hpp"

namespace {

// Posts clips from audio sources to a SoundPlayer, once on SDL's dummy audio driver and once under
// a driver name that SDL does not know. Each test sets SDL_AUDIODRIVER before it builds its
// player, because SDL reads the variable when audio is opened. Both tests take their clips from
// the one folder worked out here.
const auto kSounds = platform::render::SoundPlayer::folderIn(platform::Resources::defaultRoot());

TEST(SoundTest, QueuedClipsPlayOnTheDeviceAndMissingOnesAreSkipped)
{
    apptest::startSdl();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::render::SoundPlayer player(kSounds, nullptr);
    ASSERT_TRUE(player.hasDevice());

    platform::AppHarness phone("sound");
    auto& object = phone.scenes().persistentScene().createObject("Board");
    auto& put = object.addComponent<platform::AudioSource>();
    put.setClip("put");
    auto& missing = object.addComponent<platform::AudioSource>();
    missing.setClip("no_such_clip");
    phone.run([&] {
        put.play();
        missing.play();
    });
    // The history holds what was posted, so the missing clip counts too, and the player then
    // counts both as requests.
    EXPECT_EQ(platform::AudioOutput::of(phone.context()).history().size(), 2u);
    app::playQueuedSounds(phone.context(), player);
    EXPECT_EQ(player.requests(), 2);
    EXPECT_TRUE(player.play("put", 0.5f));
    EXPECT_FALSE(player.play("no_such_clip"));
    EXPECT_FALSE(player.play("../sounds/put")) << "a clip name never leaves the folder";
}

TEST(SoundTest, WithoutAnAudioDeviceEverythingIsSilent)
{
    apptest::startSdl();
    SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    {
        platform::Log log;
        platform::render::SoundPlayer player(kSounds, &log);
        EXPECT_FALSE(player.hasDevice());
        EXPECT_FALSE(player.play("put"));
        EXPECT_EQ(player.requests(), 1);
        EXPECT_TRUE(log.contains("Sound off"));
    }
    // The environment belongs to the whole process, so the dummy driver is set again for tests
    // that run later.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
