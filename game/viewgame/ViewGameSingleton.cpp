/*
 * Keeps one live replay root per AppContext and wires a recorded game to it. onCreate claims the
 * context's slot and builds the board; InjectByOtherScene then loads the moves, creates the index
 * holder and connects board, banners and buttons. Index changes flow from the buttons through the
 * holder to the board.
 */
#include "game/viewgame/ViewGameSingleton.hpp"

#include "game/viewboard/GridAppliers.hpp"
#include "platform/runtime/AppContext.hpp"
#include "platform/runtime/Ref.hpp"
#include "platform/runtime/Scene.hpp"
#include "platform/runtime/SceneObject.hpp"

#include <algorithm>

namespace ViewGame {

namespace {

struct InstanceSlot {
    platform::Ref<ViewGameSingleton> instance;
};

}  // namespace

ViewGameSingleton* ViewGameSingleton::instance()
{
    auto* context = platform::AppContext::tryCurrent();
    auto* slot = context ? context->slots().find<InstanceSlot>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
}

void ViewGameSingleton::onCreate()
{
    auto& slot = context().slot<InstanceSlot>();
    // A second instance, while another lives, destroys its own object and returns before building
    // a board, so a later InjectByOtherScene on it does nothing.
    if (slot.instance.alive() && slot.instance.get() != this) {
        sceneObject().destroy();
        return;
    }
    slot.instance = platform::Ref<ViewGameSingleton>(this);
    auto* applier = sceneObject().scene().findObjectOfType<Board::GridAppliers::BoardGridApplier>(true);
    _viewBoard = std::make_unique<Board::ViewBoard>(applier, _pushLogSubject.asObservable());
}

void ViewGameSingleton::InjectByOtherScene(const std::vector<PlayRecord::Playing::PutGridData>& logs,
                                           UI::BeginLogIndex beginIndex, const BattleBannerInfo& leftInfo,
                                           const BattleBannerInfo& rightInfo, std::function<void()> onClickReturn)
{
    if (_injected || !_viewBoard) return;
    _injected = true;
    _viewBoard->InitializeLogs(logs);
    const int count = static_cast<int>(logs.size());
    // First is 0 and Last is 1, so 60 moves give 0 * 60 - 1 = -1 or 1 * 60 - 1 = 59; with no moves
    // both give -1.
    const int first = std::max(static_cast<int>(beginIndex) * count - 1, -1);
    _viewIndexHolder = std::make_unique<ViewIndexHolder>(first, count, std::nullopt);
    Board::ViewBoard* board = _viewBoard.get();
    // Subscribing delivers the current index at once, so the logs must be loaded before this line.
    _indexSubscription =
        _viewIndexHolder->OnViewIndexChanged().subscribe([board](const int& index) { board->ViewOrder(index); });
    auto& scene = sceneObject().scene();
    if (auto* ui = scene.findObjectOfType<UI::ViewGameUiInject>(true))
        ui->SetUp(leftInfo, rightInfo, *_viewBoard, std::move(onClickReturn));
    if (auto* buttons = scene.findObjectOfType<UI::ViewControlButtons>(true))
        buttons->Inject(*_viewIndexHolder, *_viewIndexHolder);
}

}  // namespace ViewGame
