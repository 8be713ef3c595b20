#pragma once
// The panel of a player's name and record.
#include "foundation/UserData.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Graphic.hpp"

namespace GenericUIParts {

class IUserProfileView {
public:
    virtual void OutPut(const UserData& userData) = 0;
    // The view's component; callers show or hide its object.
    virtual platform::Component& ViewRoot() = 0;

protected:
    ~IUserProfileView() = default;
};

class UserProfileView : public platform::Component, public IUserProfileView {
public:
    struct Texts {
        platform::Text* name = nullptr;
        platform::Text* battleText = nullptr;  // one line of wins, losses and draws; or the three below
        platform::Text* winCount = nullptr;
        platform::Text* loseCount = nullptr;
        platform::Text* evenCount = nullptr;
        platform::Text* winPercent = nullptr;
        platform::Text* rate = nullptr;
    };
    void SetSceneData(const Texts& texts);

    // The bot's record shows as dashes. Texts not set are left out.
    void OutPut(const UserData& userData) override;
    platform::Component& ViewRoot() override { return *this; }

    // "{0:##0.00}": two decimals, at least one integer digit.
    static std::string FormatPercent(float percent);
    // "###0": a whole number, halves away from zero.
    static std::string FormatRate(float rate);

private:
    platform::Ref<platform::Text> _name;
    platform::Ref<platform::Text> _battleText;
    platform::Ref<platform::Text> _winCount;
    platform::Ref<platform::Text> _loseCount;
    platform::Ref<platform::Text> _evenCount;
    platform::Ref<platform::Text> _winPercent;
    platform::Ref<platform::Text> _rate;
};

}  // namespace GenericUIParts
