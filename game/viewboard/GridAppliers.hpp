#pragma once
// The replay board's drawing: 8 rows of 8 cells, each with a disc image and
// a last-move mark. The disc sprites come from the phone's registered
// provider, or the game's own disc sprites when none is registered.

#include "foundation/GridState.hpp"
#include "foundation/IGetStoneGraphic.hpp"
#include "game/core/GridPoint.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/ui/Graphic.hpp"

#include <array>

namespace Board::GridAppliers {

// "disc_black" and "disc_white".
class DefaultStoneGraphic final : public IGetStoneGraphic {
public:
    platform::Sprite Get(GridState target) const override;
    static const DefaultStoneGraphic& Shared();
};

class GridApplier : public platform::Component {
public:
    void SetViews(platform::Image& stoneImage, platform::SceneObject& putMarker);
    void Inject(const IGetStoneGraphic* getStoneGraphic) { _getStoneGraphic = getStoneGraphic; }
    void ApplyStone(GridState outputGrid);
    void ApplyMarker(bool active);

private:
    platform::Image* _stoneImage = nullptr;
    platform::SceneObject* _putMarker = nullptr;
    const IGetStoneGraphic* _getStoneGraphic = nullptr;
};

class LineGridApplier : public platform::Component {
public:
    void SetGrids(const std::array<GridApplier*, 8>& grids) { _manageGrids = grids; }
    void Inject(const IGetStoneGraphic* getStoneGraphic);
    void Initialize();
    void SetColor(GridState color, int x);
    // markerColumn -1: no mark in this row.
    void Apply(const std::array<GridState, 8>& row, int markerColumn);
    void ApplyMarker(int x, bool active);

private:
    std::array<GridApplier*, 8> _manageGrids{};
};

class BoardGridApplier : public platform::Component {
public:
    void SetLines(const std::array<LineGridApplier*, 8>& lines) { _manageGrids = lines; }
    void Initialize();
    void SetColor(GridState color, int y, int x);
    void Apply(const std::array<std::array<GridState, 8>, 8>& outputGrids, GridPoint markerPos);
    void ApplyMarker(GridPoint markerPos);

protected:
    void onCreate() override;

private:
    void InjectStoneGraphic();

    std::array<LineGridApplier*, 8> _manageGrids{};
    GridPoint _nowActiveMarkerPos{8, 8};
};

}  // namespace Board::GridAppliers
