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

#include "RatioReporter.h"

#include "Ildermoor/Client/FrameTimeOverlay.h"
#include "Utilities/ProfilerHistory.h"
#include "Utilities/ProfilerSection.h"

#include <benchmark/benchmark.h>

#include <cstddef>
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

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    reporter.compare("overlayStep", "profilerHistoryAdd");
    return runWithRatios(argc, argv, reporter);
}
