// What the debug overlay's timing figures cost a frame. The client computes
// them every frame, shown or not: it adds the frame's profiler tree to the
// history of the last 60, writes the history's average tree as text and
// appends the three lines of the frame durations (FrameTimeOverlay::add).
// The goal: the step stays under 0.5 ms.
//
// overlayStep: FrameTimeOverlay::add of one frame's tree into a full history
// (60 trees), the text returned. profilerHistoryAdd, the baseline: the same
// tree given to ProfilerHistory::add alone, into a full history. Each tree
// has 20 sections, shaped as a frame of the client: a root with render,
// input (three sections), update (a state with nested steps) and present.
// The program prints the step's time as a multiple of the baseline's.
//
// What a turret's tooltip costs: the building inventory and the HUD's
// notifications ask for tooltips while they draw. turretTooltipCached:
// makeTurretTooltip of a generated turret (one Railgun) with the thread's
// tooltip script loaded, as every tooltip after the first finds it.
// turretTooltipLoading, the baseline: the same call after
// clearTooltipScriptCache, so that each call loads and runs
// "data/scripts/lib/tooltipmaker.lua" afresh (the first tooltip of a thread,
// and the first after Ctrl+F5). The goal: the cached call at most a fifth of
// the loading one. Run from the source root, where the script lies.

#include "RatioReporter.h"

#include "Game/TurretGenerator.h"
#include "Game/TurretTemplate.h"
#include "Ildermoor/Client/FrameTimeOverlay.h"
#include "Ildermoor/Session/TooltipMakers.h"
#include "Ildermoor/Session/TooltipScriptCache.h"
#include "Plans/Material.h"
#include "Utilities/ProfilerHistory.h"
#include "Utilities/ProfilerSection.h"
#include "Utilities/Random.h"
#include "Utilities/Rarity.h"
#include "Utilities/Seed.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

// A closed section of the given milliseconds in the parent.
ProfilerSection& addTimedSection(ProfilerSection& parent, const std::string& name, double milliseconds)
{
    ProfilerSection& section = parent.addChild(name, 0.0);
    section.total = milliseconds / 1000.0;
    return section;
}

// A finished frame of 20 sections.
ProfilerSection benchFrameTree()
{
    ProfilerSection root("root", 0.0);
    root.total = 0.016;
    addTimedSection(root, "render", 6.0);
    ProfilerSection& input = addTimedSection(root, "input", 0.3);
    addTimedSection(input, "input update", 0.1);
    addTimedSection(input, "game input update", 0.1);
    addTimedSection(input, "passing events to state", 0.1);
    ProfilerSection& update = addTimedSection(root, "update", 8.0);
    ProfilerSection& session = addTimedSection(update, "state update", 7.5);
    ProfilerSection& scene = addTimedSection(session, "update scene", 5.0);
    for (const char* step : {"update components", "collect garbage", "update collision", "update shots",
                             "update scripts"})
        addTimedSection(scene, step, 0.8);
    ProfilerSection& player = addTimedSection(session, "update player", 2.0);
    addTimedSection(player, "player scripts", 1.0);
    addTimedSection(player, "player state", 0.8);
    addTimedSection(session, "update hud", 0.4);
    addTimedSection(update, "sound", 0.2);
    addTimedSection(root, "present", 1.0);
    return root;
}

// Either runs into a full history.
template <typename History> void fillBenchHistory(History& history, const ProfilerSection& frame)
{
    for (std::size_t added = 0; added < ProfilerHistory::capacity; ++added)
        history.add(frame);
}

void overlayStep(benchmark::State& state)
{
    const ProfilerSection frame = benchFrameTree();
    FrameTimeOverlay overlay;
    fillBenchHistory(overlay, frame);
    for (auto _ : state)
        benchmark::DoNotOptimize(overlay.add(frame));
}
BENCHMARK(overlayStep);

void profilerHistoryAdd(benchmark::State& state)
{
    const ProfilerSection frame = benchFrameTree();
    ProfilerHistory history;
    fillBenchHistory(history, frame);
    for (auto _ : state)
    {
        history.add(frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(profilerHistoryAdd);

// A Railgun of Devoriv, rarity Rare, the same in every run.
TurretTemplate benchTooltipTurret()
{
    Random random(Seed(uint64_t(4847)));
    return TurretGenerator(random).generate(6, 120.0f, 10, Material(2), Rarity(2));
}

void turretTooltipCached(benchmark::State& state)
{
    const TurretTemplate turret = benchTooltipTurret();
    clearTooltipScriptCache();
    makeTurretTooltip(turret);
    for (auto _ : state)
        benchmark::DoNotOptimize(makeTurretTooltip(turret));
}
BENCHMARK(turretTooltipCached);

void turretTooltipLoading(benchmark::State& state)
{
    const TurretTemplate turret = benchTooltipTurret();
    for (auto _ : state)
    {
        clearTooltipScriptCache();
        benchmark::DoNotOptimize(makeTurretTooltip(turret));
    }
    clearTooltipScriptCache();
}
BENCHMARK(turretTooltipLoading);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("overlayStep", "profilerHistoryAdd");
    reporter.compare("turretTooltipCached", "turretTooltipLoading");
    return runWithRatios(argc, argv, reporter);
}
