/*
 * Runs the paging of the match records. Creation wires the buttons and starts one chain: count the
 * records, derive the number of pages, then load the current page. A click moves the page index
 * first, sets the buttons to match and then loads. Page loads take their token from one place that
 * cancels the load before, and the index times the page size gives the first record to ask for.
 */
#include "screens/records/RecordSelector.hpp"

#include "foundation/LoadScreenController.hpp"
#include "foundation/NoticeAccessor.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/task/OperationCanceledException.hpp"
#include "screens/outgame/OutGameParts.hpp"

namespace RecordSelect::Select {

namespace {
// The selector that instance() hands out. A handle and not an owner: the component belongs to its
// scene object.
platform::Ref<RecordSelector> s_instance;
}

RecordSelector::RecordSelector(RecordSelectScrollPane& pane, platform::Button& prevButton, platform::Button& nextButton,
                               GenericUIParts::UserProfileView& profileView, platform::Text* pageText)
    : _recordSelectScrollPane(pane), _prevButton(prevButton), _nextButton(nextButton), _profileView(profileView)
{
    if (pageText != nullptr) _pageText = platform::Ref<platform::Text>(*pageText);
}

RecordSelector* RecordSelector::instance()
{
    return s_instance.get();
}

void RecordSelector::onCreate()
{
    // One live selector per phone.
    if (s_instance && s_instance.get() != this && &s_instance->context() == &context()) {
        // Leaves before anything is subscribed or requested, so the duplicate starts no load of
        // its own.
        sceneObject().destroy();
        return;
    }
    s_instance = platform::Ref<RecordSelector>(*this);
    _prevButton->onClick().subscribe([this](platform::Unit) { ClickPrev(); }).addTo(*this);
    _nextButton->onClick().subscribe([this](platform::Unit) { ClickNext(); }).addTo(*this);
    // No paging until the count has said how many pages there are.
    UpdateButtonInteractable(false, false);
    // Not awaited, as onCreate is no coroutine; errors are dealt with inside Initialize.
    Initialize().forget();
}

void RecordSelector::onStart()
{
    _recordSelectScrollPane->Initialize(_profileView.get());
    // The pop-up stays hidden until a tap on a player activates it.
    _profileView->sceneObject().setActive(false);
}

void RecordSelector::onDestroy()
{
    if (_cancellationToken) _cancellationToken->cancel();
}

// Cancels the running load and opens a new one. The old source must be cancelled before it is
// replaced, since nothing else here keeps hold of it.
platform::CancellationToken RecordSelector::NewLoad()
{
    if (_cancellationToken) _cancellationToken->cancel();
    _cancellationToken = std::make_unique<platform::CancellationSource>();
    return _cancellationToken->token();
}

platform::Task<void> RecordSelector::Initialize()
{
    _recordApiAccess = OutGame::Api()->RecordApiAccess();
    const platform::CancellationToken token = NewLoad();
    const GenericUIParts::LoadingScope loading;
    try {
        // The count comes first because the page text written after the load needs the number of
        // pages. Both requests share a token, so one cancel stops the pair.
        co_await CountRecords(token);
        co_await LoadRecords(_nowPage * _recordSelectScrollPane->viewLimit(), token);
    } catch (const platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        // Whatever went wrong, the list stays usable and uncovered.
        context().log().error(std::string("records load failed: ") + error.what());
    }
}

platform::Task<void> RecordSelector::CountRecords(platform::CancellationToken ct)
{
    const auto response = co_await _recordApiAccess->CountRecords(std::nullopt, std::nullopt, ct);
    if (!response.receiveData()) {
        // The loading screen is taken down by hand because the caller's loading scope is still
        // open when the notice pops up.
        GenericUIParts::LoadScreenController::SetActive(false);
        GenericUIParts::NoticeAccessor::PopUp(ConnectionFailed);
        co_return;
    }
    if (response.receiveData()->status == "failed") {
        context().log().error(RequestFailed);
        co_return;
    }
    const int viewLimit = _recordSelectScrollPane->viewLimit();
    const int count = response.receiveData()->record_count;
    // Division rounded up. With 30 per page, 60 records give 2 pages, 61 give 2 + 1 = 3, and 0
    // give 0.
    _pageLength = count / viewLimit + (count % viewLimit >= 1 ? 1 : 0);
    // Counting happens on the first page, so there is nothing before it; going forward needs at
    // least two pages.
    UpdateButtonInteractable(false, _pageLength > 1);
}

platform::Task<void> RecordSelector::LoadRecords(int beginIndex, platform::CancellationToken ct)
{
    const auto response = co_await _recordApiAccess->GetRecords(_recordSelectScrollPane->viewLimit(), beginIndex,
                                                                std::nullopt, std::nullopt, ct);
    // A refusal carries no list: the lines stay as they were.
    if (!response.receiveData() || !response.receiveData()->IsSucceed()) co_return;
    // Kept here as well, so NowHoldRecords matches what the lines were last filled with.
    _nowHoldRecords = response.receiveData()->records;
    _recordSelectScrollPane->SetRecords(_nowHoldRecords);
    ShowPageText();
}

platform::Task<void> RecordSelector::ReloadRecords(platform::CancellationToken ct)
{
    const GenericUIParts::LoadingScope loading;
    try {
        co_await LoadRecords(_nowPage * _recordSelectScrollPane->viewLimit(), ct);
    } catch (const platform::OperationCanceledException&) {
        // The load that replaced this one keeps the overlay.
    } catch (const std::exception& error) {
        context().log().error(std::string("records load failed: ") + error.what());
    }
}

void RecordSelector::ClickPrev()
{
    if (_nowPage == 0) return;
    _nowPage -= 1;
    // Having just stepped back, there is surely a later page, so next is on. Prev goes off on
    // reaching page 0.
    UpdateButtonInteractable(_nowPage > 0, true);
    ReloadRecords(NewLoad()).forget();
}

void RecordSelector::ClickNext()
{
    // Also covers an unknown or empty count: with 0 pages the limit is -1, and index 0 is already
    // past it.
    if (_nowPage >= _pageLength - 1) return;
    _nowPage += 1;
    // With 3 pages, a step from index 1 to 2 turns next off, since 2 < 2 is false.
    UpdateButtonInteractable(true, _nowPage < _pageLength - 1);
    // The argument is evaluated first, so the older load is cancelled before the new request goes
    // out.
    ReloadRecords(NewLoad()).forget();
}

void RecordSelector::UpdateButtonInteractable(bool prev, bool next)
{
    _prevButton->setInteractable(prev);
    _nextButton->setInteractable(next);
}

void RecordSelector::ShowPageText()
{
    if (!_pageText) return;
    // The index starts at 0 but is shown from 1: index 0 of 3 pages reads "1 / 3". Without pages
    // the text is emptied.
    _pageText->setText(_pageLength > 0 ? std::to_string(_nowPage + 1) + " / " + std::to_string(_pageLength) : "");
}

}  // namespace RecordSelect::Select
