#pragma once
// The countdown's digit before a match: one sprite per second left.

#include "foundation/NumberSprites.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Graphic.hpp"

namespace Matching {

class ITimeSecondView {
public:
    virtual void Output(int second) = 0;

protected:
    ~ITimeSecondView() = default;
};

class TimeSecondView : public platform::Component, public ITimeSecondView {
public:
    void SetSceneData(NumberSprites viewSprites, platform::Image& viewImage)
    {
        _viewSprites = std::move(viewSprites);
        _viewImage = platform::Ref<platform::Image>(viewImage);
    }

    // The same second again changes nothing.
    void Output(int second) override;

private:
    NumberSprites _viewSprites;
    platform::Ref<platform::Image> _viewImage;
    int _preOutValue = -1;
};

}  // namespace Matching
