// The ship viewer's test scenes about the craft itself: its BSP tree by
// depth, where docks would fit, one block alone, a second craft touching
// it, the time the BSP trees take to find touching blocks, and the
// generation parameters. Shapes go through the debug queues (shown with the
// debug overlay); crafts and text are drawn at once.

#include "ClientShipViewerState.h"
#include "ShipViewerSceneRules.h"
#include "ShipViewerSceneValues.h"

#include "Components/BoundingBox.h"
#include "Components/BspTree.h"
#include "Components/Entity.h"
#include "Components/Intersection.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Generation/CraftStyleDescription.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Plans/BlockPlan.h"
#include "Plans/BspTreeBuilders.h"
#include "Plans/ConvexShapeTests.h"
#include "Plans/Material.h"
#include "Plans/Sphere.h"
#include "Utilities/Color.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Random.h"
#include "Utilities/Timer.h"
#include "Utilities/ValueText.h"

#include <SDL2/SDL_keycode.h>
#include <cmath>
#include <glm/vec3.hpp>
#include <ostream>
#include <set>
#include <sstream>

namespace
{

// The transform without its rotation.
Matrix shipViewerTranslationOf(const Matrix& transform)
{
    // Only the position is copied into a fresh matrix, so a scale in the source is dropped along
    // with the rotation.
    Matrix moved;
    moved.setPosition(transform.getPosition());
    return moved;
}

bool shipViewerSecondCraftKeyPressed(Input& keys)
{
    return keys.isKeyPressed(SDLK_F5) || keys.isKeyPressed(SDLK_F6) || keys.isKeyPressed(SDLK_F7);
}

} // namespace

void ClientShipViewerState::renderBspLevel()
{
    // The tree is built anew from the plan's items on each call, so the scene follows a changed
    // craft without any cache to invalidate. The level chosen by the viewer then decides which
    // nodes are selected for drawing.
    const BlockPlan& plan = shownCraft->get<cp::Plan>().getBlockPlan();
    const Matrix& transform = placementOf(*shownCraft);
    const BspTree<const BlockPlanItem*> tree = gut::constBspTree(plan.getItems());
    const BspLevelSelection selection = selectBspLevel(tree, getSceneLevel());
    Rendering& rendering = requireRendering("ClientShipViewerState::renderBspLevel");

    // Below the deepest level the selected nodes are drawn with the craft's full transform and
    // without block boxes. The early return also means that Return has no effect here.
    if (selection.belowDeepest)
    {
        for (const auto* node : selection.nodes)
            rendering.renderDebugBox(node->box, transform, Color(0.7f, 1.0f, 0.7f), true);
        return;
    }
    // While Return is held, the node boxes lose the craft's rotation but the block boxes further
    // down keep it. For a turned craft the two sets then no longer line up; the changed colours
    // mark this mode.
    const bool plain = input().isKeyDown(SDLK_RETURN);
    const Matrix nodeTransform = plain ? shipViewerTranslationOf(transform) : transform;
    const Color nodeColor = plain ? Color(0.7f, 1.0f, 1.0f) : Color(0.7f, 1.0f, 0.7f);
    const Color itemColor = plain ? Color(1.0f, 0.7f, 0.7f) : Color(1.0f, 0.8f, 0.6f);
    for (const auto* node : selection.nodes)
    {
        rendering.renderDebugBox(node->box, nodeTransform, nodeColor, true);
        // A node without an item list has no blocks of its own to show, so its box alone is drawn.
        if (node->items == nullptr)
            continue;
        // The list holds indices into the tree's entries, not blocks, so each one has to be looked
        // up there to get its box.
        for (const int entry : *node->items)
            rendering.renderDebugBox(tree.getEntries()[std::size_t(entry)].box, transform, itemColor, true);
    }
}

// The search draws from the thread's generator, so it runs once per craft.
void ClientShipViewerState::testDockPlacement()
{
    ShipViewerSceneValues& values = sceneValues();
    // The stored craft is a weak pointer, so the cached result does not keep an old craft alive.
    // If that craft is gone, lock() gives null, which differs from the shown craft and starts a
    // new search, just as a replaced craft does.
    if (!values.dockPlacement || values.dockPlacement->craft.lock() != shownCraft)
    {
        const std::vector<const BlockPlanItem*> blocks =
            dockBlockOrder(shownCraft->get<cp::Plan>().getBlockPlan(), threadRandom());
        values.dockPlacement = {shownCraft, placeTestDocks(blocks, shownCraft->get<cp::BspTree>())};
    }
    Rendering& rendering = requireRendering("ClientShipViewerState::testDockPlacement");
    const Matrix& transform = placementOf(*shownCraft);
    for (const TestedDock& tested : values.dockPlacement->tested)
    {
        const Color color = tested.accepted ? Color(0.0f, 1.0f, 0.0f) : Color(1.0f, 0.0f, 0.0f);
        // The sphere's centre is transformed here, before it is queued, while the approach box
        // below stays in craft coordinates and is passed together with the transform. Green marks
        // an accepted dock and red a refused one.
        rendering.renderDebugSphere(Sphere(transform.transformCoord(tested.dock.position), 0.2f), color);
        rendering.renderDebugBox(tested.dock.getApproachBox(), transform, color, true);
    }
}

void ClientShipViewerState::testSingleBlock()
{
    Input& keys = input();
    // Each keypad key maps to one block type; the order is not numeric, as keypad 1 gives 102 and
    // keypad 2 gives 101.
    const struct
    {
        SDL_Keycode key;
        int blockType;
    } blockKeys[] = {{SDLK_KP_0, 100}, {SDLK_KP_1, 102}, {SDLK_KP_2, 101}, {SDLK_KP_3, 103}};
    for (const auto& blockKey : blockKeys)
        if (keys.isKeyPressed(blockKey.key))
        {
            ShipDescriptor descriptor;
            descriptor.get<cp::Plan>().setPlan(createSingleBlockPlan(glm::vec3(0.0f), glm::vec3(3.0f),
                                                                     blockKey.blockType, MaterialType::Titanium,
                                                                     Color(0xffffffffu), Matrix()));
            // The new entity replaces the shown craft itself, so whatever reads shownCraft
            // afterwards works on the single block. As it is a different object, the dock scene's
            // cached search no longer matches it either.
            auto craft = std::make_shared<Entity>(nullptr);
            craft->createComponents(descriptor);
            shownCraft = std::move(craft);
        }

    ShipViewerSceneValues& values = sceneValues();
    // One key press turns the camera by about 0.126 radians, or 7.2 degrees, so 50 presses make a
    // full circle.
    const float turn = 3.14159f / 25.0f;
    if (keys.isKeyPressed(SDLK_PLUS))
        values.singleBlockAngle += turn;
    if (keys.isKeyPressed(SDLK_MINUS))
        values.singleBlockAngle -= turn;
    // The zoom changes by a factor, not by a fixed step, so it feels alike near and far. From 10,
    // a motion of 1 gives 11.5, and a motion of -1 after that gives 9.775, not 10 again.
    values.singleBlockZoom *= 1.0f + 0.15f * mouseMotion.z;

    const float angle = values.singleBlockAngle;
    const float zoom = values.singleBlockZoom;
    // The eye moves on a circle around the y axis with the zoom as its radius: angle 0 and zoom 10
    // put it at x 0 and z 10, a quarter turn later at x 10 and z 0. The height is taken from the
    // camera as it stands, so the real distance to the origin is larger than the zoom unless that
    // height is 0.
    const glm::vec3 eye(std::sin(angle) * zoom, camera->getPosition().y, std::cos(angle) * zoom);
    camera->lookAt(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    requireRendering("ClientShipViewerState::testSingleBlock").setCamera(*camera);
    consoleLog << "angle: " << angle << std::endl;
    consoleLog << "angleSpeed: " << 0 << std::endl;
    consoleLog << "zoom: " << zoom << std::endl;
    consoleLog << "timePassed: " << frameTime << std::endl;
    std::ostringstream eyeText;
    eyeText << camera->getPosition();
    consoleLog << "eye: " << eyeText.str() << std::endl;
}

void ClientShipViewerState::testCraftIntersection()
{
    ShipViewerSceneValues& values = sceneValues();
    // The second craft is kept between frames so that steering adds up. A new one starts again at
    // the place makeSecondCraft gives it, 20 units along x.
    if (values.intersectionCraft == nullptr || shipViewerSecondCraftKeyPressed(input()))
        values.intersectionCraft = makeSecondCraft();
    Entity& second = *values.intersectionCraft;
    // Steering comes before drawing and testing, so the picture and the result both belong to this
    // frame's position.
    steerSecondCraft(second);
    PlanRenderer(skyBox->getLighting()).renderEntityPlans(&second.get<cp::Plan>());
    if (!shownCraft->get<cp::Intersection>().intersects(second.get<cp::Intersection>()))
        return;
    Rendering& rendering = requireRendering("ClientShipViewerState::testCraftIntersection");
    // Both bounding boxes turn red, each under its own craft's placement, since the boxes are in
    // craft coordinates.
    for (const Entity* craft : {shownCraft.get(), &second})
        rendering.renderDebugBox(craft->get<cp::BoundingBox>(), placementOf(*craft), Color(1.0f, 0.0f, 0.0f),
                                 true);
}

// The broad phase (candidate blocks of both crafts) alone, and with the
// narrow phase (separating-axis tests of the candidates), each over the
// last 60 frames.
void ClientShipViewerState::testBspTiming()
{
    ShipViewerSceneValues& values = sceneValues();
    // This craft is separate from the one in testCraftIntersection, so steering in one scene does
    // not move the craft of the other.
    if (values.timingCraft == nullptr || shipViewerSecondCraftKeyPressed(input()))
        values.timingCraft = makeSecondCraft();
    if (!values.bspTiming)
        values.bspTiming.emplace();
    Entity& second = *values.timingCraft;
    steerSecondCraft(second);

    // These references are taken after the steering, and the whole test below uses them for both
    // crafts.
    const Matrix& shownPlacement = placementOf(*shownCraft);
    const Matrix& secondPlacement = placementOf(second);
    const cp::BspTree& shownTree = shownCraft->get<cp::BspTree>();
    const cp::BspTree& secondTree = second.get<cp::BspTree>();
    const Box& shownBox = shownCraft->get<cp::BoundingBox>();
    const Box& secondBox = second.get<cp::BoundingBox>();

    Timer timer;
    timer.start();
    cp::BspTree::Blocks shownCandidates;
    cp::BspTree::Blocks secondCandidates;
    // With Return held, each tree is asked on its own for the blocks that touch the other craft's
    // bounding box. Otherwise both trees are walked against each other in one call that fills both
    // candidate sets. Holding the key thus compares the cost of the two ways, though both feed the
    // same averages.
    if (input().isKeyDown(SDLK_RETURN))
    {
        shownCandidates = shownTree.getIntersectingBlocksTransformed(secondBox, secondPlacement, shownPlacement);
        secondCandidates = secondTree.getIntersectingBlocksTransformed(shownBox, shownPlacement, secondPlacement);
    }
    else
        bspTreesIntersect(shownTree.getTree(), secondTree.getTree(), secondPlacement * shownPlacement.getInverse(),
                          shownCandidates, secondCandidates);
    values.bspTiming->broadPhase.add(float(timer.getSeconds()));
    Rendering& rendering = requireRendering("ClientShipViewerState::testBspTiming");
    rendering.renderDebugText(bspTimingLine(values.bspTiming->broadPhase), 0, 0);

    // The side with fewer candidates asks the other craft's tree.
    const bool shownAsks = shownCandidates.size() <= secondCandidates.size();
    // These four references must swap together, or boxes would be paired with the wrong placement.
    // With 12 candidates on one side and 300 on the other, the loop below makes 12 tree queries
    // instead of 300; on a tie the shown craft asks.
    const cp::BspTree::Blocks& asking = shownAsks ? shownCandidates : secondCandidates;
    const Matrix& askingPlacement = shownAsks ? shownPlacement : secondPlacement;
    const cp::BspTree& askedTree = shownAsks ? secondTree : shownTree;
    const Matrix& askedPlacement = shownAsks ? secondPlacement : shownPlacement;
    // Sets are used because one block can be found by several candidates. A candidate touching
    // three blocks is stored once among the asking hits, and the three go into the asked hits.
    std::set<const BlockPlanItem*> askingHits;
    std::set<const BlockPlanItem*> askedHits;
    for (const BlockPlanItem* candidate : asking)
        for (const BlockPlanItem* found :
             askedTree.getIntersectingBlocksTransformed(candidate->block.box, askingPlacement, askedPlacement))
            if (satIntersects(candidate->block.box, askingPlacement, found->block.box, askedPlacement))
            {
                askingHits.insert(candidate);
                askedHits.insert(found);
            }
    // The timer was not restarted, so this value counts from before the broad phase and contains
    // it. The cost of the narrow phase is roughly the difference between the two averages.
    values.bspTiming->wholeTest.add(float(timer.getSeconds()));

    // Turns the asking and asked sides back into shown and second craft, so that the colours below
    // do not depend on which side asked.
    const std::set<const BlockPlanItem*>& shownHits = shownAsks ? askingHits : askedHits;
    const std::set<const BlockPlanItem*>& secondHits = shownAsks ? askedHits : askingHits;
    rendering.renderDebugBox(secondBox, secondPlacement, Color(0.0f, 1.0f, 0.0f), true);
    // Candidates are red for the shown craft and yellow for the second, hits blue and cyan. The
    // hits come last in the list, so their boxes are queued after those of the candidates. The
    // members are references to the locals above, so no set is copied.
    const struct
    {
        const std::set<const BlockPlanItem*>& blocks;
        const Matrix& placement;
        Color color;
    } drawn[] = {
        {shownCandidates, shownPlacement, Color(1.0f, 0.0f, 0.0f)},
        {secondCandidates, secondPlacement, Color(1.0f, 1.0f, 0.0f)},
        {shownHits, shownPlacement, Color(0.0f, 0.0f, 1.0f)},
        {secondHits, secondPlacement, Color(0.0f, 1.0f, 1.0f)},
    };
    for (const auto& group : drawn)
        for (const BlockPlanItem* block : group.blocks)
            rendering.renderDebugBox(block->block.box, group.placement, group.color, true);
}

void ClientShipViewerState::renderCraftParameters()
{
    // The block count is read from the plan on each call, so the text follows a replaced craft.
    // The style description is dereferenced and has to be set before this scene runs.
    const std::size_t blocks = shownCraft->get<cp::Plan>().getBlockPlan().getItems().size();
    TextRenderer().renderText(craftParametersText(volumeBudget, blocks, *styleDescription), 10, 300, 0);
}
