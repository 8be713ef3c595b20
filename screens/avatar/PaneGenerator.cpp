/*
 * Builds the avatar grid as rows of panes. PaneGenerator opens a row and passes it the frame
 * sprites and the pane template; the row's AvatarHorizontalGroup then makes one pane per avatar
 * until it is full. Inject has to come before the making step in both classes, as the sprites are
 * copied onward at that moment.
 */
#include "screens/avatar/PaneGenerator.hpp"

#include "platform/ui/Button.hpp"
#include "screens/avatar/AvatarInfoHavePane.hpp"

namespace Avatar::AvatarSelect {

void AvatarHorizontalGroup::Inject(PaneTemplate source, platform::Sprite selectedFrameSource,
                                   platform::Sprite unselectedFrameSource)
{
    _source = std::move(source);
    _selectedFrameSource = std::move(selectedFrameSource);
    _unselectedFrameSource = std::move(unselectedFrameSource);
}

void AvatarHorizontalGroup::GenerateChildPane(const AvatarDatum& target)
{
    auto& pane = sceneObject().createChild("Avatar" + std::to_string(target.Id()));
    auto& frame = pane.addComponent<platform::Image>();
    auto& picture = pane.createChild("Picture").addComponent<platform::Image>();
    // The picture and the check mark are kept out of hit testing, so a tap goes to the pane's own
    // frame.
    picture.setRaycastTarget(false);
    auto& check = pane.createChild("Check").addComponent<platform::Image>();
    check.setSprite(platform::Sprite("icon_check"));
    check.setRaycastTarget(false);
    pane.addComponent<platform::TapTarget>();
    pane.addComponent<AvatarInfoHavePane>(picture, frame, check)
        .Inject(target, _selectedFrameSource, _unselectedFrameSource);
    // Called last, so the template finds the pane complete with its children. It gets the count
    // before this pane is added, as the pane's index in the row.
    if (_source) _source(pane, _nowHavingPaneCount);
    ++_nowHavingPaneCount;
}

PaneGenerator::PaneGenerator(PaneTemplate groupPane, int generateCapacity, PaneTemplate paneSource)
    : _groupPane(std::move(groupPane)), _generateCapacity(generateCapacity), _paneSource(std::move(paneSource))
{}

void PaneGenerator::Inject(platform::Sprite selectedFrameSource, platform::Sprite unselectedFrameSource)
{
    _selectedFrameSource = std::move(selectedFrameSource);
    _unselectedFrameSource = std::move(unselectedFrameSource);
}

void PaneGenerator::Generate(const AvatarOrderTable& orderTable)
{
    // The first row is made up front, so an empty table still yields one row without panes.
    AvatarHorizontalGroup* group = &PrepareNewGroup(sceneObject());
    for (const AvatarDatum& datum : orderTable.Data()) {
        // Tested before adding, so a new row opens only when another avatar needs it: with three
        // to a row, six avatars make two rows and a seventh starts the third.
        if (group->IsFullCapacity()) group = &PrepareNewGroup(sceneObject());
        group->GenerateChildPane(datum);
    }
}

AvatarHorizontalGroup& PaneGenerator::PrepareNewGroup(platform::SceneObject& parent)
{
    auto& row = parent.createChild("Row" + std::to_string(_madeGroups));
    if (_groupPane) _groupPane(row, _madeGroups);
    ++_madeGroups;
    auto& group = row.addComponent<AvatarHorizontalGroup>(_generateCapacity);
    group.Inject(_paneSource, _selectedFrameSource, _unselectedFrameSource);
    return group;
}

}  // namespace Avatar::AvatarSelect
