#pragma once
#include "platform/ui/Graphic.hpp"

// A graphic that draws nothing but still counts as a touch target.
class InvisibleGraphic : public platform::Graphic {
public:
    bool drawsNothing() const override { return true; }
};
