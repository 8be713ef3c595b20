#pragma once
// The process-wide provider of the two disc sprites: a scene component that the first
// instance registers in the phone's slot and keeps across scene loads; a later copy
// (a scene holding one loaded again) destroys its own object at once. The slot holds
// a weak handle, so an instance that is gone counts as empty.
#include "foundation/IGetStoneGraphic.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"

class ProjectContextSingleton : public platform::Component, public IGetStoneGraphic {
public:
    static constexpr const char* DefaultBlackStone = "stone_black";
    static constexpr const char* DefaultWhiteStone = "stone_white";

    ProjectContextSingleton();
    ProjectContextSingleton(platform::Sprite blackStone, platform::Sprite whiteStone);

    // The registered instance of the current phone; null until the first one is created.
    static ProjectContextSingleton* Instance();

    // White and Black give their sprite, None and Undefined no sprite; anything else
    // raises ArgumentOutOfRangeError ("target").
    platform::Sprite Get(GridState target) const override;

protected:
    void onCreate() override;

private:
    struct Slot {
        platform::Ref<ProjectContextSingleton> instance;
    };

    platform::Sprite _blackStone;
    platform::Sprite _whiteStone;
};
