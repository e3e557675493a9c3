// What building the building inventory costs at the start of every
// session, for ClientBench.cpp.
//
// buildingInventoryBuild: a BuildingInventory made in a menu of its own
// over the bench session as at the process's first session (the shared
// block icons released first, untimed): its 350 block icons, the window and
// its lists, the 311 block entries sorted, the quick bar; then
// BuildingInventory::addItem for each of the player's 49 turret positions
// (icon with its count, tooltip, entry, sort); then glFinish. Deleting it is
// not timed. bareIconRenders, the baseline: the same 399 icons rendered
// bare, each into a new 64 x 64 RGBA texture whose frame buffer is then
// released: the 350 pairs of block type and material through
// ui::renderBlockToTexture and the 49 turrets through
// ui::renderTurretTemplateToTexture; then glFinish. The goal: the inventory
// at most 1.3 times the baseline. buildingInventoryBuildShared: the same
// build with the block icons of the inventories before, as every later
// session of the process builds it.
//
// The session comes from ClientBench.cpp's main (inventoryBenchSession).
#pragma once

#include "Game/Inventory/Inventory.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Plans/BlockType.h"
#include "Plans/Material.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace buildingInventoryBench
{

inline Session* inventoryBenchSession = nullptr;

inline void buildInventories(benchmark::State& state, bool sharedIcons)
{
    Session& session = *inventoryBenchSession;
    const uint32_t positions = session.getPlayer()->getInventory()->size();
    UIMenu menu;
    for (auto _ : state)
    {
        if (!sharedIcons)
        {
            state.PauseTiming();
            BuildingInventory::releaseSharedBlockIcons();
            glFinish();
            state.ResumeTiming();
        }
        auto inventory = std::make_unique<BuildingInventory>(&menu, &session);
        for (uint32_t position = 0; position < positions; ++position)
            inventory->addItem(int(position));
        glFinish();

        state.PauseTiming();
        inventory.reset();
        state.ResumeTiming();
    }
}

inline void buildingInventoryBuild(benchmark::State& state)
{
    buildInventories(state, false);
}
BENCHMARK(buildingInventoryBuild)->Unit(benchmark::kMillisecond);

inline void buildingInventoryBuildShared(benchmark::State& state)
{
    buildInventories(state, true);
}
BENCHMARK(buildingInventoryBuildShared)->Unit(benchmark::kMillisecond);

inline void bareIconRenders(benchmark::State& state)
{
    const Inventory& items = *inventoryBenchSession->getPlayer()->getInventory();
    std::vector<std::shared_ptr<TurretTemplate>> turrets;
    for (uint32_t position = 0; position < items.size(); ++position)
        if (auto turret = items.get<TurretTemplate>(position))
            turrets.push_back(turret);
    std::vector<int> blockTypes;
    for (const auto& [id, type] : getBlockTypes())
        blockTypes.push_back(id);
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<Texture>> icons;
        const auto newIcon = [&icons] {
            icons.push_back(std::make_unique<Texture>(64, 64, GL_RGBA));
            return icons.back().get();
        };
        for (const Material& material : Material::all())
            for (const int id : blockTypes)
            {
                Texture* icon = newIcon();
                ui::renderBlockToTexture(*icon, id, material);
                icon->discardFrameBuffer();
            }
        for (const auto& turret : turrets)
        {
            Texture* icon = newIcon();
            ui::renderTurretTemplateToTexture(*icon, *turret);
            icon->discardFrameBuffer();
        }
        glFinish();

        state.PauseTiming();
        icons.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(bareIconRenders)->Unit(benchmark::kMillisecond);

} // namespace buildingInventoryBench
