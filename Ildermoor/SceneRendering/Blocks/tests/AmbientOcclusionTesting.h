// Shared helpers of the ambient-occlusion job tests: plans made of given
// blocks, the job settings of the graphics tuning lowered for a test, and a
// wait for what the pool's threads do.
#pragma once

#include "Ildermoor/SceneRendering/tests/OcclusionTesting.h"

#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Plans/Block.h"
#include "Plans/BlockPlan.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace occlusionTesting
{

// Polls until the condition holds, for at most a minute.
inline bool eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A plan of the blocks, indexes 0, 1, ... in order, the first the root and
// parent of the others.
inline std::shared_ptr<BlockPlan> planOf(const std::vector<Block::Block>& blocks)
{
    auto plan = std::make_shared<BlockPlan>();
    for (std::size_t k = 0; k < blocks.size(); ++k)
    {
        const Block::Block& block = blocks[k];
        plan->addBlock(block.box.position, block.box.size, k == 0 ? -1 : 0, int32_t(k), block.color, block.material,
                       block.getOrientation(), block.blockIndex);
    }
    return plan;
}

// The occlusion settings of OcclusionTuningForTest, few samples for both
// resolutions, cell size 1 and two pool threads for the object's lifetime;
// the job settings come back at the end.
class JobTuningForTest
{
public:
    JobTuningForTest()
        : hiResSamples(settings().HiResAOSamples), loResSamples(settings().LoResAOSamples),
          tesselationSize(settings().TesselationSize), workerThreads(settings().AOWorkerThreads)
    {
        settings().HiResAOSamples = 8u;
        settings().LoResAOSamples = 4u;
        settings().TesselationSize = 1.0f;
        settings().AOWorkerThreads = 2u;
    }

    ~JobTuningForTest()
    {
        settings().HiResAOSamples = hiResSamples;
        settings().LoResAOSamples = loResSamples;
        settings().TesselationSize = tesselationSize;
        settings().AOWorkerThreads = workerThreads;
    }

    JobTuningForTest(const JobTuningForTest&) = delete;
    JobTuningForTest& operator=(const JobTuningForTest&) = delete;

    GraphicsTuning& settings() const { return occlusion.settings(); }

private:
    // Declared first: it gives the tuning its settings folder.
    OcclusionTuningForTest occlusion;
    unsigned hiResSamples;
    unsigned loResSamples;
    float tesselationSize;
    unsigned workerThreads;
};

} // namespace occlusionTesting
