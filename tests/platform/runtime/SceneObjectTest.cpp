/*
 * Exercises the object tree: lookups by type and path, reparenting, templates, and moves between
 * scenes. SetUp builds one chain, Root > Panel > Hidden > Leaf, with a Tile numbered 0 to 3 on
 * each. Hidden is inactive, so the numbers returned by a search show at once whether it went below
 * or above the inactive part. Tests that concern creation add Probes and read the journal.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.hpp"
#include "platform/runtime/AppHarness.hpp"
#include "platform/runtime/Ref.hpp"

using namespace platform;
using platform::testing::Journal;
using platform::testing::Probe;

namespace {

// Not derived from Component, so a search for it has to recognise a component by a second base
// class.
class Selectable {
public:
    virtual ~Selectable() = default;
    virtual int id() const = 0;
};

class Tile : public Component, public Selectable {
public:
    explicit Tile(int id) : id_(id) {}
    int id() const override { return id_; }

private:
    int id_;
};

class SceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        phone.registerScene("Main", [this](Scene& scene) {
            root = &scene.createObject("Root");
            root->addComponent<Tile>(0);
            auto& panel = root->createChild("Panel");
            panel.addComponent<Tile>(1);
            auto& hidden = panel.createChild("Hidden");
            // Leaf is never switched off itself; it is inactive because this ancestor is.
            hidden.setActive(false);
            hidden.addComponent<Tile>(2);
            leaf = &hidden.createChild("Leaf");
            leaf->addComponent<Tile>(3);
        });
        phone.loadScene("Main");
    }

    // Keeps the order of the search result, so the comparisons also check parents before children.
    static std::vector<int> ids(const std::vector<Selectable*>& found)
    {
        std::vector<int> out;
        for (auto* s : found) out.push_back(s->id());
        return out;
    }

    Journal journal;  // outlives the phone, whose teardown still writes to it
    AppHarness phone;
    SceneObject* root = nullptr;
    SceneObject* leaf = nullptr;
};

TEST_F(SceneObjectTest, FindsByInterfaceInChildrenAndParents)
{
    EXPECT_EQ(ids(root->getComponentsInChildren<Selectable>()), (std::vector<int>{0, 1}));
    EXPECT_EQ(ids(root->getComponentsInChildren<Selectable>(true)), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(root->find("Panel")->getComponentInChildren<Selectable>()->id(), 1);
    // Inactive objects on the way up are skipped unless asked for.
    EXPECT_EQ(leaf->getComponentInParent<Selectable>()->id(), 1);
    // The search begins at the object itself: with inactive ones included Leaf finds its own 3,
    // without them it passes Leaf and Hidden and reaches Panel's 1.
    EXPECT_EQ(leaf->getComponentInParent<Selectable>(true)->id(), 3);
    EXPECT_EQ(leaf->parent()->getComponentInParent<Tile>(true)->id(), 2);
    // Path steps are separated by slashes, and unlike the component searches find() also goes
    // through inactive objects.
    EXPECT_EQ(root->find("Panel/Hidden/Leaf"), leaf);
    EXPECT_EQ(root->find("Panel/Nope"), nullptr);
    EXPECT_EQ(ids(phone.scenes().findObjectsOfType<Selectable>(true)), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(SceneObjectTest, ReparentingKeepsTheTreeConsistent)
{
    SceneObject* panel = root->find("Panel");
    auto& other = root->scene().createObject("Other");
    panel->setParent(&other);
    EXPECT_EQ(root->childCount(), 0u);
    EXPECT_EQ(&other.child(0), panel);
    // Leaf moved along under "Other" with Panel, so this would make "Other" its own ancestor. The
    // refused call leaves the tree as it was.
    EXPECT_THROW(other.setParent(leaf), std::invalid_argument);
    EXPECT_THROW((void)other.child(5), std::out_of_range);

    auto& second = other.createChild("Second");
    // "Second" was appended at index 1; moving it to 0 pushes Panel from 0 to 1.
    second.setSiblingIndex(0);
    EXPECT_EQ(other.child(0).name(), "Second");
    EXPECT_EQ(panel->siblingIndex(), 1u);
}

TEST_F(SceneObjectTest, InstantiateBuildsTheTemplateBeforeCreatingIt)
{
    // The builder runs on an object whose creation is held back, so "built" precedes "line:create"
    // even though the parent is live and active. Everything the builder wires is there when
    // onCreate runs.
    ObjectTemplate line{"Line", [&](SceneObject& object) {
                            object.addComponent<Probe>(journal, "line");
                            journal.push_back("built");
                        }};
    SceneObject& content = *root->find("Panel");
    auto& first = content.scene().instantiate(line, &content);
    content.scene().instantiate(line, &content);
    EXPECT_EQ(first.parent(), &content);
    EXPECT_EQ(journal, (Journal{"built", "line:create", "built", "line:create"}));
    EXPECT_EQ(content.getComponentsInChildren<Probe>().size(), 2u);
}

TEST_F(SceneObjectTest, AddingAComponentToALiveActiveObjectCreatesItAtOnce)
{
    auto& dialog = root->scene().createObject("NativeDialog");
    dialog.addComponent<Probe>(journal, "dialog");
    // No step has run since the component was added, so onCreate was called inside addComponent.
    EXPECT_EQ(journal, (Journal{"dialog:create"}));
    // Leaf lies under the inactive Hidden, so this probe's onCreate waits and the journal keeps
    // its one entry.
    leaf->addComponent<Probe>(journal, "hidden");
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SceneObjectTest, ObjectMovedToAnotherSceneLivesWithThatScene)
{
    phone.registerScene("View", [](Scene& scene) { scene.createObject("ViewRoot"); });
    auto op = phone.scenes().loadSceneAsync("View", LoadSceneMode::Additive);
    phone.step();
    ASSERT_TRUE(op.isDone());
    SceneRef view = phone.scenes().getSceneByName("View");
    // A Ref instead of a pointer, so that the test can ask after the unload whether the tile
    // survived.
    Ref<Tile> panelTile = root->find("Panel")->getComponent<Tile>();
    phone.scenes().moveObjectToScene(*root->find("Panel"), view);
    // Panel leaves its parent and becomes a root object of the new scene beside "ViewRoot", which
    // makes two. Unloading "Main" then destroys Root but not Panel, and "View" becomes the active
    // scene.
    EXPECT_EQ(view->rootObjects().size(), 2u);
    phone.scenes().unloadSceneAsync(phone.scenes().getSceneByName("Main"));
    phone.step();
    EXPECT_TRUE(panelTile.alive());
    EXPECT_EQ(phone.scenes().activeScene().name(), "View");
}

}  // namespace
