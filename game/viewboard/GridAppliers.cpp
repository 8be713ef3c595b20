/*
 * Draws the board by handing each call down from board to row to cell, where the disc image and
 * the mark are switched. Null entries and indexes outside 0 to 7 are skipped on the way, so a
 * partly wired board still draws the cells it has. The board remembers which cell is marked, which
 * lets ApplyMarker move the mark without touching other cells.
 */
#include "game/viewboard/GridAppliers.hpp"

#include "foundation/ProjectContextSingleton.hpp"
#include "platform/runtime/SceneObject.hpp"

namespace Board::GridAppliers {

platform::Sprite DefaultStoneGraphic::Get(GridState target) const
{
    if (target == GridState::Black) return platform::Sprite("disc_black");
    if (target == GridState::White) return platform::Sprite("disc_white");
    return {};
}

const DefaultStoneGraphic& DefaultStoneGraphic::Shared()
{
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // every cell.
    static const DefaultStoneGraphic graphic;
    return graphic;
}

void GridApplier::SetViews(platform::Image& stoneImage, platform::SceneObject& putMarker)
{
    _stoneImage = &stoneImage;
    _putMarker = &putMarker;
}

void GridApplier::ApplyStone(GridState outputGrid)
{
    if (_stoneImage == nullptr) return;
    // The provider is chosen at each draw, so a newly injected one shows only when the cell is
    // next drawn.
    const IGetStoneGraphic& graphic = _getStoneGraphic != nullptr
        ? *_getStoneGraphic
        : static_cast<const IGetStoneGraphic&>(DefaultStoneGraphic::Shared());
    const bool shown = outputGrid == GridState::Black || outputGrid == GridState::White;
    // An empty cell keeps its old sprite and is merely hidden; the sprite is set before the image
    // is shown again.
    if (shown) _stoneImage->setSprite(graphic.Get(outputGrid));
    _stoneImage->sceneObject().setActive(shown);
}

void GridApplier::ApplyMarker(bool active)
{
    if (_putMarker != nullptr) _putMarker->setActive(active);
}

void LineGridApplier::Inject(const IGetStoneGraphic* getStoneGraphic)
{
    for (GridApplier* grid : _manageGrids)
        if (grid != nullptr) grid->Inject(getStoneGraphic);
}

void LineGridApplier::Initialize()
{
    for (GridApplier* grid : _manageGrids) {
        if (grid == nullptr) continue;
        grid->ApplyStone(GridState::None);
        grid->ApplyMarker(false);
    }
}

void LineGridApplier::SetColor(GridState color, int x)
{
    if (x >= 0 && x < 8 && _manageGrids[static_cast<std::size_t>(x)] != nullptr)
        _manageGrids[static_cast<std::size_t>(x)]->ApplyStone(color);
}

void LineGridApplier::Apply(const std::array<GridState, 8>& row, int markerColumn)
{
    for (std::size_t x = 0; x < 8; ++x) {
        if (_manageGrids[x] == nullptr) continue;
        _manageGrids[x]->ApplyStone(row[x]);
        // A column of -1 equals no x, so every mark in the row is turned off.
        _manageGrids[x]->ApplyMarker(static_cast<int>(x) == markerColumn);
    }
}

void LineGridApplier::ApplyMarker(int x, bool active)
{
    if (x >= 0 && x < 8 && _manageGrids[static_cast<std::size_t>(x)] != nullptr)
        _manageGrids[static_cast<std::size_t>(x)]->ApplyMarker(active);
}

void BoardGridApplier::onCreate()
{
    InjectStoneGraphic();
}

void BoardGridApplier::InjectStoneGraphic()
{
    // May be null, in which case the cells use the default discs. The cells keep this raw pointer
    // without owning it, so the provider has to outlive their drawing.
    const IGetStoneGraphic* graphic = ProjectContextSingleton::Instance();
    for (LineGridApplier* line : _manageGrids)
        if (line != nullptr) line->Inject(graphic);
}

void BoardGridApplier::Initialize()
{
    // Repeated after onCreate so that a provider registered or changed since then is picked up
    // before discs are drawn.
    InjectStoneGraphic();
    for (LineGridApplier* line : _manageGrids)
        if (line != nullptr) line->Initialize();
}

void BoardGridApplier::SetColor(GridState color, int y, int x)
{
    if (y >= 0 && y < 8 && _manageGrids[static_cast<std::size_t>(y)] != nullptr)
        _manageGrids[static_cast<std::size_t>(y)]->SetColor(color, x);
}

void BoardGridApplier::Apply(const std::array<std::array<GridState, 8>, 8>& outputGrids, GridPoint markerPos)
{
    for (std::size_t y = 0; y < 8; ++y) {
        if (_manageGrids[y] == nullptr) continue;
        _manageGrids[y]->Apply(outputGrids[y], markerPos.y == static_cast<int>(y) ? markerPos.x : -1);
    }
    // Apply has set the mark of every wired cell, so this only records which one ApplyMarker must
    // turn off later.
    _nowActiveMarkerPos = markerPos;
}

void BoardGridApplier::ApplyMarker(GridPoint markerPos)
{
    const auto line = [this](int y) -> LineGridApplier* {
        return y >= 0 && y < 8 ? _manageGrids[static_cast<std::size_t>(y)] : nullptr;
    };
    // Off comes before on, so marking the same cell twice leaves it marked. Positions off the
    // board, such as the initial {8, 8} or {-1, -1}, find no row and change nothing, which is how
    // a mark is cleared.
    if (LineGridApplier* old = line(_nowActiveMarkerPos.y)) old->ApplyMarker(_nowActiveMarkerPos.x, false);
    if (LineGridApplier* now = line(markerPos.y)) now->ApplyMarker(markerPos.x, true);
    _nowActiveMarkerPos = markerPos;
}

}  // namespace Board::GridAppliers
