/*
 * Checks how a container places its children, passes events, hooks and flags on to them, and owns
 * them. Children are added with coordinates relative to the container, which addChild turns into
 * absolute ones, so later moves have to shift the whole subtree. Recording elements write their
 * calls into one shared log as "name.hook" entries. A test therefore sets up its tree, clears the
 * log, acts once and compares the exact order of entries. Children are created with new and
 * deleted by the container unless removeChild has handed them back.
 */
#include "UITesting.h"
#include "Utilities/Rect.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A container at (100, 100) to (400, 300).
std::unique_ptr<RecordingContainer> containerAt100(UILog& log, const std::string& name = "box")
{
    return std::make_unique<RecordingContainer>(log, name, glm::vec2(100.0f), glm::vec2(400.0f, 300.0f));
}

} // namespace

TEST(UIContainer, AddingMakesTheChildsRectangleAbsoluteAndMovesASubtreeAlong)
{
    // The log comes before the elements that write to it, here and in the other tests, so it is
    // destroyed after them.
    UILog log;
    auto outer = containerAt100(log);
    // Cleared first, so that the check below shows that addChild itself marks the container as
    // changed.
    outer->setDirty(false);
    auto* child = new RecordingElement(log, "child", glm::vec2(10.0f, 10.0f), glm::vec2(60.0f, 30.0f));
    EXPECT_EQ(outer->addChild(child), child);
    // The container's lower corner is added to both corners: 10 + 100 = 110, and (60, 30) becomes
    // (160, 130).
    EXPECT_EQ(child->lower, glm::vec2(110.0f, 110.0f));
    EXPECT_EQ(child->upper, glm::vec2(160.0f, 130.0f));
    EXPECT_TRUE(outer->dirty);

    // A group at (5, 5) whose child sits at (20, 20) to (30, 30) in it.
    auto* group = new RecordingContainer(log, "group", glm::vec2(5.0f), glm::vec2(50.0f));
    auto* grandchild = group->addChild(new RecordingElement(log, "grandchild", glm::vec2(15.0f), glm::vec2(25.0f)));
    EXPECT_EQ(grandchild->lower, glm::vec2(20.0f));
    // Adding a group shifts what it already holds by the same amount: the grandchild goes from 20
    // to 120, still 15 inside its group.
    outer->addChild(group);
    EXPECT_EQ(group->lower, glm::vec2(105.0f));
    EXPECT_EQ(group->upper, glm::vec2(150.0f));
    EXPECT_EQ(grandchild->lower, glm::vec2(120.0f));
    EXPECT_EQ(grandchild->upper, glm::vec2(130.0f));

    // A null child is returned as null and not stored, so the count stays at 2.
    EXPECT_EQ(outer->addChild(nullptr), nullptr);
    EXPECT_EQ(outer->getChildren().size(), 2u);
}

TEST(UIContainer, ChildrenAreNeverBelowTheContainerAndKeepTheirLayerDifferences)
{
    UILog log;
    auto box = containerAt100(log);
    box->setLayer(5);
    auto* low = new RecordingElement(log, "low");
    low->setLayer(2);
    box->addChild(low);
    auto* high = new RecordingElement(log, "high");
    high->setLayer(8);
    box->addChild(high);
    // A child below the container's layer is lifted to it, from 2 to 5; one above keeps its own
    // layer, 8.
    EXPECT_EQ(low->layer, 5);
    EXPECT_EQ(high->layer, 8);

    auto* group = new RecordingContainer(log, "group");
    auto* inner = group->addChild(new RecordingElement(log, "inner"));
    inner->setLayer(1);
    box->addChild(group); // lifted from 0 to 5, its child along from 1 to 6
    EXPECT_EQ(group->layer, 5);
    EXPECT_EQ(inner->layer, 6);

    box->setDirty(false);
    // Raising the container by 5 raises the whole subtree by 5: 5 to 10, 8 to 13, and the nested
    // child 6 to 11. The drawing order among them is kept.
    box->setLayer(10);
    EXPECT_EQ(low->layer, 10);
    EXPECT_EQ(high->layer, 13);
    EXPECT_EQ(inner->layer, 11);
    EXPECT_TRUE(box->dirty);
}

TEST(UIContainer, MovingTheLowerCornerMovesTheSubtreeButNotTheOwnUpperCorner)
{
    UILog log;
    auto box = containerAt100(log);
    auto* group = box->addChild(new RecordingContainer(log, "group", glm::vec2(0.0f), glm::vec2(50.0f)));
    auto* leaf = static_cast<UIContainer*>(group)->addChild(
        new RecordingElement(log, "leaf", glm::vec2(10.0f), glm::vec2(20.0f)));

    // The lower corner moves by (10, -10) and the children move along. The upper corner stays, so
    // the box changes from 300 x 200 to 290 x 210.
    box->setLower(glm::vec2(110.0f, 90.0f));
    EXPECT_EQ(box->upper, glm::vec2(400.0f, 300.0f));
    EXPECT_EQ(group->lower, glm::vec2(110.0f, 90.0f));
    EXPECT_EQ(leaf->lower, glm::vec2(120.0f, 100.0f));
    EXPECT_EQ(leaf->upper, glm::vec2(130.0f, 110.0f));

    // Unlike setLower, setPosition keeps the size: both corners move by (-110, -90), taking the
    // upper one to (290, 210) and the leaf from (120, 100) to (10, 10).
    box->setPosition(glm::vec2(0.0f));
    EXPECT_EQ(box->upper, glm::vec2(290.0f, 210.0f));
    EXPECT_EQ(leaf->lower, glm::vec2(10.0f));
    EXPECT_EQ(leaf->getSize(), glm::vec2(10.0f));
}

// Presses and drops go to hovered children first and by falling layer within each group; keys and
// text go by layer alone. The container's own hook runs last and only if no child took the event.
// A drop has no such hook, so it is refused when the children refuse it, even though
// containerTakes is true in that case.
TEST(UIContainer, EventsGoToHoveredChildrenFirstThenByLayerUntilOneTakesThem)
{
    enum class Kind
    {
        Press,
        Key,
        Text,
        Drop
    };
    struct Child
    {
        const char* name;
        int layer;
        // Compared with the position the child remembers, not with the position of the event being
        // delivered.
        bool hovered; // at the child's own last mouse event
        bool hidden;
        bool takes;
    };
    struct Case
    {
        const char* what;
        Kind kind;
        std::vector<Child> children;
        bool containerTakes; // the container's own hook
        UILog offers;        // children offered the event, then the container's own hook
        bool result;
    };
    const Case cases[] = {
        {"both hovered: the higher layer first",
         Kind::Press,
         {{"a", 5, true, false, false}, {"b", 7, true, false, false}},
         false,
         {"b.mouse", "a.mouse", "box.down 1"},
         false},
        {"hovered before unhovered",
         Kind::Press,
         {{"low", 1, true, false, false}, {"high", 9, false, false, false}},
         true,
         {"low.mouse", "high.mouse", "box.down 1"},
         true},
        {"keys by layer only",
         Kind::Key,
         {{"low", 1, true, false, false}, {"high", 9, false, false, false}},
         false,
         {"high.keyboard", "low.keyboard", "box.keyDown 97"},
         false},
        {"text by layer only",
         Kind::Text,
         {{"low", 1, true, false, false}, {"high", 9, false, false, false}},
         true,
         {"high.text", "low.text", "box.textInput x"},
         true},
        {"the first taker ends the walk",
         Kind::Press,
         {{"a", 5, true, false, false}, {"b", 7, true, false, true}},
         true,
         {"b.mouse"},
         true},
        {"hidden children are skipped",
         Kind::Key,
         {{"shown", 1, false, false, false}, {"hidden", 9, true, true, true}},
         false,
         {"shown.keyboard", "box.keyDown 97"},
         false},
        {"a drop nobody takes is refused",
         Kind::Drop,
         {{"a", 5, false, false, false}, {"b", 2, true, false, false}},
         true,
         {"b.drop", "a.drop"},
         false},
        {"a drop taken",
         Kind::Drop,
         {{"a", 5, false, false, true}},
         false,
         {"a.drop"},
         true},
        {"no children",
         Kind::Press,
         {},
         true,
         {"box.down 1"},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UILog log;
        auto box = containerAt100(log);
        // Drops are not among these flags, so containerTakes has no bearing on the drop cases.
        box->takesMouse = box->takesKeys = box->takesText = c.containerTakes;
        for (const Child& spec : c.children)
        {
            auto* child = new RecordingElement(log, spec.name);
            child->setLayer(spec.layer);
            child->takesMouse = child->takesKeys = child->takesText = child->takesDrops = spec.takes;
            box->addChild(child);
            // Inside (100, 100) to (200, 150) or well away from it.
            child->mousePosition = spec.hovered ? glm::vec2(150.0f, 125.0f) : glm::vec2(0.0f);
            child->setVisible(!spec.hidden);
        }
        // Set-up can run hooks of its own, such as hiding a child; the comparison must see only
        // what the event causes.
        log.clear();

        bool result = false;
        switch (c.kind)
        {
        case Kind::Press:
            // The press is at (0, 0), outside the box, so the order can come only from the
            // positions stored in the children.
            result = deliver(*box, mousePress(1, 0.0f, 0.0f));
            break;
        case Kind::Key:
            result = deliver(*box, KeyboardInputEvent(97, 1));
            break;
        case Kind::Text:
            result = deliver(*box, TextInputEvent("x"));
            break;
        case Kind::Drop:
            result = deliver(*box, DragAndDropEvent(nullptr, 0, 0, 0.0f, 0.0f));
            break;
        }
        EXPECT_EQ(result, c.result);
        // The container's own offer comes first; drop it, and the children's own hooks.
        UILog offers;
        // Keeps the offers to children and the box's own hook. A press that nobody takes logs
        // box.mouse first, which is skipped; b.mouse, a.mouse and box.down 1 remain, while other
        // entries of a and b are left out.
        for (const std::string& entry : UILog(log.begin() + 1, log.end()))
        {
            const bool offer = entry.ends_with(".mouse") || entry.ends_with(".keyboard") ||
                               entry.ends_with(".text") || entry.ends_with(".drop");
            if (offer || entry.starts_with("box."))
                offers.push_back(entry);
        }
        EXPECT_EQ(offers, c.offers);
    }
}

TEST(UIContainer, AHiddenContainerTakesNothingAndOffersNothing)
{
    UILog log;
    auto box = containerAt100(log);
    box->takesMouse = box->takesKeys = true;
    auto* child = new RecordingElement(log, "child");
    child->takesMouse = child->takesKeys = true;
    box->addChild(child);
    box->hide();
    log.clear();

    EXPECT_FALSE(deliver(*box, mousePress(1, 150.0f, 125.0f)));
    // Called directly, as a parent container would.
    KeyboardInputEvent key(97, 1);
    EXPECT_FALSE(box->onKeyboard(key));
    box->update();
    // The press left no entry, so a hidden element is not even asked by deliver. The direct calls
    // reach the box but stop there: neither the key nor the update is passed on to the child, and
    // takesKeys has no effect.
    EXPECT_EQ(log, (UILog{"box.keyboard", "box.update"}));
}

TEST(UIContainer, HidingAndShowingRunTheHooksOfTheVisibleSubtreeOnce)
{
    UILog log;
    auto box = containerAt100(log);
    box->addChild(new RecordingElement(log, "shown"));
    box->addChild(new RecordingElement(log, "hidden"))->hide();
    auto* group = box->addChild(new RecordingContainer(log, "group"));
    static_cast<UIContainer*>(group)->addChild(new RecordingElement(log, "inner"));
    log.clear();

    box->hide();
    // Parents come before their children. The child that was already hidden gets no second hide
    // call.
    EXPECT_EQ(log, (UILog{"box.hide", "shown.hide", "group.hide", "inner.hide"}));
    // Hiding the container leaves the children's own flags alone; only the second child, hidden
    // before, has its flag set. That is how showing the box can bring back exactly what was
    // visible.
    for (const UIElement* child : box->getChildren())
        EXPECT_EQ(child->hidden, child == box->getChildren()[1]);

    log.clear();
    box->setVisible(true);
    EXPECT_EQ(log, (UILog{"box.show", "shown.show", "group.show", "inner.show"}));
}

TEST(UIContainer, ADirtyChildMakesTheContainerDirtyUntilItIsCleared)
{
    UILog log;
    auto box = containerAt100(log);
    auto* first = box->addChild(new RecordingElement(log, "first"));
    auto* second = box->addChild(new RecordingElement(log, "second"));
    box->setDirty(false);
    first->setDirty(false);
    second->setDirty(true);

    EXPECT_TRUE(box->isDirty());
    // Reads the field and not the method: isDirty has stored the child's answer in the container.
    // Cleaning the child is therefore not enough, and the container stays dirty until its own flag
    // is cleared.
    EXPECT_TRUE(box->dirty); // the answer is kept
    second->setDirty(false);
    EXPECT_TRUE(box->isDirty());
    box->setDirty(false);
    EXPECT_FALSE(box->isDirty());

    // Hidden, the container answers with its own flag.
    second->setDirty(true);
    // Sets the flag directly, so no hide hook runs that could touch the dirty state. The dirty
    // child is no longer asked.
    box->hidden = true;
    EXPECT_FALSE(box->isDirty());
}

TEST(UIContainer, ClearAndTheDestructorDeleteTheWholeSubtree)
{
    UILog log;
    int destroyed = 0;
    auto box = containerAt100(log);
    // The counter is attached before the element is handed over, because from then on the parent
    // decides when it is deleted.
    auto addCounted = [&](UIContainer& parent, RecordingElement* element) {
        element->destructions = &destroyed;
        parent.addChild(element);
    };
    addCounted(*box, new RecordingElement(log, "a"));
    auto* group = new RecordingContainer(log, "group");
    group->destructions = &destroyed;
    box->addChild(group);
    addCounted(*group, new RecordingElement(log, "inner"));

    box->setDirty(false);
    box->clear();
    // Three deletions: a, the group, and the group's own child, which goes with it.
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(box->getChildren().empty());
    EXPECT_TRUE(box->dirty);

    addCounted(*box, new RecordingElement(log, "b"));
    box.reset();
    // Only b is added to the count of 3. The box has no counter attached, so its own destruction
    // does not show.
    EXPECT_EQ(destroyed, 4);
}

TEST(UIContainer, RemovingHandsTheChildBackAndLeavesNonChildrenAlone)
{
    UILog log;
    auto box = containerAt100(log);
    auto* a = box->addChild(new RecordingElement(log, "a"));
    auto* b = box->addChild(new RecordingElement(log, "b"));
    auto* c = box->addChild(new RecordingElement(log, "c"));
    RecordingElement stranger(log, "stranger");

    box->setDirty(false);
    // Removing an element that is not a child changes neither the list nor the dirty flag.
    box->removeChild(&stranger);
    EXPECT_FALSE(box->dirty);
    EXPECT_EQ(box->getChildren(), (std::vector<UIElement*>{a, b, c}));

    box->removeChild(b);
    // removeChild does not delete, so the caller now owns the element. The unique_ptr frees it at
    // the end of the test, after its last use below.
    std::unique_ptr<UIElement> removed(b);
    EXPECT_TRUE(box->dirty);
    EXPECT_EQ(box->getChildren(), (std::vector<UIElement*>{a, c}));
    EXPECT_EQ(b->lower, glm::vec2(100.0f)); // still absolute
}

TEST(UIContainer, TheParentOfAnElementIsFoundThroughTheWholeSubtree)
{
    UILog log;
    auto box = containerAt100(log);
    auto* child = box->addChild(new RecordingElement(log, "child"));
    auto* group = static_cast<UIContainer*>(box->addChild(new RecordingContainer(log, "group")));
    auto* inner = group->addChild(new RecordingElement(log, "inner"));
    RecordingElement stranger(log, "stranger");

    EXPECT_EQ(box->getParentOf(child), box.get());
    EXPECT_EQ(box->getParentOf(inner), group);
    EXPECT_EQ(box->getParentOf(&stranger), nullptr);
    // The search starts with the children, so the container is not found as part of its own
    // subtree and the answer is null, as for a stranger.
    EXPECT_EQ(box->getParentOf(box.get()), nullptr);
}

TEST(UIContainer, UpdateAndResetWalkTheChildrenInOrder)
{
    UILog log;
    auto box = containerAt100(log);
    box->addChild(new RecordingElement(log, "a"));
    box->addChild(new RecordingElement(log, "b"))->hide();
    // Leaves the mouse inside both the box and a, which is why these two report hover in the
    // update below.
    deliver(*box, mouseMove(150.0f, 125.0f));
    log.clear();

    // The box updates its children after itself, and its own hover comes last, once they are done.
    box->update();
    // Hidden children are updated too; hover is each element's own.
    EXPECT_EQ(log, (UILog{"box.update", "a.update", "a.hover", "b.update", "box.hover"}));
    log.clear();
    box->reset();
    EXPECT_EQ(log, (UILog{"box.reset", "a.reset", "b.reset"}));

    Rect cell;
    cell.setBounds(glm::vec2(10.0f), glm::vec2(70.0f, 40.0f));
    // The container asks for the whole cell, 70 - 10 by 40 - 10, while the element below answers
    // 50 x 50 for the same cell.
    EXPECT_EQ(box->getPreferredSize(cell), glm::vec2(60.0f, 30.0f));
    EXPECT_EQ(box->getChildren()[0]->getPreferredSize(cell), glm::vec2(50.0f, 50.0f));
}
