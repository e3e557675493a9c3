#include "Components/LifeSupport.h"

#include "Components/Crew.h"
#include "Components/Entity.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class DeathLog final : public cp::LifeSupport::CallbackReceiver
{
public:
    void onCrewDied(cp::LifeSupport&, int count) override { deaths.push_back(count); }

    std::vector<int> deaths;
};

// An entity with a crew of the given size and quarters, and a life support
// beside it that is not started, so that updates are driven by hand.
struct Craft
{
    Craft(uint32_t maxSize, uint32_t members) : entity(nullptr), lifeSupport(&entity)
    {
        crew = static_cast<cp::Crew*>(entity.addComponent(int(cp::ComponentType::Crew)));
        crew->setMaxSize(maxSize);
        crew->addMembers(members, 0);
        lifeSupport.receivers.insert(&log);
    }

    Entity entity;
    cp::Crew* crew = nullptr;
    cp::LifeSupport lifeSupport;
    DeathLog log;
};

} // namespace

TEST(LifeSupport, ReserveAndDeathChecks)
{
    struct Case
    {
        double reserve;
        float factor;
        float timeStep;
        uint32_t maxSize;
        uint32_t members;
        double reserveAfter;
        std::vector<int> deaths;
    };
    const Case cases[] = {
        {5.0, 0.5f, 10.0f, 10, 10, 5.0, {1}},   {0.0, 0.0f, 25.0f, 10, 10, 5.0, {1, 1, 1}},
        {0.0, 0.5f, 10.0f, 250, 200, 0.0, {2}}, {0.0, 0.9f, 10.0f, 50, 50, 0.0, {1}},
        {0.0, 0.9f, 10.0f, 50, 40, 0.0, {}},    {100.0, 1.0f, 5.0f, 10, 10, 110.0, {}},
        {115.0, 1.0f, 5.0f, 10, 10, 120.0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reserve);
        Craft craft(c.maxSize, c.members);
        craft.lifeSupport.reserve = c.reserve;
        craft.lifeSupport.setEnergyFactor(c.factor);
        craft.lifeSupport.update(c.timeStep);
        EXPECT_DOUBLE_EQ(craft.lifeSupport.reserve, c.reserveAfter);
        EXPECT_EQ(craft.log.deaths, c.deaths);
        int killed = 0;
        for (int n : c.deaths)
            killed += n;
        EXPECT_EQ(craft.crew->getSize(), c.members - uint32_t(killed));
    }
}

TEST(LifeSupport, ConsumerIdentity)
{
    const cp::LifeSupport lifeSupport;
    EXPECT_EQ(lifeSupport.getName(), "Life Support");
    EXPECT_EQ(lifeSupport.getIcon(), "data/textures/icons/health-normal.png");
    EXPECT_EQ(lifeSupport.getDefaultPriority(), 25);
    EXPECT_DOUBLE_EQ(lifeSupport.reserve, 120.0);
    EXPECT_TRUE(lifeSupport.hasWeakUpdate());
}
