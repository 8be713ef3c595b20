/*
 * Declares the drawing half of the rankings screen. A supplier of ranks needs just the small
 * interface, with one call for the profile view and one for a whole set of ranks. The pane
 * implements it and keeps references to its line components. A line is filled from one rank plus
 * the player's own uuid and name, so that the player's own line can look different.
 */
#pragma once
// The rankings list: a fixed number of line objects, refilled for either list.
#include <memory>
#include <string>
#include <vector>

#include "foundation/UserProfileView.hpp"
#include "foundation/net/IUserApiAccess.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ValueControls.hpp"
#include "screens/ranking/RankInfo.hpp"
#include "screens/records/InfoView.hpp"

namespace Graphics::Ranking {

class BannerSpriteTable {
public:
    // Two yes/no inputs make four combinations, one for each of the four sprites below.
    const platform::Sprite& Get(bool isInRank, bool isMySelf) const;

private:
    platform::Sprite _normalPane{"rank_bg_normal"};
    platform::Sprite _topPane{"rank_bg_top"};
    platform::Sprite _mySelfPane{"rank_bg_self"};
    platform::Sprite _mySelfTopPane{"rank_bg_self_top"};
};

}  // namespace Graphics::Ranking

namespace Ranking::View {

class IRankingView {
public:
    virtual void RegisterProfileView(GenericUIParts::IUserProfileView* profileView) = 0;
    virtual void Output(const DataType::RankInfos& bannerContents) = 0;

protected:
    // Protected and not virtual: a view cannot be deleted through this interface, so its lifetime
    // stays with the owner of the concrete component.
    ~IRankingView() = default;
};

class RankingBanner : public platform::Component {
public:
    static constexpr int PaneChangeMaxRank = 3;
    // Bundles the widgets of one line so that they are passed by name and not by position. A
    // member left out stays null.
    struct Parts {
        platform::Text* rankText = nullptr;
        platform::Text* nameText = nullptr;
        platform::Text* rateText = nullptr;
        platform::Image* paneImage = nullptr;
        ScrollViewContent::InfoView* infoView = nullptr;
    };

    explicit RankingBanner(const Parts& parts);

    void Initialize(GenericUIParts::IUserProfileView* profileView,
                    std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess);
    void Set(const std::string& targetUuid, int rank, const std::string& userName, int rate, bool isMySelf);
    void RankFontChange(platform::FontStyle style, platform::Color color);

    // Public and not constant, so the colours can be changed on a line after it is made. Channels
    // run from 0 to 1: 0.92156863 is 235 / 255 and 0.015686275 is 4 / 255.
    platform::Color topColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    platform::Color rankInColor{0.0f, 1.0f, 1.0f, 1.0f};

private:
    platform::Ref<platform::Text> _rankText;
    platform::Ref<platform::Text> _nameText;
    platform::Ref<platform::Text> _rateText;
    platform::Ref<platform::Image> _paneImage;
    platform::Ref<ScrollViewContent::InfoView> _infoView;
    platform::Color _defaultColor;
    platform::Color _defaultNameColor;
    Graphics::Ranking::BannerSpriteTable _spriteTable;
};

class RankingPane : public platform::Component, public IRankingView {
public:
    static constexpr const char* ErrorMessage = "ランキングを取得できません。\nしばらく後にご覧ください。";
    static constexpr float LineHeight = 156.0f;

    RankingPane(platform::ScrollView& scrollView, platform::SceneObject& content, platform::Text& errorMessage,
                int bannerBufferCount);

    void PrepareBanner();
    void RegisterProfileView(GenericUIParts::IUserProfileView* profileView) override;
    void Output(const DataType::RankInfos& bannerContents) override;
    // Static, because everything it works on comes in through the parameters; it can be called
    // without a pane.
    static void SetViewRankingInfo(const DataType::RankInfo& baseInfo, RankingBanner& targetBanner,
                                   const std::string& myUuid, const std::string& myName);
    static bool IsMySelfRank(const DataType::RankInfo& rankInfo, const std::string& myUuid);
    // Nearest whole number, halves to the even neighbour.
    static int RoundRate(float rate);

protected:
    void onCreate() override;

private:
    platform::Ref<platform::ScrollView> _scrollView;
    platform::Ref<platform::SceneObject> _content;
    platform::Ref<platform::Text> _errorMessage;
    // Chosen by the scene, which passes the size of the top request.
    int _bannerBufferCount;
    std::vector<platform::Ref<RankingBanner>> _banners;
};

}  // namespace Ranking::View
