#pragma once
// The records scene's process: the record count gives the pages, each page is one
// request of the page size from its first index. A new page load cancels the one before,
// so a late reply never fills the list with a page other than the one chosen.
#include <memory>
#include <vector>

#include "foundation/UserProfileView.hpp"
#include "foundation/net/IRecordApiAccess.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/task/CancellationToken.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "screens/records/RecordSelectScrollPane.hpp"

namespace RecordSelect::Select {

class RecordSelector : public platform::Component {
public:
    static constexpr const char* ConnectionFailed = "サーバとの接続に失敗しました。";
    static constexpr const char* RequestFailed = "リクエストに失敗しました。";

    RecordSelector(RecordSelectScrollPane& pane, platform::Button& prevButton, platform::Button& nextButton,
                   GenericUIParts::UserProfileView& profileView, platform::Text* pageText = nullptr);

    static RecordSelector* instance();

    platform::Task<void> Initialize();
    platform::Task<void> CountRecords(platform::CancellationToken ct);
    platform::Task<void> LoadRecords(int beginIndex, platform::CancellationToken ct);
    platform::Task<void> ReloadRecords(platform::CancellationToken ct);
    void ClickPrev();
    void ClickNext();
    void UpdateButtonInteractable(bool prev, bool next);

    int NowPage() const { return _nowPage; }
    int PageLength() const { return _pageLength; }
    const std::vector<Record>& NowHoldRecords() const { return _nowHoldRecords; }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    platform::CancellationToken NewLoad();
    void ShowPageText();

    platform::Ref<RecordSelectScrollPane> _recordSelectScrollPane;
    platform::Ref<platform::Button> _prevButton;
    platform::Ref<platform::Button> _nextButton;
    platform::Ref<GenericUIParts::UserProfileView> _profileView;
    platform::Ref<platform::Text> _pageText;
    std::vector<Record> _nowHoldRecords;
    int _nowPage = 0;
    int _pageLength = 0;
    std::unique_ptr<platform::CancellationSource> _cancellationToken;
    std::shared_ptr<Network::Api::IRecordApiAccess> _recordApiAccess;
};

}  // namespace RecordSelect::Select
