// The hand-over between a background craft's worker and its owner, which the
// ThreadSanitizer program runs as well: no GL, so no window is needed.

#include "BackgroundCraftTesting.h"
#include "Ildermoor/States/BackgroundCraftGenerator.h"
#include "Ildermoor/States/BackgroundCraftWorker.h"
#include "Plans/BlockPlan.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// Drives a worker from its owner's side: start launches a job, polling takePendingPlan or
// collectFailure fetches the outcome, and only after that does start succeed again. The tests
// cover a delivered plan, a job that throws and a worker destroyed while its job runs. Each
// declares the scoped generator before the worker, so the worker is destroyed first and its job
// cannot outlive the generator it calls.
TEST(BackgroundCraftWorker, HandsEachPlanOverOnceAndOnlyThenStartsAgain)
{
    ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Wait);
    BackgroundCraftWorker worker("planMutex");
    for (int round = 1; round <= 40; ++round)
    {
        SCOPED_TRACE(round);
        craft.setBlocks(round);
        ASSERT_TRUE(worker.start([] { return BackgroundCraftGenerator::generate(BackgroundCraft::LoadingShip); }));
        EXPECT_TRUE(worker.hasWorker());
        // Neither a running worker nor a waiting plan lets a second one start.
        EXPECT_FALSE(worker.start([] { return BlockPlan(); }));
        // Only in round 1 does the closed gate hold the job, so only there is an empty take
        // certain. The gate then stays open for rounds 2 to 40.
        if (round == 1)
        {
            EXPECT_EQ(worker.takePendingPlan(), nullptr);
            craft.openGate();
        }
        std::shared_ptr<BlockPlan> plan;
        ASSERT_TRUE(waitForBackgroundCraft([&] { return (plan = worker.takePendingPlan()) != nullptr; }));
        // Round 7 asks for 7 blocks, so a plan left from round 6, or the empty one of the refused
        // start, would show here.
        EXPECT_EQ(plan->size(), size_t(round));
        EXPECT_FALSE(worker.hasWorker());
        EXPECT_FALSE(worker.hasPendingPlan());
        EXPECT_EQ(worker.takePendingPlan(), nullptr);
        // The generator may be replaced while workers run.
        if (round % 10 == 0)
            BackgroundCraftGenerator::install(BackgroundCraftGenerator::install({}));
    }
    EXPECT_EQ(craft.requests().size(), 40u);
}

TEST(BackgroundCraftWorker, AFailedJobLogsOneLineAndIsCollectedWithoutRetrying)
{
    ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Throw);
    BackgroundCraftWorker worker("mutex");
    // Capturing begins before the start, as the worker may log at any moment after it.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(worker.start([] { return BackgroundCraftGenerator::generate(BackgroundCraft::MenuCraft); }));
    ASSERT_TRUE(waitForBackgroundCraft([&] { return worker.collectFailure(); }));
    const std::string logged = testing::internal::GetCapturedStdout();

    EXPECT_EQ(logged, "Background craft not built: no craft today\n");
    EXPECT_FALSE(worker.hasWorker());
    EXPECT_FALSE(worker.hasPendingPlan());
    // A failure is reported once, like a plan.
    EXPECT_FALSE(worker.collectFailure());
    EXPECT_EQ(craft.requests().size(), 1u);
    // The owner's next start builds again.
    EXPECT_TRUE(worker.start([] { return BlockPlan(); }));
    std::shared_ptr<BlockPlan> plan;
    ASSERT_TRUE(waitForBackgroundCraft([&] { return (plan = worker.takePendingPlan()) != nullptr; }));
    EXPECT_EQ(plan->size(), 0u);
}

TEST(BackgroundCraftWorker, ItsEndWaitsForARunningJob)
{
    ScopedBackgroundCraft craft(ScopedBackgroundCraft::Behaviour::Wait);
    {
        BackgroundCraftWorker worker("planMutex");
        worker.start([] { return BackgroundCraftGenerator::generate(BackgroundCraft::LoadingStation); });
        // Makes sure the job is inside the generator, so that the block's end meets a running job.
        ASSERT_TRUE(waitForBackgroundCraft([&] { return !craft.requests().empty(); }));
        craft.openGateSoon();
    }
    // Read without polling: a destructor that did not wait would leave 0 here.
    EXPECT_EQ(craft.finishedCount(), 1);
}
