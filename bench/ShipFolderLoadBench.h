// What loading every ship file of a folder costs per file, for PlansBench.cpp.
// Each load first repairs what an interrupted save of the file left, which
// includes the new files of first saves that no status names: those are
// found by a listing of the file's folder, made once per folder and process
// (Persistence/NewFileLeftovers.h), so that the cost per file does not grow
// with the folder.
//
// loadShipFolder/N: a folder of N ship files of one block each (so that the
// work around the parse shows), each loaded into a
// BlockPlan with XmlSerializable::load. Every iteration begins as a new start
// of the program would, with no folder listed (untimed). The program prints
// the time per file of the folder of 4,000 as a multiple of the folder of
// 100's; the goal is at most 1.5. The sizes stay in a smoke run, whose ratio
// ./test.sh prints: the files are small.
#pragma once

#include "RatioReporter.h"

#include "Persistence/NewFileLeftovers.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem/operations.hpp>
#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace shipFolderLoadBench
{

// The ship files of a folder of their own, for the lifetime of one benchmark.
class ShipFolder
{
public:
    explicit ShipFolder(int count)
    {
        BlockPlan plan;
        plan.addBlock(glm::vec3(0.0f), glm::vec3(1.0f), -1, -1, Color(0xffffffffu), Material(0), Matrix(), 1);
        files.push_back(folder / "ship0.xml");
        plan.save(files.front(), "ship");
        for (int file = 1; file < count; ++file)
        {
            files.push_back(folder / ("ship" + std::to_string(file) + ".xml"));
            boost::filesystem::copy_file(files.front(), files.back());
        }
    }

    const std::vector<boost::filesystem::path>& getFiles() const { return files; }

private:
    TemporaryFolder folder;
    std::vector<boost::filesystem::path> files;
};

inline void loadShipFolder(benchmark::State& state)
{
    const ShipFolder folder(int(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        NewFileLeftovers::forgetAll();
        state.ResumeTiming();

        for (const boost::filesystem::path& file : folder.getFiles())
        {
            BlockPlan plan;
            // True means that no file was found.
            if (plan.load(file))
                state.SkipWithError("a ship file was missing");
            benchmark::DoNotOptimize(plan.getItems().data());
        }
    }
    countItems(state, int64_t(state.iterations()) * int64_t(folder.getFiles().size()));
}
// Half a second at least, also in a smoke run: one load of the small folder
// takes a few milliseconds, too short for a ratio to be read off.
BENCHMARK(loadShipFolder)->Arg(100)->Arg(4000)->MinTime(0.5)->Unit(benchmark::kMillisecond);

inline void compareShipFolderLoads(RatioReporter& reporter)
{
    reporter.compare("loadShipFolder/4000/min_time:0.500", "loadShipFolder/100/min_time:0.500",
                     RatioReporter::Per::Item);
}

} // namespace shipFolderLoadBench
