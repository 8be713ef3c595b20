#pragma once
// The part of the pause overlay the game flow drives: whether give-up may be pressed.

namespace GameMain::UI {

class IPausePaneContainer {
public:
    virtual ~IPausePaneContainer() = default;
    virtual void SetActiveGiveUp(bool active) = 0;
};

}  // namespace GameMain::UI
