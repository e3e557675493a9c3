// Runs under ThreadSanitizer (see vantrel_threaded_tests): ambient-occlusion
// jobs read their parameters on worker threads while the main thread reloads
// the file.
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "SettingsTesting.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

TEST(GraphicsTuningReload, WorkersReadTheirParametersWhileTheMainThreadReloads)
{
    const SettingsFolderForTest folder;
    GraphicsTuning& tuning = GraphicsTuning::instance();
    std::atomic<bool> done = false;
    std::atomic<int> reads = 0;

    std::thread worker(
        [&]
        {
            while (!done.load())
            {
                // The sum reads eight members without a lock of its own, so a write by load() to
                // one of them meets a concurrent read here.
                const float sum = static_cast<float>(tuning.HiResAOSamples + tuning.LoResAOSamples +
                                                     tuning.AOLightCalculatorThreads + tuning.AOWorkerThreads) +
                                  tuning.TesselationSize + tuning.OcclusionRayLength + tuning.BrightLightRange +
                                  tuning.DarkLightRange;
                if (sum > 0.0f)
                    reads.fetch_add(1);
            }
        });
    // Without this wait all twenty reloads could finish before the worker has started.
    while (reads.load() == 0)
        std::this_thread::yield();
    // Each pass writes a new count, 40 to 59, so a reload that kept the previous pass's value
    // would show.
    for (unsigned samples = 40; samples < 60; ++samples)
    {
        folder.write("client.ini", "[Version]\nMajor=0\nMinor=8\nPatch=6\n[Graphics]\nHiResAOSamples=" +
                                       std::to_string(samples) + "\n");
        tuning.load();
        // An ASSERT would return here and destroy a joinable thread, which calls std::terminate.
        EXPECT_EQ(tuning.HiResAOSamples, samples);
    }
    done = true;
    worker.join();
}
