// What reading the saved ships costs when a session starts, for
// ClientBench.cpp. The folder: 200 ship files of 500 hull blocks each (an
// 8 x 8 x 8 cube less 12 blocks), in a settings folder of the bench's own.
//
// savedShipsRefresh: SavedShipsWindow::refresh of a window made beforehand:
// the folder listed, the names sorted, each file loaded and an item of its
// plan put into the grid (no thumbnail is drawn: pictures are made when a
// cell is first shown). The grid is emptied between runs, untimed.
// savedShipsLoadOnly, the baseline: the same 200 files, listed beforehand,
// each loaded into a BlockPlan with XmlSerializable::load alone. The goal:
// the refresh at most 1.2 times the baseline.
#pragma once

#include "SmokeRun.h"

#include "Ildermoor/Building/Windows/SavedShipsWindow.h"
#include "Ildermoor/Session/ShipFiles.h"
#include "Ildermoor/UI/UISelection.h"
#include "Persistence/FileListing.h"
#include "Persistence/SettingsFolder.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace savedShipsBench
{

// Ten files in a smoke run.
inline const int shipFiles = benchWorkload(200, 10);
constexpr int blocksPerShip = 500;

// The bench's settings folder, with its ship files, for the lifetime of one
// benchmark; the program's own folder is back afterwards.
class ShipFilesFolder
{
public:
    ShipFilesFolder() : previous(findSettingsFolder())
    {
        setSettingsFolder(base.getPath());
        BlockPlan plan;
        for (int block = 0; block < blocksPerShip; ++block)
        {
            const glm::vec3 position(float(block % 8), float(block / 8 % 8), float(block / 64));
            plan.addBlock(position, glm::vec3(1.0f), block == 0 ? -1 : 0, -1, Color(0xffffffffu), Material(0), Matrix(),
                          1);
        }
        const boost::filesystem::path ships = getShipsFolder();
        plan.save(ships / "ship0.xml", "ship");
        for (int file = 1; file < shipFiles; ++file)
            boost::filesystem::copy_file(ships / "ship0.xml", ships / ("ship" + std::to_string(file) + ".xml"));
    }
    ~ShipFilesFolder() { setSettingsFolder(previous); }
    ShipFilesFolder(const ShipFilesFolder&) = delete;
    ShipFilesFolder& operator=(const ShipFilesFolder&) = delete;

private:
    TemporaryFolder base;
    boost::filesystem::path previous;
};

inline void savedShipsRefresh(benchmark::State& state)
{
    const ShipFilesFolder folder;
    SavedShipsWindow window(nullptr, nullptr);
    for (auto _ : state)
    {
        state.PauseTiming();
        window.getSelection()->clear();
        state.ResumeTiming();

        window.refresh();
    }
    if (window.getSelection()->getCells().size() != std::size_t(shipFiles))
        state.SkipWithError("not every ship was listed");
    state.SetItemsProcessed(state.iterations() * shipFiles);
}
BENCHMARK(savedShipsRefresh)->Unit(benchmark::kMillisecond);

inline void savedShipsLoadOnly(benchmark::State& state)
{
    const ShipFilesFolder folder;
    const std::vector<boost::filesystem::path> files = listFiles(getShipsFolder(), false);
    for (auto _ : state)
        for (const boost::filesystem::path& file : files)
        {
            BlockPlan plan;
            plan.load(file);
            benchmark::DoNotOptimize(plan.getItems().data());
        }
    state.SetItemsProcessed(state.iterations() * shipFiles);
}
BENCHMARK(savedShipsLoadOnly)->Unit(benchmark::kMillisecond);

} // namespace savedShipsBench
