// The entry test of building mode on craft of the test program's session.

#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Owner.h"
#include "Components/Plan.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/SceneRendering/ClientControlUnit.h"
#include "Ildermoor/Session/ClientPlayer.h"
#include "Ildermoor/Session/tests/SessionTesting.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(PlayerBuildingState, TheEntryTestNamesWhatTheCraftLacks)
{
    struct Case
    {
        const char* name;
        int removedComponent;
        int entityType;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a ship", 0, 1, nullptr},
        {"no owner", int(cp::ComponentType::Owner), 1, "Your craft doesn't meet all requirements for building."},
        {"no control unit", int(cp::ComponentType::ControlUnit), 1,
         "Your craft doesn't meet all requirements for building."},
        {"a drone", 0, 2, "You can't edit your drone. Found a ship first!"},
        {"a fighter", 0, 10, "You can't edit fighters."},
    };
    SessionOnTestClient session;
    session->update(0.016f, false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EntityDescriptor described;
        session->getCraft()->makeDescriptor(described);
        if (c.removedComponent != 0)
            described.removeComponent(c.removedComponent);
        described.replaceComponent(cp::EntityType(c.entityType, nullptr));
        Entity tested(nullptr);
        tested.createComponents(described);
        std::string reason = "untouched";
        const bool allowed = PlayerBuildingState::canEnterBuildingMode(*session->getPlayer(), tested, reason);
        EXPECT_EQ(allowed, c.reason == nullptr);
        EXPECT_EQ(reason, c.reason == nullptr ? "untouched" : c.reason);
    }
}
