// Copies and reloads of a craft with a system upgrade, as building mode
// copies the edited craft for its statistics and a save keeps it: the
// upgrade's script starts again without the arguments it was installed with
// and must go on with what it had.

#include "Components/CargoBay.h"
#include "Components/Entity.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Components/ShipDescriptor.h"
#include "Components/ShipSystem.h"
#include "Ildermoor/Building/Statistics/tests/BuildingStatsTesting.h"
#include "Ildermoor/SceneRendering/ClientScripts.h"
#include "Ildermoor/UI/UISandboxScene.h"
#include "Persistence/ColumnElementTypes.h"
#include "Persistence/DataBase.h"
#include "Persistence/DataTable.h"
#include "Plans/BlockPlan.h"
#include "Scripting/Script.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace
{

// The craft's scripts and upgrades written into the tables of a database, as
// a save keeps them, and read into a new ship of the plan.
buildingStatsTesting::StatsTestCraft reloadedUpgradedShip(const Entity& craft, const BlockPlan& plan)
{
    DataBase database;
    DataTable& entities = *database.createTable("entities", columnTypeId<int>);
    entities.newRow(craft.getIndex());
    craft.get<cp::ClientScripts>().saveToTable(entities);
    craft.get<cp::ShipSystem>().saveToTable(entities);

    ShipDescriptor descriptor;
    descriptor.get<cp::Plan>().setPlan(plan);
    descriptor.get<cp::Owner>().setFactionIndex(1);
    descriptor.get<cp::ClientScripts>().loadFromTable(entities);
    descriptor.get<cp::ShipSystem>().loadFromTable(entities);
    return buildingStatsTesting::StatsTestCraft(std::move(descriptor));
}

} // namespace

TEST(UpgradedCraftCopy, ACopyAndAReloadKeepTheCargoExtensionsBonusAndEnergy)
{
    using namespace buildingStatsTesting;
    const BlockPlan plan = blockRow(3, cargoBayBlock);
    StatsTestCraft craft = StatsTestCraft::ship(plan);
    const float plainCargo = craft.entity->get<cp::CargoBay>().getSpace();
    craft.entity->get<cp::ShipSystem>().install(rareCargoExtension(), 0);
    const float cargo = craft.entity->get<cp::CargoBay>().getSpace();
    const double energy = craft.entity->get<cp::ShipSystem>().getRequiredEnergy();
    ASSERT_GT(cargo, plainCargo);
    ASSERT_GT(energy, 0.0);

    testing::internal::CaptureStdout();
    UISandboxScene copyScene;
    Entity* copy = copyScene.copyEntity(*craft.entity);
    StatsTestCraft reloaded = reloadedUpgradedShip(*craft.entity, plan);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.find("cargoextension"), std::string::npos) << log;

    for (const auto& [name, ship] : {std::pair<const char*, Entity*>{"copy", copy}, {"reload", reloaded.entity}})
    {
        SCOPED_TRACE(name);
        auto& system = ship->get<cp::ShipSystem>();
        ASSERT_NE(system.getUpgrade(0), nullptr);
        const Script* script = ship->get<cp::ClientScripts>().getScript(system.getUpgrade(0)->scriptIndex);
        ASSERT_NE(script, nullptr);
        EXPECT_TRUE(script->valid);
        EXPECT_EQ(ship->get<cp::CargoBay>().getSpace(), cargo);
        EXPECT_EQ(system.getRequiredEnergy(), energy);

        // The restarted script knows its bonus: uninstalling takes it away
        // again, and only it.
        system.uninstall(0);
        EXPECT_EQ(ship->get<cp::CargoBay>().getSpace(), plainCargo);
    }
    EXPECT_EQ(craft.entity->get<cp::CargoBay>().getSpace(), cargo);
}
