#pragma once
// The avatar chooser's grid, built once from the avatar list: the generator makes a row
// from its row template and fills it pane by pane; a row that holds its capacity makes
// the generator start the next one, so the last row may be partly filled.
#include <functional>
#include <string>

#include "foundation/AvatarData.hpp"
#include "platform/runtime/Component.hpp"
#include "platform/runtime/SceneObject.hpp"
#include "platform/ui/Graphic.hpp"

namespace Avatar::AvatarSelect {

// A template: gives a new row or pane its look (size and place); index = its place in
// its row, or the row's place in the grid.
using PaneTemplate = std::function<void(platform::SceneObject& made, int index)>;

// One row of panes.
class AvatarHorizontalGroup : public platform::Component {
public:
    explicit AvatarHorizontalGroup(int generateCapacity) : _generateCapacity(generateCapacity) {}

    void Inject(PaneTemplate source, platform::Sprite selectedFrameSource, platform::Sprite unselectedFrameSource);
    bool IsFullCapacity() const { return _nowHavingPaneCount >= _generateCapacity; }
    // A pane "Avatar<id>" for target, at the end of the row.
    void GenerateChildPane(const AvatarDatum& target);

private:
    int _generateCapacity;
    PaneTemplate _source;
    platform::Sprite _selectedFrameSource;
    platform::Sprite _unselectedFrameSource;
    int _nowHavingPaneCount = 0;
};

class PaneGenerator : public platform::Component {
public:
    // Rows are made under this component's object, generateCapacity panes each.
    PaneGenerator(PaneTemplate groupPane, int generateCapacity, PaneTemplate paneSource);

    void Inject(platform::Sprite selectedFrameSource, platform::Sprite unselectedFrameSource);
    // Every avatar of the table once, in the table's order.
    void Generate(const AvatarOrderTable& orderTable);
    // A new row "Row<n>" under parent.
    AvatarHorizontalGroup& PrepareNewGroup(platform::SceneObject& parent);

private:
    PaneTemplate _groupPane;
    int _generateCapacity;
    PaneTemplate _paneSource;
    platform::Sprite _selectedFrameSource;
    platform::Sprite _unselectedFrameSource;
    int _madeGroups = 0;
};

}  // namespace Avatar::AvatarSelect
