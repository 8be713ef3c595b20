/*
 * Declares a line that shows and plays one stored match, and the pane that owns a page of such
 * lines. The selector gives the pane a vector of records and the pane deals them out by position.
 * Lines hold handles to widgets made by the pane, and their own copy of the record they would
 * play.
 */
#pragma once
// The records list: one line object per place on a page, made once and refilled.
#include <memory>
#include <vector>

#include "foundation/UserProfileView.hpp"
#include "foundation/net/RecordReceiveData.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ValueControls.hpp"
#include "screens/records/InfoView.hpp"

namespace RecordSelect::Select {

using Record = Network::Api::GetRecordsReceiveData::Record;

class RecordBanner : public platform::Component {
public:
    // For the log, unlike the text below, which is shown to the player.
    static constexpr const char* NoRecordError = "_playTargetRecord == null. Can't play record.";
    static constexpr const char* UnreadableRecord = "この対戦記録は再生できません。";

    RecordBanner(platform::Text& otherNameText, platform::Text& battleDateTimeText, platform::Button& playButton,
                 ScrollViewContent::InfoView& infoView);

    void SetPlayRecord(const Record& record);
    void Play();
    void Initialize(GenericUIParts::IUserProfileView* profileView,
                    std::shared_ptr<Network::Api::IUserApiAccess> userApiAccess);
    const std::optional<Record>& PlayTargetRecord() const { return _playTargetRecord; }

protected:
    void onCreate() override;

private:
    platform::Ref<platform::Text> _otherNameText;
    platform::Ref<platform::Text> _battleDateTimeText;
    platform::Ref<platform::Button> _playButton;
    platform::Ref<ScrollViewContent::InfoView> _infoView;
    // Has no value until the line is first filled. Hiding a line does not clear it.
    std::optional<Record> _playTargetRecord;
};

class RecordSelectScrollPane : public platform::Component {
public:
    static constexpr int DefaultViewLimit = 30;
    // Both the height of a line and the distance from one line to the next, so lines touch without
    // a gap.
    static constexpr float LineHeight = 156.0f;

    RecordSelectScrollPane(platform::ScrollView& scrollRect, platform::SceneObject& contentObject,
                           int viewLimit = DefaultViewLimit);

    // The selector reads this as the page size, for the page count, the request limit and the
    // first index. Lines and records per page therefore stay equal.
    int viewLimit() const { return _viewLimit; }
    void PrepareBanner();
    void Initialize(GenericUIParts::IUserProfileView* profileView);
    void SetRecords(const std::vector<Record>& records);
    const std::vector<platform::Ref<RecordBanner>>& Banners() const { return _banners; }

protected:
    void onCreate() override;

private:
    platform::Ref<platform::ScrollView> _scrollRect;
    platform::Ref<platform::SceneObject> _contentObject;
    // Set once in the constructor; the lines are made from it a single time, so a later change
    // would not add any.
    int _viewLimit;
    std::vector<platform::Ref<RecordBanner>> _banners;
};

}  // namespace RecordSelect::Select
