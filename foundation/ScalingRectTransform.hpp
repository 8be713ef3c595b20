#pragma once
// Layout data of a screen part for the layout tools; nothing reads it at run
// time.
#include "platform/runtime/Component.hpp"
#include "platform/ui/Geometry.hpp"

namespace Utility::EditorSupport {

class ScalingRectTransform : public platform::Component {
public:
    explicit ScalingRectTransform(platform::Vector2 targetSize = {0.0f, 0.0f},
                                  platform::Vector2 targetMultiply = {1.0f, 1.0f})
        : _targetSize(targetSize), _targetMultiply(targetMultiply)
    {}

    platform::Vector2 TargetSize() const { return _targetSize; }
    platform::Vector2 TargetMultiply() const { return _targetMultiply; }

private:
    platform::Vector2 _targetSize;
    platform::Vector2 _targetMultiply;
};

}  // namespace Utility::EditorSupport
