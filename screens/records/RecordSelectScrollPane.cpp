/*
 * Makes the lines of the records list and fills them page by page. Filling a line gives it its own
 * copy of a record, sets the two texts and passes the opponent's uuid to the tappable part. From
 * there a line has two ways out: a tap on the player part opens the profile, and the play button
 * turns the stored text into a game and hands it to the viewer. Lines are reused for the life of
 * the pane, so a refill has to overwrite or hide whatever the last page left.
 */
#include "screens/records/RecordSelectScrollPane.hpp"

#include "foundation/LoadScreenController.hpp"
#include "foundation/NoticeAccessor.hpp"
#include "game/record/MatchRecorder.hpp"
#include "game/viewgame/ViewGameHandOff.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Theme.hpp"
#include "platform/ui/UiFactory.hpp"
#include "screens/outgame/OutGameParts.hpp"

namespace RecordSelect::Select {

namespace theme = platform::theme;

RecordBanner::RecordBanner(platform::Text& otherNameText, platform::Text& battleDateTimeText,
                           platform::Button& playButton, ScrollViewContent::InfoView& infoView)
    : _otherNameText(otherNameText),
      _battleDateTimeText(battleDateTimeText),
      _playButton(playButton),
      _infoView(infoView)
{}

void RecordBanner::onCreate()
{
    // Tied to this component through addTo, as the handler uses the captured this.
    _playButton->onClick().subscribe([this](platform::Unit) { Play(); }).addTo(*this);
}

void RecordBanner::Initialize(GenericUIParts::IUserProfileView* profileView,
                              std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess)
{
    _infoView->Initialize(profileView, std::move(userApiAccess));
}

void RecordBanner::SetPlayRecord(const Record& record)
{
    // A copy, so the line can still play the game after the caller's list of records has been
    // replaced.
    _playTargetRecord = record;
    _otherNameText->setText(record.other_name);
    _battleDateTimeText->setText(record.datetime);
    _infoView->SetOtherUuid(record.other_uuid);
}

void RecordBanner::Play()
{
    // Empty until the first SetPlayRecord; there is nothing to play before that.
    if (!_playTargetRecord) {
        context().log().error(NoRecordError);
        return;
    }
    const Record& record = *_playTargetRecord;
    const auto myColor = static_cast<GridState>(record.my_color);
    std::shared_ptr<PlayRecord::Playing::RecordData> data;
    try {
        // Building the data is what reads the move text, so a bad record throws here, before the
        // viewer has been opened.
        data = std::make_shared<PlayRecord::Playing::RecordData>(myColor, record.other_uuid, record.other_name,
                                                                 record.record_text, GridState::Undefined);
    } catch (const std::exception& error) {
        // A stored game the move reader refuses stays on the list, unplayable.
        context().log().error(std::string("record_text unreadable: ") + error.what());
        GenericUIParts::LoadScreenController::SetActive(false);
        GenericUIParts::NoticeAccessor::PopUp(UnreadableRecord);
        return;
    }
    ViewGame::OpenRecordInViewer(PlayRecord::MatchRecorder(data), "RecordSelect");
}

RecordSelectScrollPane::RecordSelectScrollPane(platform::ScrollView& scrollRect, platform::SceneObject& contentObject,
                                               int viewLimit)
    : _scrollRect(scrollRect), _contentObject(contentObject), _viewLimit(viewLimit)
{}

void RecordSelectScrollPane::onCreate()
{
    PrepareBanner();
}

void RecordSelectScrollPane::PrepareBanner()
{
    // Called from onCreate, Initialize and SetRecords, so that the lines exist whichever comes
    // first. The test for existing lines keeps the later calls from making a second set.
    if (!_banners.empty() || !_contentObject) return;
    constexpr float Width = 1080.0f - 2 * theme::margin;
    // Tall enough for a full page: with the default limit, 30 lines of 156 give 4680.
    platform::place(*_contentObject, 0, 0, Width, LineHeight * static_cast<float>(_viewLimit));
    for (int i = 0; i < _viewLimit; ++i) {
        auto& line = platform::makePanel(*_contentObject, "Line" + std::to_string(i),
                                         i % 2 == 0 ? theme::row_tint : theme::rgb(0xFFFFFF, 0.0f));
        platform::place(line, 0, LineHeight * static_cast<float>(i), Width, LineHeight);
        auto& info = line.createChild("Info");
        // The tappable part stops 200 short of the right edge and the play button starts at 170
        // from it, so the two touch areas stay 30 apart.
        platform::place(info, 0, 0, Width - 200, LineHeight);
        auto& hit = info.addComponent<platform::Image>();
        // Fully transparent but still a raycast target: the image is there to give the whole part
        // a surface to tap, not to be seen.
        hit.setColor(theme::rgb(0xFFFFFF, 0.0f));
        hit.setRaycastTarget(true);
        auto& name =
            platform::makeText(info, "Name", "", theme::body, theme::text_on_dark, platform::TextAnchor::MiddleLeft);
        // Name and date share the height of 156: the name takes 14 to 86, the date 88 to 142.
        platform::place(name.sceneObject(), 40, 14, Width - 260, 72);
        auto& date =
            platform::makeText(info, "Date", "", theme::caption, theme::text_muted, platform::TextAnchor::MiddleLeft);
        platform::place(date.sceneObject(), 40, 88, Width - 260, 54);
        auto& play = platform::makeButton(line, "Play", "", platform::ButtonStyle::Primary);
        // Centred in the line's height: 18 above, 120 for the button, 18 below.
        platform::place(play.sceneObject(), Width - 170, 18, 120, 120);
        auto& icon = platform::makeImage(play.sceneObject(), "Icon", "icon_replay");
        icon.setRaycastTarget(false);
        icon.setColor(theme::text_on_primary);
        platform::place(icon.sceneObject(), 12, 12, 96, 96);
        auto& infoView = info.addComponent<ScrollViewContent::InfoView>();
        _banners.emplace_back(line.addComponent<RecordBanner>(name, date, play, infoView));
        // Hidden until SetRecords has something to put in it.
        line.setActive(false);
    }
}

void RecordSelectScrollPane::Initialize(GenericUIParts::IUserProfileView* profileView)
{
    // The loop below reaches just the lines that exist, so they have to be made first.
    PrepareBanner();
    const auto users = OutGame::Api()->UserApiAccess();
    for (auto& banner : _banners)
        if (banner) banner->Initialize(profileView, users);
}

void RecordSelectScrollPane::SetRecords(const std::vector<Record>& records)
{
    PrepareBanner();
    for (std::size_t i = 0; i < _banners.size(); ++i) {
        if (!_banners[i]) continue;
        // A line is filled before it is activated, so it does not appear with the text of an
        // earlier page.
        if (i < records.size()) _banners[i]->SetPlayRecord(records[i]);
        _banners[i]->sceneObject().setActive(i < records.size());
    }
    // A new page starts at its first record, wherever the old one had been scrolled to.
    _scrollRect->scrollToTop();
}

}  // namespace RecordSelect::Select
