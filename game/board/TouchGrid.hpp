#pragma once
// The touch grid: one view per board cell, bound to the cell's observable
// colour and last-move mark; a tap goes to the game, for the player whose move is awaited.

#include "foundation/GridState.hpp"
#include "game/board/GridInfo.hpp"
#include "platform/reactive/Subscription.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Graphic.hpp"

#include <array>

namespace GameMain::Grids {

class TouchGrid : public platform::Component, public platform::PointerClickHandler {
public:
    // The scene data: the disc picture and the two markers.
    void SetViews(platform::Image& stoneImage, platform::SceneObject& enableSight, platform::SceneObject& putSight);

    void Initialize(int position, const GridInfo& referenceGrid, platform::Sprite whiteStone,
                    platform::Sprite blackStone);
    void UpdateViewStone(GridState state);
    void UpdatePutLastMarker(bool active);
    // Shown only on the local user's turn, on a cell the user may play.
    void ApplyCanPutMarker();
    void DisableCanPutMarker();

    void onPointerClick() override;

    int PositionOnBoard() const { return _positionOnBoard; }

private:
    platform::Image* _stoneImage = nullptr;
    platform::SceneObject* _enableSight = nullptr;
    platform::SceneObject* _putSight = nullptr;
    platform::Sprite _whiteStone;
    platform::Sprite _blackStone;
    int _positionOnBoard = -1;
    const GridInfo* _referenceGrid = nullptr;
};

class TouchGridsLine : public platform::Component {
public:
    // The scene data: entry i shows column x = i.
    void SetGrids(const std::array<TouchGrid*, 8>& horizontalGrids) { _horizontalGrids = horizontalGrids; }
    void Initialize(int lineNumber, const std::array<GridInfo, 8>& referenceGrids, const platform::Sprite& whiteStone,
                    const platform::Sprite& blackStone);
    void ApplyAllCanPutMarker();
    void DisableAllCanPutMarker();

private:
    std::array<TouchGrid*, 8> _horizontalGrids{};
};

class TouchGridsSquare : public platform::Component {
public:
    // The scene data: entry L shows board row y = L; the two disc pictures.
    void SetLines(const std::array<TouchGridsLine*, 8>& verticalLines, platform::Sprite whiteStone,
                  platform::Sprite blackStone);
    void SetReferenceGrids(const std::array<std::array<GridInfo, 8>, 8>& gridInfos);
    void ApplyAllCanPutMarker();
    void DisableAllCanPutMarker();

private:
    std::array<TouchGridsLine*, 8> _verticalLines{};
    platform::Sprite _whiteStone;
    platform::Sprite _blackStone;
};

}  // namespace GameMain::Grids
