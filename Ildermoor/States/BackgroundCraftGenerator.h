// The craft that the loading screen and the main menu show behind their texts,
// grown on a worker thread of their own (BackgroundCraftWorker.h).
//
// Every background craft comes from one replaceable function, so that tests
// can hand a small plan over at once, delay it or throw. The default grows,
// every random value drawn from the calling thread's threadRandom, in this
// order:
// - LoadingStation: a station style description (makeStationStyleDescription),
//   its style (CraftStyleGenerator, generateCraftStyle), the target volume
//   getInt(10000, 30000), a seed (createSeed); at most 7500 placement rounds.
// - LoadingShip: the same with a ship style description (flag clear), the
//   volume getInt(500, 3000) and at most 2000 rounds.
// - MenuCraft: a plain Faction whose index is getInt(0, 200000); getBool
//   chooses its station style "Style A" and the volume 50000, or its ship
//   style "Style A" and 5000; a seed (createSeed); at most 7500 rounds.
// Every plan is scaled to its target volume (PlanGenerator::generate).
//
// Errors: whatever the function throws passes through generate.
//
// Threads: generate runs on any thread, several at once; it calls a copy of
// the function installed at that moment, taken under a lock, so install may
// be called while workers run (they finish with the function they took).
#pragma once

#include <functional>

class BlockPlan;

enum class BackgroundCraft : int
{
    // The loading screen's picture modes 0 and 1.
    LoadingStation = 0,
    LoadingShip = 1,
    // The main menu's craft, a ship or a station.
    MenuCraft = 2,
};

class BackgroundCraftGenerator
{
public:
    using Function = std::function<BlockPlan(BackgroundCraft craft)>;

    // The installed function's plan for the craft.
    static BlockPlan generate(BackgroundCraft craft);
    // Makes the function (the default for an empty one) the one that generate
    // calls; returns the one before (empty for the default).
    static Function install(Function function);
    // The default's plan for the craft.
    static BlockPlan generateDefault(BackgroundCraft craft);

private:
    static BlockPlan generateLoadingScreenCraft(bool station);
    static BlockPlan generateMenuCraft();
};
