#pragma once
// One player's panel of the game's HUD and its small one-value views: the
// clock ("m:ss", red under 30 s), the disc count ("n枚"), the name, the colour
// mark and the avatar. The replay viewer reuses the same views.

#include "foundation/AvatarViews.hpp"
#include "foundation/GridState.hpp"
#include "game/core/IValueUpdate.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Graphic.hpp"

#include <string>

namespace GameMain::UI::PlayerStateView {

class TimeViewer : public platform::Component, public IValueUpdate<int> {
public:
    static constexpr const char* TimeSplitter = ":";
    // Under this many seconds the clock is drawn in the warning colour.
    static constexpr int LowTimeSeconds = 30;

    void SetView(platform::Text* timeView) { _timeView = timeView; }
    // Whole minutes, ":", two-digit seconds; a negative value shows 0:00.
    void ValueUpdate(int seconds) override;
    static std::string Format(int seconds);

private:
    platform::Text* _timeView = nullptr;
};

class StoneCountViewer : public platform::Component, public IValueUpdate<int> {
public:
    static constexpr const char* TailStr = "枚";

    void SetView(platform::Text* stoneCountView) { _stoneCountView = stoneCountView; }
    void ValueUpdate(int count) override;

private:
    platform::Text* _stoneCountView = nullptr;
};

class NameViewer : public platform::Component, public IValueUpdate<std::string> {
public:
    void SetView(platform::Text* nameView) { _nameView = nameView; }
    void ValueUpdate(std::string name) override;

private:
    platform::Text* _nameView = nullptr;
};

class MyColorViewer : public platform::Component, public IValueUpdate<GridState> {
public:
    void SetView(platform::Image* myColorView, platform::Sprite blackSprite, platform::Sprite whiteSprite);
    // None and Undefined leave the mark as it is; a value outside the four
    // colours raises ArgumentOutOfRangeError.
    void ValueUpdate(GridState value) override;

private:
    platform::Image* _myColorView = nullptr;
    platform::Sprite _blackSprite;
    platform::Sprite _whiteSprite;
};

class PlayerStateViewer : public platform::Component {
public:
    struct Views {
        TimeViewer* time = nullptr;
        StoneCountViewer* stoneCount = nullptr;
        NameViewer* name = nullptr;
        MyColorViewer* myColor = nullptr;
        Avatar::SimpleAvatarView* avatar = nullptr;
        platform::SceneObject* turnOutline = nullptr;  // the highlight while this side is to move
        platform::Text* rate = nullptr;
    };
    void SetViews(Views views) { _views = views; }

    TimeViewer& GetTimeViewer() const { return *_views.time; }
    StoneCountViewer& GetStoneCountViewer() const { return *_views.stoneCount; }
    NameViewer& GetNameViewer() const { return *_views.name; }
    MyColorViewer& GetMyColorViewer() const { return *_views.myColor; }
    Avatar::SimpleAvatarView* AvatarView() const { return _views.avatar; }

    // The avatar's picture; an id without one (-1 among them) shows none.
    void ShowAvatar(int avatarId);
    void DisableAvatar();
    void ShowTurn(bool toMove);
    void ShowRate(const std::string& text);

private:
    Views _views;
};

}  // namespace GameMain::UI::PlayerStateView
