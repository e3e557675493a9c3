// The thruster jets of a busy sector, for SceneRenderingBench.cpp: 20 craft
// in view of the camera, each with 50 thruster blocks of 2 x 2 x 2 (spacing
// 0.4, so up to 25 emission points per face) in a 10 x 5 wall with a hull
// wall behind it, yawing and pitching at full steering at rest, so that every
// thruster fires two faces each frame, the +z face with sparks at 25 points
// or the -z face against the hull with none; the scene's adders only count
// the sparks.
//
// thrusterUpdateCached: ThrusterEffect::update, which keeps each craft's
// emission points (with their neighbour tests in the craft's BSP tree) from
// frame to frame. thrusterUpdateUncached: the same update after the caches
// were cleared, so that every face's points are computed anew, as an effect
// without the cache would do every frame. The program prints the second's
// time as a multiple of the first's, meant to be at least 5.
#pragma once

#include "Components/BoundingSphere.h"
#include "Components/BspTree.h"
#include "Components/ControlUnit.h"
#include "Components/Engine.h"
#include "Components/Entity.h"
#include "Components/EntityDescriptor.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Thrusters.h"
#include "Components/Velocity.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"
#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Ildermoor/SceneRendering/Craft/ThrusterEffect.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Scene/FakeScene.h"
#include "Scene/IClientScene.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <glm/vec3.hpp>

namespace thrusterEffectBench
{

constexpr int craftCount = 20;
constexpr int thrustersPerCraft = 50;
constexpr float frameTime = 1.0f / 60.0f;

// A scene that counts the sparks added to it.
class SparkCountingScene final : public FakeScene, public IClientScene
{
public:
    void addExplosion(const glm::vec3&, float) override {}
    void addDustCloud(const glm::vec3&, float, const Color&) override {}
    void addGlow(const glm::vec3&, float, const Color&) override {}
    void addSpark(const glm::vec3&, const glm::vec3&, float, float, const Color&) override {}
    void addSparks(const glm::vec3& position, const glm::vec3&, float, float, const Color&, float, int) override
    {
        ++sparks;
        benchmark::DoNotOptimize(position);
    }
    void addDust(const glm::vec3&, float, const Color&, float) override {}
    IClientPlayer* getPlayer() override { return nullptr; }
    Scene& getScene() override { return *this; }
    StructuralIntegrityEffect* getStructuralIntegrityEffect() override { return nullptr; }
    const LightSetup* getLighting() const override { return nullptr; }

    int64_t sparks = 0;
};

// The thruster wall in front (z = 0) and the hull wall behind it (z = -2).
inline BlockPlan thrusterWall()
{
    BlockPlan plan;
    for (int i = 0; i < thrustersPerCraft; ++i)
    {
        const glm::vec3 place(2.0f * float(i % 10), 2.0f * float(i / 10), 0.0f);
        plan.addBlock(place, glm::vec3(2.0f), i == 0 ? -1 : 0, -1, Color(), Material(1), Matrix(),
                      ThrusterEffect::thrusterBlockType);
        plan.addBlock(place - glm::vec3(0.0f, 0.0f, 2.0f), glm::vec3(2.0f), 0, -1, Color(), Material(1), Matrix(), 1);
    }
    return plan;
}

// Four rows of five craft, 90 to 130 units ahead of a camera at the origin
// that looks along +z.
inline void fillSector(SparkCountingScene& scene)
{
    const BlockPlan plan = thrusterWall();
    for (int index = 1; index <= craftCount; ++index)
    {
        EntityDescriptor descriptor;
        descriptor.index = index;
        descriptor.addComponent(cp::EntityType(1, nullptr));
        const int slot = index - 1;
        static_cast<cp::Position&>(*descriptor.addComponent(cp::Position()))
            .jumpTo(glm::vec3(25.0f * float(slot % 5) - 59.0f, 12.0f * float(slot / 5) - 28.0f,
                              90.0f + 8.0f * float(slot / 5)));
        static_cast<cp::Plan&>(*descriptor.addComponent(cp::Plan())).setPlan(plan);
        descriptor.addComponent(cp::BoundingSphere());
        descriptor.addComponent(cp::BspTree());
        descriptor.addComponent(cp::Thrusters());
        descriptor.addComponent(cp::Engine());
        descriptor.addComponent(cp::Velocity());
        descriptor.addComponent(cp::ControlUnit());
        Entity* craft = scene.createEntity(descriptor);
        craft->get<cp::Engine>().maxVelocity = 100.0;
        cp::ControlUnit& control = craft->get<cp::ControlUnit>();
        control.actions = cp::ControlUnit::yawLeft | cp::ControlUnit::pitchUp;
    }
}

template <typename BeforeUpdate> void thrusterFrames(benchmark::State& state, BeforeUpdate beforeUpdate)
{
    ScopedRendering rendering;
    Camera camera;
    camera.lookAt(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    rendering->setCamera(camera);
    SparkCountingScene scene;
    fillSector(scene);
    ThrusterEffect effect(&scene);
    effect.update(frameTime);
    const int64_t sparksPerFrame = scene.sparks;
    for (auto _ : state)
    {
        beforeUpdate(effect);
        effect.update(frameTime);
    }
    if (effect.getCaches().size() != std::size_t(craftCount) || sparksPerFrame == 0)
        state.SkipWithError("not every craft fired its thrusters");
    state.counters["sparks"] = double(sparksPerFrame);
    state.SetItemsProcessed(state.iterations() * craftCount);
}

inline void thrusterUpdateCached(benchmark::State& state)
{
    thrusterFrames(state, [](ThrusterEffect&) {});
}
BENCHMARK(thrusterUpdateCached)->Unit(benchmark::kMicrosecond);

inline void thrusterUpdateUncached(benchmark::State& state)
{
    thrusterFrames(state, [](ThrusterEffect& effect) { effect.clearCaches(); });
}
BENCHMARK(thrusterUpdateUncached)->Unit(benchmark::kMicrosecond);

} // namespace thrusterEffectBench
