/*
 * Shows a ranking list in a fixed set of reusable lines. The pane builds the lines once, hidden,
 * then hands them the profile view and user API, and each Output fills as many as there are
 * entries and hides the rest. A list without a value shows the error text in place of the scroll
 * view. For each entry the pane picks which user to name, and the line picks its picture, font and
 * colours.
 */
#include "screens/ranking/RankingPane.hpp"

#include <cmath>

#include "foundation/PrefsKey.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/outgame/OutGameParts.hpp"

namespace Graphics::Ranking {

// Own line and top rank are independent, giving four pictures; the case where both hold must be
// tested first.
const platform::Sprite& BannerSpriteTable::Get(bool isInRank, bool isMySelf) const
{
    if (isInRank && isMySelf) return _mySelfTopPane;
    if (isInRank) return _topPane;
    if (isMySelf) return _mySelfPane;
    return _normalPane;
}

}  // namespace Graphics::Ranking

namespace Ranking::View {

namespace theme = platform::theme;

// Every part must be set, as all are dereferenced. The default colours are read here, before Set
// can recolour the texts, so that a reused line can go back to them.
RankingBanner::RankingBanner(const Parts& parts)
    : _rankText(*parts.rankText),
      _nameText(*parts.nameText),
      _rateText(*parts.rateText),
      _paneImage(*parts.paneImage),
      _infoView(*parts.infoView),
      _defaultColor(parts.rankText->color()),
      _defaultNameColor(parts.nameText->color())
{}

void RankingBanner::Initialize(GenericUIParts::IUserProfileView* profileView,
                               std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess)
{
    _infoView->Initialize(profileView, std::move(userApiAccess));
}

void RankingBanner::RankFontChange(platform::FontStyle style, platform::Color color)
{
    _rankText->setFontStyle(style);
    _rankText->setColor(color);
}

// Sets picture, style and colours afresh on every call, because the line may last have shown
// another kind of entry. Another player's rank 1 gets bold and topColor, rank 2 bold and
// rankInColor; the player's own rank 1 is bold but in the panel text colour.
void RankingBanner::Set(const std::string& targetUuid, int rank, const std::string& userName, int rate, bool isMySelf)
{
    _infoView->SetOtherUuid(targetUuid);
    _paneImage->setSprite(_spriteTable.Get(rank <= PaneChangeMaxRank, isMySelf));
    // The own line's pictures are light: all its text is written dark, the top three's
    // rank in bold still; the rank colours are for the dark lines.
    const platform::FontStyle rankStyle =
        rank > PaneChangeMaxRank ? platform::FontStyle::Normal : platform::FontStyle::Bold;
    if (isMySelf) {
        RankFontChange(rankStyle, theme::text_on_panel);
    } else if (rank > PaneChangeMaxRank) {
        RankFontChange(rankStyle, _defaultColor);
    } else {
        RankFontChange(rankStyle, rank == 1 ? topColor : rankInColor);
    }
    const platform::Color textColor = isMySelf ? theme::text_on_panel : _defaultNameColor;
    _nameText->setColor(textColor);
    _rateText->setColor(textColor);
    _rankText->setText(std::to_string(rank));
    _nameText->setText(userName);
    _rateText->setText(std::to_string(rate));
}

RankingPane::RankingPane(platform::ScrollView& scrollView, platform::SceneObject& content, platform::Text& errorMessage,
                         int bannerBufferCount)
    : _scrollView(scrollView), _content(content), _errorMessage(errorMessage), _bannerBufferCount(bannerBufferCount)
{}

void RankingPane::onCreate()
{
    PrepareBanner();
    _errorMessage->setText(ErrorMessage);
    _errorMessage->sceneObject().setActive(false);
    _scrollView->sceneObject().setActive(true);
}

void RankingPane::PrepareBanner()
{
    // Lets several entry points call this freely: once lines exist, later calls do nothing.
    if (!_banners.empty() || !_content) return;
    constexpr float Width = 1080.0f - 2 * theme::margin;
    // The content is as tall as the whole buffer, however many lines are later shown.
    platform::place(*_content, 0, 0, Width, LineHeight * static_cast<float>(_bannerBufferCount));
    for (int i = 0; i < _bannerBufferCount; ++i) {
        auto& line = _content->createChild("Line" + std::to_string(i));
        // Each line gives up 6 above and 6 below, which leaves a gap of 12 between neighbours.
        platform::place(line, 0, LineHeight * static_cast<float>(i) + 6, Width, LineHeight - 12);
        RankingBanner::Parts parts;
        parts.paneImage = &line.addComponent<platform::Image>();
        parts.paneImage->setSprite(platform::Sprite("rank_bg_normal"));
        parts.paneImage->setRaycastTarget(false);
        parts.rankText = &platform::makeText(line, "Rank", "", theme::heading);
        platform::place(parts.rankText->sceneObject(), 24, 0, 160, LineHeight - 12);
        auto& info = line.createChild("Info");
        // The info area ends at 200 + Width - 460 = Width - 260, exactly where the rate column
        // starts.
        platform::place(info, 200, 0, Width - 460, LineHeight - 12);
        auto& hit = info.addComponent<platform::Image>();
        // Fully transparent, so it is not seen; unlike the pane image, it keeps its raycast
        // setting and can take touches over the info area.
        hit.setColor(theme::rgb(0xFFFFFF, 0.0f));
        parts.infoView = &info.addComponent<ScrollViewContent::InfoView>();
        parts.nameText =
            &platform::makeText(info, "Name", "", theme::body, theme::text_on_dark, platform::TextAnchor::MiddleLeft);
        parts.rateText =
            &platform::makeText(line, "Rate", "", theme::body, theme::text_on_dark, platform::TextAnchor::MiddleRight);
        platform::place(parts.rateText->sceneObject(), Width - 260, 0, 220, LineHeight - 12);
        // Added last, because the line's constructor reads the parts filled in above.
        _banners.emplace_back(line.addComponent<RankingBanner>(parts));
        line.setActive(false);
    }
}

void RankingPane::RegisterProfileView(GenericUIParts::IUserProfileView* profileView)
{
    PrepareBanner();
    const auto users = OutGame::Api()->UserApiAccess();
    for (auto& banner : _banners)
        if (banner) banner->Initialize(profileView, users);
}

void RankingPane::Output(const DataType::RankInfos& bannerContents)
{
    PrepareBanner();
    // Only a missing list is an error. An empty one goes on and simply hides every line.
    if (!bannerContents) {
        _errorMessage->sceneObject().setActive(true);
        _scrollView->sceneObject().setActive(false);
        return;
    }
    _errorMessage->sceneObject().setActive(false);
    _scrollView->sceneObject().setActive(true);
    auto& prefs = OutGame::Prefs(context());
    const std::string myUuid = prefs.getString(PrefsKey::UuidKey, "");
    const std::string myName = prefs.getString(PrefsKey::NameKey, "");
    for (std::size_t i = 0; i < _banners.size(); ++i) {
        if (!_banners[i]) continue;
        // Filled before it is made active, so a line does not appear with its former content.
        if (i < bannerContents->size()) SetViewRankingInfo((*bannerContents)[i], *_banners[i], myUuid, myName);
        _banners[i]->sceneObject().setActive(i < bannerContents->size());
    }
    _scrollView->scrollToTop();
}

void RankingPane::SetViewRankingInfo(const DataType::RankInfo& baseInfo, RankingBanner& targetBanner,
                                     const std::string& myUuid, const std::string& myName)
{
    // When players share a rank, the player's own name wins: for users A, B and the player, the
    // line names the player, using the locally stored name. Without the player it names A.
    if (IsMySelfRank(baseInfo, myUuid)) {
        targetBanner.Set(myUuid, baseInfo.rank(), myName, RoundRate(baseInfo.rate()), true);
    } else {
        // Needs at least one user in the entry, which ConvertReceiveData ensures by dropping empty
        // ones.
        const auto& first = baseInfo.infos().front();
        targetBanner.Set(first.uuid, baseInfo.rank(), first.name, RoundRate(baseInfo.rate()), false);
    }
}

bool RankingPane::IsMySelfRank(const DataType::RankInfo& rankInfo, const std::string& myUuid)
{
    for (const auto& user : rankInfo.infos())
        if (user.uuid == myUuid) return true;
    return false;
}

int RankingPane::RoundRate(float rate)
{
    // In the default rounding mode a half goes to the even neighbour: 1500.5 gives 1500 and 1501.5
    // gives 1502.
    return static_cast<int>(std::nearbyint(rate));
}

}  // namespace Ranking::View
