// The session's handlers of building mode's requests: their checks, their
// refusal texts on the HUD, the turrets they give back and the undo steps
// they take.

#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/LocalPositioner.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Components/Turret.h"
#include "Components/Turrets.h"
#include "Components/Weapons.h"
#include "Game/Inventory/Inventory.h"
#include "Game/InventoryTurret.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Session/ClientScene.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/Sound/Sound.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Messages/AddBlockTemplateMessage.h"
#include "Messages/BuildTurretMessage.h"
#include "Messages/ChangeBlockMessage.h"
#include "Messages/RemoveBlockMessage.h"
#include "Messages/RemoveTurretMessage.h"
#include "Messages/RepairShipMessage.h"
#include "Messages/SetBlockPlanMessage.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Material.h"
#include "Plans/PlanHelpers.h"
#include "SessionTesting.h"
#include "Utilities/Color.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The first three are block types, the last three material tiers. Both are plain ints, so swapping
// one for the other still compiles.
constexpr int requestHull = 1;
constexpr int requestThruster = 7;
constexpr int requestShieldGenerator = 50;
constexpr int requestIron = 0;
constexpr int requestDoredir = 3;
constexpr int requestDizovo = 4;

} // namespace

// Gives each test a fresh session whose craft already exists. A test puts its own plan on the
// craft, sends a request message to the session and then compares plan, turrets, inventory,
// notices and undo steps with the state before.
class SessionBuildingRequestsTest : public testing::Test
{
protected:
    SessionBuildingRequestsTest()
    {
        // The session makes its craft in the first update, so getCraft would still return nullptr
        // before this line.
        session->update(0.016f, false);
        craft = session->getCraft();
        // Set after the first update, so the count starts at 0 with the test's own requests.
        session->setUndoStepListener([this] { ++undoSteps; });
    }

    // A 10 x 2 x 10 hull block (index 0) at the origin: its top face lies at y = 1.
    static BlockPlan plate(int tier)
    {
        // The size is the full extent around the centre: x and z run from -5 to 5 and y from -1 to
        // 1, so a turret at x = 3.5 still stands on the plate. Parent -1 makes the block the root
        // of the plan.
        BlockPlan plan;
        plan.addBlock(glm::vec3(0.0f), glm::vec3(10.0f, 2.0f, 10.0f), -1, 0, Color(0xff808080), Material(tier),
                      Matrix(), requestHull);
        return plan;
    }

    // Parent and index come before position and size here, while BlockPlan::addBlock takes them
    // after. The type is a hull block unless the caller names another.
    static void addBlock(BlockPlan& plan, int parent, int index, const glm::vec3& position, const glm::vec3& size,
                         int tier, int type = requestHull)
    {
        plan.addBlock(position, size, parent, index, Color(0xff808080), Material(tier), Matrix(), type);
    }

    // This and turrets() go through the craft pointer taken in the constructor. They keep reading
    // that craft even after a test gives the player another one or none.
    cp::Plan& plan() const { return craft->get<cp::Plan>(); }
    cp::Turrets& turrets() const { return craft->get<cp::Turrets>(); }
    Inventory& inventory() const { return *session->getPlayer()->getInventory(); }
    Coordinates sector() const { return session->getScene()->getSector(); }

    // The inventory position of a starting turret whose weapons are of the tier.
    uint32_t turretOf(int tier) const
    {
        // The first match wins. The starting stock is sorted by tier with seven stacks each, so
        // Dizovo, tier 4, begins at position 28.
        for (uint32_t position = 0; position < inventory().size(); ++position)
        {
            const auto turret = inventory().get<TurretTemplate>(position);
            if (turret && turret->getWeapons().getMaterial().tier == tier)
                return position;
        }
        // A function that returns a value cannot use a fatal assertion, so the test is marked as
        // failed and goes on with position 0.
        ADD_FAILURE() << "no turret of tier " << tier;
        return 0;
    }

    uint32_t turretsInInventory() const
    {
        // Sums the amounts instead of counting positions, so a turret given back adds one whether
        // it joins a stack or opens a new one.
        uint32_t total = 0;
        for (uint32_t position = 0; position < inventory().size(); ++position)
            total += inventory().amount(position);
        return total;
    }

    // Face 3 is the top of a block, towards positive y. The tests also use face 2 for the bottom
    // and face 0 for the side towards negative x. The position must lie on the named face of the
    // named block.
    void buildTurret(const glm::vec3& position, int blockIndex, uint32_t inventoryPosition, int face = 3)
    {
        BuildTurretMessage request(sector(), craft->getIndex(), position, face, blockIndex, int(inventoryPosition));
        session->buildTurret(request);
    }

    // How many notifications and sounds there are before a request.
    struct NoticeMark
    {
        size_t notices = 0;
        size_t sounds = 0;
    };

    // Take the mark right before the request, since newNotice reports whatever came after it.
    NoticeMark noticeMark() const { return {session.notifications().size(), errorSoundsPlayed()}; }

    // The text of the refusal shown since the mark, or "" when none was. A
    // refusal whose text is listed already only refreshes it, but its error
    // sound plays all the same.
    std::string newNotice(const NoticeMark& mark) const
    {
        // Either sign is enough. When two requests in a row are refused with the same text, as in
        // the last two cases of the turret removal test, the list keeps its length and only the
        // sound count rises; the last entry is then still the right text.
        const bool shown = session.notifications().size() > mark.notices || errorSoundsPlayed() > mark.sounds;
        return shown && !session.notifications().empty() ? session.notifications().back().text : std::string();
    }

    // The sound manager is shared by the whole process and may hold sounds from before the test,
    // so only the difference between two calls says something.
    static size_t errorSoundsPlayed()
    {
        size_t played = 0;
        for (const auto& sound : SoundManager::instance()->getSounds())
        {
            const std::string name = sound->getPath().filename().string();
            // The conditional operator binds weaker than the comparisons and the "or", so the
            // whole condition decides between 1 and 0.
            played += name == "error1.wav" || name == "error2.wav" ? 1 : 0;
        }
        return played;
    }

    // With an arrow this reaches the Session itself, with a dot the wrapper's own helpers such as
    // notifications().
    SessionOnTestClient session;
    // Belongs to the scene, not to the fixture, and is not updated when the player's craft
    // changes.
    Entity* craft = nullptr;
    int undoSteps = 0;
};

TEST_F(SessionBuildingRequestsTest, ATemplateIsAttachedWithForbiddenBlocksTurnedIntoHullAtFullDurability)
{
    plan().setPlan(plate(requestIron));
    BlockPlan blockTemplate;
    // The cube spans y from 1 to 2 and so rests on the plate's top face without cutting into it.
    addBlock(blockTemplate, -1, 0, glm::vec3(0.0f, 1.5f, 0.0f), glm::vec3(1.0f), requestIron,
             requestShieldGenerator);
    AddBlockTemplateMessage request(sector(), craft->getIndex(), 0, 0, blockTemplate, true);
    const NoticeMark notices = noticeMark();
    session->addBlockTemplate(request);

    EXPECT_EQ(newNotice(notices), "");
    ASSERT_EQ(plan().getItems().size(), 2u);
    const BlockPlanItem* added = nullptr;
    // The test does not rely on the index the new block gets; it takes the block that is not the
    // plate's index 0.
    for (const BlockPlanItem& item : plan().getItems())
        if (item.index != 0)
            added = &item;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->block.blockIndex, requestHull);
    EXPECT_EQ(added->block.material.tier, requestIron);
    // Needed beside the next check, which would also hold if both durabilities were 0.
    EXPECT_GT(added->maxDurability, 0.0f);
    EXPECT_EQ(added->durability, added->maxDurability);
    EXPECT_EQ(undoSteps, 1);
}

TEST_F(SessionBuildingRequestsTest, ARefusedTemplateShowsWhyAndTakesNoUndoStep)
{
    struct Case
    {
        const char* name;
        glm::vec3 position;
        int parent;
        int attach;
        bool check;
        const char* refusal;
    };
    // The first cube spans -0.5 to 0.5 on each axis and lies wholly inside the plate, whose y runs
    // from -1 to 1. Plate and template both hold just index 0, so parent 7 and attach block 5
    // match nothing.
    const std::vector<Case> cases = {
        {"inside the plate", glm::vec3(0.0f), 0, 0, true,
         "You cannot build this. A block overlaps too much with another block."},
        {"unknown parent", glm::vec3(0.0f, 1.5f, 0.0f), 7, 0, false, "Parent not found."},
        {"unknown attach block", glm::vec3(0.0f, 1.5f, 0.0f), 0, 5, false, "Attach block not found."},
    };
    // Set once for all cases: a refused template must leave the single block alone, so the next
    // case starts from the same plate.
    plan().setPlan(plate(requestIron));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlockPlan blockTemplate;
        addBlock(blockTemplate, -1, 0, c.position, glm::vec3(1.0f), requestIron);
        AddBlockTemplateMessage request(sector(), craft->getIndex(), c.parent, c.attach, blockTemplate, c.check);
        const NoticeMark notices = noticeMark();
        session->addBlockTemplate(request);
        EXPECT_EQ(newNotice(notices), c.refusal);
        EXPECT_EQ(plan().getItems().size(), 1u);
    }
    // Has to come before the accepted template below, which takes a step.
    EXPECT_EQ(undoSteps, 0);

    // Without the check flag only parent and attach block are asked for.
    BlockPlan overlapping;
    // The same cube inside the plate that the first case was refused for.
    addBlock(overlapping, -1, 0, glm::vec3(0.0f), glm::vec3(1.0f), requestIron);
    AddBlockTemplateMessage unchecked(sector(), craft->getIndex(), 0, 0, overlapping, false);
    session->addBlockTemplate(unchecked);
    EXPECT_EQ(plan().getItems().size(), 2u);
    EXPECT_EQ(undoSteps, 1);
}

TEST_F(SessionBuildingRequestsTest, TurretsAreBuiltFromTheInventoryWhichKeepsThem)
{
    BlockPlan dizovoPlate = plate(requestDizovo);
    // The thruster spans y from -3 to -1. It touches the plate's underside, and its own bottom
    // face at y = -3 is where the thruster case below aims.
    addBlock(dizovoPlate, 0, 1, glm::vec3(0.0f, -2.0f, 0.0f), glm::vec3(2.0f), requestDizovo, requestThruster);
    plan().setPlan(dizovoPlate);
    const uint32_t dizovoTurret = turretOf(requestDizovo);
    // The stack must still hold 100 after two turrets were built from it.
    ASSERT_EQ(inventory().amount(dizovoTurret), 100u);

    buildTurret(glm::vec3(-3.5f, 1.0f, 0.0f), 0, dizovoTurret);
    buildTurret(glm::vec3(3.5f, 1.0f, 0.0f), 0, dizovoTurret);
    ASSERT_EQ(turrets().getTurrets().size(), 2u);
    EXPECT_EQ(inventory().amount(dizovoTurret), 100u);
    const Entity& built = *turrets().getTurrets().front()->getEntity();
    // The position in the request is in the craft's own space, so it has to come back unchanged as
    // the turret's local position. The turret's up direction equals the face it was built on.
    const Matrix& local = built.get<cp::LocalPositioner>().getLocalTransform();
    EXPECT_EQ(local.getPosition(), glm::vec3(-3.5f, 1.0f, 0.0f));
    EXPECT_EQ(gut::getUpDirection(local).value, 3);
    // The part is the index of the block that carries the turret. A turret depends on it when
    // blocks are removed.
    EXPECT_EQ(turrets().getTurrets().front()->part, 0);

    struct Case
    {
        const char* name;
        glm::vec3 position;
        int block;
        uint32_t inventoryPosition;
        int face;
        const char* refusal;
    };
    // The point (0, 1, 3.5) is a free spot on top of the plate, so in the cases that aim there the
    // odd value named by the case is what the session has to notice.
    const std::vector<Case> cases = {
        {"free inventory position", glm::vec3(0.0f, 1.0f, 3.5f), 0, 100000u, 3,
         "You don't have any of this turret."},
        {"on the thruster", glm::vec3(0.0f, -3.0f, 0.0f), 1, dizovoTurret, 2,
         "You cannot build a turret at this place. You cannot build a turret onto a thruster."},
        {"on a built turret", glm::vec3(-3.5f, 1.0f, 0.0f), 0, dizovoTurret, 3,
         "You cannot build a turret at this place. There is already a turret at this position."},
        // The text names the turret's material.
        {"of the wrong material", glm::vec3(0.0f, 1.0f, 3.5f), 0, turretOf(requestDoredir), 3,
         "You must place the turret on a block made of Doredir."},
        // A block or face the craft cannot have is ignored without a word.
        {"on an unknown block", glm::vec3(0.0f, 1.0f, 3.5f), 42, dizovoTurret, 3, ""},
        {"on no face", glm::vec3(0.0f, 1.0f, 3.5f), 0, dizovoTurret, 9, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const NoticeMark notices = noticeMark();
        buildTurret(c.position, c.block, c.inventoryPosition, c.face);
        EXPECT_EQ(newNotice(notices), c.refusal);
        EXPECT_EQ(turrets().getTurrets().size(), 2u);
    }
    // Neither the two accepted turrets nor the refused ones took a step; block changes do.
    EXPECT_EQ(undoSteps, 0);
}

// Here a tier 4 turret meets a tier 3 block. The case above refuses a tier 3 turret on a tier 4
// block, so a higher tier of the block does not help either: the materials have to match.
TEST_F(SessionBuildingRequestsTest, DizovoTurretsNeedADizovoBlock)
{
    plan().setPlan(plate(requestDoredir));
    const NoticeMark notices = noticeMark();
    buildTurret(glm::vec3(0.0f, 1.0f, 0.0f), 0, turretOf(requestDizovo));
    EXPECT_EQ(newNotice(notices), "You must place the turret on a block made of Dizovo.");
    EXPECT_TRUE(turrets().getTurrets().empty());
}

TEST_F(SessionBuildingRequestsTest, ACraftWithoutTurretsTakesNone)
{
    ShipDescriptor descriptor;
    // Taken out before the entity is created, so the ship enters the scene without the component.
    descriptor.removeComponent(int(cp::Turrets::componentType));
    descriptor.get<cp::Plan>().setPlan(plate(requestIron));
    descriptor.get<cp::Owner>().setFactionIndex(Session::playerFactionIndex);
    const Entity* turretless = session->getScene()->createEntity(descriptor);
    session->getPlayer()->setCraft(turretless->getIndex());
    const NoticeMark notices = noticeMark();
    // The message still carries the index of the fixture's first craft, which can have turrets.
    // The expected refusal fits only the craft the player holds now, so the handler goes by the
    // player's craft and not by the index in the message.
    buildTurret(glm::vec3(0.0f, 1.0f, 0.0f), 0, turretOf(requestIron));
    EXPECT_EQ(newNotice(notices), "You cannot build turrets onto this entity.");
}

TEST_F(SessionBuildingRequestsTest, RemovedBlocksGiveTheirTurretsBackFirst)
{
    // Block 1 hangs below the plate, block 2 below block 1 only; block 3,
    // another child of block 1, touches the plate as well.
    BlockPlan tower = plate(requestIron);
    addBlock(tower, 0, 1, glm::vec3(0.0f, -3.0f, 0.0f), glm::vec3(4.0f), requestIron);
    addBlock(tower, 1, 2, glm::vec3(0.0f, -7.0f, 0.0f), glm::vec3(4.0f), requestIron);
    // Block 3 spans x from 2 to 6 and y from -3 to -1. It meets block 1's side at x = 2 and the
    // plate's underside at y = -1, and the second contact is what keeps it when its parent goes.
    addBlock(tower, 1, 3, glm::vec3(4.0f, -2.0f, 0.0f), glm::vec3(4.0f, 2.0f, 4.0f), requestIron);
    plan().setPlan(tower);
    const uint32_t ironTurret = turretOf(requestIron);
    // One turret for each block, built in the order of the block indices, so entry n of the turret
    // list stands on block n. The checks below rely on that order.
    buildTurret(glm::vec3(0.0f, 1.0f, 0.0f), 0, ironTurret);
    buildTurret(glm::vec3(-2.0f, -3.0f, 0.0f), 1, ironTurret, 0);
    buildTurret(glm::vec3(0.0f, -9.0f, 0.0f), 2, ironTurret, 2);
    buildTurret(glm::vec3(4.0f, -3.0f, 0.0f), 3, ironTurret, 2);
    ASSERT_EQ(turrets().getTurrets().size(), 4u);
    // Remembered to show that the very same entities survive and were not built anew.
    const Entity* onPlate = turrets().getTurrets()[0]->getEntity();
    const Entity* onBlock3 = turrets().getTurrets()[3]->getEntity();
    const uint32_t before = turretsInInventory();

    // Index 2 is gone with block 1 by the time it is read; 9 never was.
    RemoveBlockMessage request(sector(), craft->getIndex(), {1, 2, 9});
    const NoticeMark notices = noticeMark();
    session->removeBlocks(request);
    // Blocks 1 and 2 each give one turret back. Building took none out of the inventory, so the
    // total rises above the starting stock.
    EXPECT_EQ(turretsInInventory(), before + 2);
    EXPECT_EQ(plan().getItems().size(), 2u);
    EXPECT_NE(plan().getBlock(3), nullptr);
    // Block 3 stays on the plate, and so does its turret.
    ASSERT_EQ(turrets().getTurrets().size(), 2u);
    EXPECT_EQ(turrets().getTurrets()[0]->getEntity(), onPlate);
    EXPECT_EQ(turrets().getTurrets()[1]->getEntity(), onBlock3);
    // The craft and its two remaining turrets, which are entities of their own. The two removed
    // ones are already gone without a garbage collection by the test.
    EXPECT_EQ(session->getScene()->getEntities().size(), 3u);
    EXPECT_EQ(newNotice(notices), "");
    // One message is one undo step, however many indices it lists.
    EXPECT_EQ(undoSteps, 1);
}

TEST_F(SessionBuildingRequestsTest, ANewPlanGivesBackTheTurretsThatLostTheirPlace)
{
    BlockPlan twoBlocks = plate(requestIron);
    addBlock(twoBlocks, 0, 1, glm::vec3(0.0f, -3.0f, 0.0f), glm::vec3(4.0f), requestIron);
    plan().setPlan(twoBlocks);
    const uint32_t ironTurret = turretOf(requestIron);
    // The first turret keeps its place under the new plan, the second will be covered, and the
    // third loses the block it hangs from.
    buildTurret(glm::vec3(-3.5f, 1.0f, 0.0f), 0, ironTurret);
    buildTurret(glm::vec3(3.5f, 1.0f, 0.0f), 0, ironTurret);
    buildTurret(glm::vec3(0.0f, -5.0f, 0.0f), 1, ironTurret, 2);
    ASSERT_EQ(turrets().getTurrets().size(), 3u);
    Entity* keeps = turrets().getTurrets()[0]->getEntity();
    const uint32_t before = turretsInInventory();

    // The plate stays and gets a block above the second turret; block 1 goes.
    BlockPlan replacement = plate(requestIron);
    // The new block spans x from 1.5 to 5.5 and y from 1 to 5. It buries the turret at x = 3.5 and
    // leaves the one at x = -3.5 free.
    addBlock(replacement, 0, 5, glm::vec3(3.5f, 3.0f, 0.0f), glm::vec3(4.0f, 4.0f, 4.0f), requestIron);
    SetBlockPlanMessage request(sector(), craft->getIndex(), replacement);
    session->setBlockPlan(request);
    EXPECT_EQ(undoSteps, 1);
    EXPECT_EQ(plan().getItems().size(), 2u);
    // The covered turret and the one on the vanished block, counted at once although both entities
    // still exist.
    EXPECT_EQ(turretsInInventory(), before + 2);
    // The two leave at the scene's next garbage collection.
    EXPECT_EQ(session->getScene()->getEntitiesMarkedForDeletion().size(), 2u);
    // Until this call the turret list would still contain the two marked entities.
    session->getScene()->collectGarbage();
    ASSERT_EQ(turrets().getTurrets().size(), 1u);
    EXPECT_EQ(turrets().getTurrets().front()->getEntity(), keeps);

    // The same plan once more: the remaining turret meets only itself and stays.
    SetBlockPlanMessage again(sector(), craft->getIndex(), replacement);
    session->setBlockPlan(again);
    EXPECT_EQ(turretsInInventory(), before + 2);
    EXPECT_TRUE(session->getScene()->getEntitiesMarkedForDeletion().empty());
    // A plan equal to the present one still counts as a request and takes its step.
    EXPECT_EQ(undoSteps, 2);
}

TEST_F(SessionBuildingRequestsTest, ANewPlanIsCleanedAndATurretIsNotGivenBackTwice)
{
    plan().setPlan(plate(requestIron));
    buildTurret(glm::vec3(0.0f, 1.0f, 0.0f), 0, turretOf(requestIron));
    const uint32_t before = turretsInInventory();
    BlockPlan shield;
    // The only block has index 3, so the turret's block 0 is gone. The cube's top face lies at y =
    // 1 like the plate's did, yet the turret is given back: a block at the same place under
    // another index does not hold it.
    addBlock(shield, -1, 3, glm::vec3(0.0f), glm::vec3(2.0f), requestIron, requestShieldGenerator);
    // No garbage collection runs between the two requests, so the second one meets the turret that
    // the first has already given back.
    for (int request = 0; request < 2; ++request)
    {
        SetBlockPlanMessage message(sector(), craft->getIndex(), shield);
        session->setBlockPlan(message);
    }
    EXPECT_EQ(turretsInInventory(), before + 1);
    ASSERT_EQ(plan().getItems().size(), 1u);
    const BlockPlanItem& item = plan().getItems().front();
    // The forbidden shield generator becomes hull and keeps its material, as it does in a
    // template.
    EXPECT_EQ(item.block.blockIndex, requestHull);
    EXPECT_EQ(item.block.material.tier, requestIron);
    EXPECT_EQ(item.durability, item.maxDurability);
}

TEST_F(SessionBuildingRequestsTest, ATurretIsRemovedOnlyFromItsOwnCraft)
{
    plan().setPlan(plate(requestIron));
    buildTurret(glm::vec3(0.0f, 1.0f, 0.0f), 0, turretOf(requestIron));
    ASSERT_EQ(turrets().getTurrets().size(), 1u);
    const int turretIndex = turrets().getTurrets().front()->getEntity()->getIndex();

    ClientScene& scene = *session->getScene();
    EntityDescriptor ownerless;
    ownerless.addComponent(cp::EntityType(1, nullptr));
    const int ownerlessIndex = scene.createEntity(ownerless)->getIndex();
    // A copy with an owner added, so this entity passes the owner check and fails at the next one,
    // for having no turrets.
    EntityDescriptor owned = ownerless;
    owned.addComponent(cp::Owner());
    const int ownedIndex = scene.createEntity(owned)->getIndex();
    // A ship that can have turrets but does not carry this one, so it gets as far as the search
    // for the turret.
    ShipDescriptor otherShip;
    otherShip.get<cp::Plan>().setPlan(plate(requestIron));
    const int otherShipIndex = scene.createEntity(otherShip)->getIndex();
    // Entity indices count upwards one by one, so a hundred further on lies beyond the entities
    // made here.
    const int missing = ownedIndex + 100;

    struct Case
    {
        int owner;
        int turret;
        std::string refusal;
    };
    // The rows follow the handler's checks from the outside in: the entity exists, it has an
    // owner, it can have turrets, and the turret is among its own. In the last row both entities
    // exist but do not belong together.
    const std::vector<Case> cases = {
        {missing, turretIndex, "Internal error, entity " + std::to_string(missing) + " could not be found."},
        {ownerlessIndex, turretIndex, "This entity has no owner."},
        {ownedIndex, turretIndex, "Internal error, entity " + std::to_string(ownedIndex) + " cannot have turrets."},
        {craft->getIndex(), missing, "Turret could not be found"},
        {otherShipIndex, turretIndex, "Turret could not be found"},
    };
    const uint32_t before = turretsInInventory();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.refusal);
        const NoticeMark notices = noticeMark();
        RemoveTurretMessage request(sector(), c.owner, c.turret);
        session->removeTurret(request);
        EXPECT_EQ(newNotice(notices), c.refusal);
        EXPECT_EQ(turrets().getTurrets().size(), 1u);
    }

    RemoveTurretMessage request(sector(), craft->getIndex(), turretIndex);
    session->removeTurret(request);
    EXPECT_TRUE(turrets().getTurrets().empty());
    EXPECT_EQ(scene.getEntity(turretIndex), nullptr);
    // Unlike a turret that loses its block, one removed on request is not added to the inventory.
    EXPECT_EQ(turretsInInventory(), before);
    EXPECT_EQ(undoSteps, 0);
}

TEST_F(SessionBuildingRequestsTest, AChangedBlockTakesTheColourAndRepairingDoesNothing)
{
    plan().setPlan(plate(requestIron));
    // Type 7 and tier 5 differ from the plate's hull and iron, so taking over either would show in
    // the checks below.
    ChangeBlockMessage paint(sector(), craft->getIndex(), 0, glm::vec3(0.0f), glm::vec3(1.0f), 7, Material(5),
                             Color(0xff123456));
    session->changeBlock(paint);
    const Block::Block& block = plan().getItems().front().block;
    EXPECT_EQ(block.color.toInt(), 0xff123456u);
    // The request's other fields are not used.
    EXPECT_EQ(block.blockIndex, requestHull);
    EXPECT_EQ(block.material.tier, requestIron);
    EXPECT_EQ(undoSteps, 1);

    // Comparing the hash before and after saves comparing the blocks field by field.
    const uint64_t hash = gut::getPlanHash(plan().getBlockPlan());
    RepairShipMessage repair(sector(), craft->getIndex());
    session->repairShip(repair);
    EXPECT_EQ(gut::getPlanHash(plan().getBlockPlan()), hash);
    EXPECT_EQ(undoSteps, 1);
}

TEST_F(SessionBuildingRequestsTest, WithoutACraftEveryRequestIsIgnored)
{
    plan().setPlan(plate(requestIron));
    buildTurret(glm::vec3(0.0f, 1.0f, 0.0f), 0, turretOf(requestIron));
    const int turretIndex = turrets().getTurrets().front()->getEntity()->getIndex();
    const uint64_t hash = gut::getPlanHash(plan().getBlockPlan());
    // Index -1 means no craft. The entity itself stays in the scene, so the messages below still
    // name an existing craft and turret.
    session->getPlayer()->setCraft(-1);
    const NoticeMark notices = noticeMark();

    BlockPlan block;
    addBlock(block, -1, 0, glm::vec3(0.0f, 1.5f, 0.0f), glm::vec3(1.0f), requestIron);
    AddBlockTemplateMessage add(sector(), craft->getIndex(), 0, 0, block, true);
    session->addBlockTemplate(add);
    // Inventory position 100000 is empty and would be refused with a text if there were a craft.
    // Silence shows that the missing craft is noticed first.
    BuildTurretMessage build(sector(), craft->getIndex(), glm::vec3(3.0f, 1.0f, 0.0f), 3, 0, 100000);
    session->buildTurret(build);
    RemoveTurretMessage removeTurret(sector(), craft->getIndex(), turretIndex);
    session->removeTurret(removeTurret);
    SetBlockPlanMessage set(sector(), craft->getIndex(), block);
    session->setBlockPlan(set);
    RemoveBlockMessage remove(sector(), craft->getIndex(), {0});
    session->removeBlocks(remove);
    ChangeBlockMessage paint(sector(), craft->getIndex(), 0, glm::vec3(0.0f), glm::vec3(1.0f), 1, Material(0),
                             Color(0xff123456));
    session->changeBlock(paint);

    // Checked once for all six requests: had one of them got through, the plan, the turrets, the
    // notices or the undo count would differ.
    EXPECT_EQ(gut::getPlanHash(plan().getBlockPlan()), hash);
    EXPECT_EQ(turrets().getTurrets().size(), 1u);
    EXPECT_EQ(newNotice(notices), "");
    EXPECT_EQ(undoSteps, 0);
}
