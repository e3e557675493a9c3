// Runs under ThreadSanitizer (see vantrel_threaded_tests): ambient-occlusion
// jobs on their pool, cancelled, failing, re-prioritised and posted with
// changing thread counts.
//
// The pool is the process's one: each test sets its thread count first, and
// leaves no thread behind that is about to end.
#include "AmbientOcclusionTesting.h"

#include "Ildermoor/SceneRendering/Blocks/AmbientOcclusionWork.h"
#include "Persistence/tests/LogCapture.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Direction.h"
#include "Utilities/WorkerPool.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <gtest/gtest.h>
#include <latch>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace occlusionTesting
{
namespace
{

// The threads that ran a packet of these tests and have ended since.
std::mutex endedPoolThreadsMutex;
std::set<std::thread::id> endedPoolThreads;

struct PoolThreadEndWatch
{
    ~PoolThreadEndWatch()
    {
        const std::lock_guard lock(endedPoolThreadsMutex);
        endedPoolThreads.insert(std::this_thread::get_id());
    }
};

void watchForThisThreadsEnd()
{
    thread_local PoolThreadEndWatch watch;
    (void)watch;
}

bool hasEnded(std::thread::id thread)
{
    const std::lock_guard lock(endedPoolThreadsMutex);
    return endedPoolThreads.count(thread) > 0;
}

// A packet that keeps its worker until released; taken before any job.
class HeldWorker : public ut::WorkPacket
{
public:
    std::latch started{1};
    std::latch release{1};
    std::thread::id thread;

    void work() override
    {
        watchForThisThreadsEnd();
        thread = std::this_thread::get_id();
        started.count_down();
        release.wait();
    }
    double getPriority() const override { return std::numeric_limits<double>::max(); }
};

// Holds as many pool workers busy, each with a packet of its own, until released.
class BusyWorkers
{
public:
    explicit BusyWorkers(std::size_t count)
    {
        for (std::size_t k = 0; k < count; ++k)
        {
            held.push_back(std::make_shared<HeldWorker>());
            AmbientOcclusionWork::pool().push(held.back());
            held.back()->started.wait();
        }
    }

    ~BusyWorkers() { releaseAll(); }

    BusyWorkers(const BusyWorkers&) = delete;
    BusyWorkers& operator=(const BusyWorkers&) = delete;

    void releaseOne() { held[released++]->release.count_down(); }
    void releaseAll()
    {
        while (released < held.size())
            releaseOne();
    }
    std::vector<std::thread::id> threads() const
    {
        std::vector<std::thread::id> ids;
        for (const auto& packet : held)
            ids.push_back(packet->thread);
        return ids;
    }

private:
    std::vector<std::shared_ptr<HeldWorker>> held;
    std::size_t released = 0;
};

// Returns once both workers of a two-thread pool have finished every job of a
// priority above -1e300: the two packets pushed here each wait for the other.
void drainTwoWorkers()
{
    class Barrier : public ut::WorkPacket
    {
    public:
        Barrier(std::latch& both, std::latch& done) : both(both), done(done) {}
        void work() override
        {
            both.arrive_and_wait();
            done.count_down();
        }
        double getPriority() const override { return -1e300; }

    private:
        std::latch& both;
        std::latch& done;
    };
    std::latch both(2);
    std::latch done(2);
    AmbientOcclusionWork::pool().push(std::make_shared<Barrier>(both, done));
    AmbientOcclusionWork::pool().push(std::make_shared<Barrier>(both, done));
    done.wait();
}

// The names of jobs in the order their work started.
class StartOrder
{
public:
    void record(const std::string& name)
    {
        const std::lock_guard lock(mutex);
        names.push_back(name);
    }
    std::vector<std::string> get()
    {
        const std::lock_guard lock(mutex);
        return names;
    }

private:
    std::mutex mutex;
    std::vector<std::string> names;
};

// Where a job waits after its first group until the test lets it go on.
struct PauseAfterFirstGroup
{
    std::latch reached{1};
    std::latch resume{1};
};

class WatchedWork : public AmbientOcclusionWork
{
public:
    WatchedWork(std::string name, std::shared_ptr<BlockPlan> plan, double priority, StartOrder* order = nullptr,
                PauseAfterFirstGroup* pause = nullptr)
        : AmbientOcclusionWork(std::move(plan), priority), name(std::move(name)), order(order), pause(pause)
    {
    }

    std::atomic<bool> ran{false};
    std::atomic<int> groupsShaded{0};

    void work() override
    {
        watchForThisThreadsEnd();
        ran = true;
        if (order != nullptr)
            order->record(name);
        AmbientOcclusionWork::work();
    }

protected:
    void shadeGroup(const BlockShading& shading, const std::vector<const BlockPlanItem*>& items,
                    const Surroundings& surroundings) override
    {
        AmbientOcclusionWork::shadeGroup(shading, items, surroundings);
        if (++groupsShaded == 1 && pause != nullptr)
        {
            pause->reached.count_down();
            pause->resume.wait();
        }
    }

private:
    const std::string name;
    StartOrder* order;
    PauseAfterFirstGroup* pause;
};

std::shared_ptr<BlockPlan> oneCubePlan()
{
    return planOf({cubeOf(hull, {0, 0, 0}, {1, 1, 1})});
}

// Three shadings: hull, engine, glow.
std::shared_ptr<BlockPlan> threeShadingPlan()
{
    return planOf(
        {cubeOf(hull, {0, 0, 0}, {1, 1, 1}), cubeOf(engine, {1, 0, 0}, {1, 1, 1}), cubeOf(glow, {2, 0, 0}, {1, 1, 1})});
}

} // namespace

TEST(AmbientOcclusionPool, ACancelledJobIsNeverFinished)
{
    const JobTuningForTest tuning;
    AmbientOcclusionWork::pool().resize(2);
    auto queued = std::make_shared<WatchedWork>("queued", threeShadingPlan(), -1.0);
    PauseAfterFirstGroup pause;
    auto running = std::make_shared<WatchedWork>("running", threeShadingPlan(), -2.0, nullptr, &pause);
    {
        const BusyWorkers busy(2);
        AmbientOcclusionWork::post(queued);
        queued->cancel();
        AmbientOcclusionWork::post(running);
    }
    pause.reached.wait();
    running->cancel();
    pause.resume.count_down();
    drainTwoWorkers();

    // Cancelled before a worker took it: taken, not run.
    EXPECT_FALSE(queued->ran);
    EXPECT_EQ(queued->highResolution, nullptr);
    EXPECT_FALSE(queued->isFinished());
    // Cancelled while it ran: stopped before its second group, not finished.
    EXPECT_TRUE(running->ran);
    EXPECT_EQ(running->groupsShaded, 1);
    EXPECT_EQ(running->highResolution->size(), 1u);
    EXPECT_FALSE(running->isFinished());
}

TEST(AmbientOcclusionPool, AnExceptionInTheJobIsLoggedAndLeavesItUnfinished)
{
    const JobTuningForTest tuning;
    const TemporaryFolder folder;
    const LogCapture log(folder.getPath() / "log.txt");
    AmbientOcclusionWork::pool().resize(2);
    Block::Block light = cubeOf(61, {1, 0, 0}, {1, 1, 1});
    light.setOrientation(DirectionType::PositiveZ, DirectionType::PositiveY);
    const std::shared_ptr<BlockPlan> plan = planOf({cubeOf(hull, {0, 0, 0}, {1, 1, 1}), light});
    // An up direction no orientation can be made of.
    plan->getBlock(1)->block.box.up.value = 7;
    auto broken = std::make_shared<WatchedWork>("broken", plan, -1.0);

    AmbientOcclusionWork::post(broken);
    drainTwoWorkers();

    EXPECT_TRUE(broken->ran);
    EXPECT_FALSE(broken->isFinished());
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Exception in WorkPool worker thread: Invalid direction type: 7"),
              1)
        << ::testing::PrintToString(lines);
}

TEST(AmbientOcclusionPool, NoThreadsEndTheWorkersAndALaterPostStartsThemAgain)
{
    const JobTuningForTest tuning;
    AmbientOcclusionWork::pool().resize(2);
    auto first = std::make_shared<WatchedWork>("first", oneCubePlan(), -1.0);
    std::vector<std::thread::id> workers;
    {
        const BusyWorkers busy(2);
        workers = busy.threads();
        tuning.settings().AOWorkerThreads = 0u;
        AmbientOcclusionWork::post(first);
        EXPECT_EQ(AmbientOcclusionWork::pool().getThreadCount(), 0);
    }
    // The queued job runs before the pills that end both workers.
    ASSERT_TRUE(eventually([&] { return hasEnded(workers[0]) && hasEnded(workers[1]); }));
    EXPECT_TRUE(first->isFinished());

    // No thread is left to run it: both workers have ended, and the post
    // starts none.
    const std::size_t startedBefore = AmbientOcclusionWork::pool().getStartedThreadCount();
    auto waiting = std::make_shared<WatchedWork>("waiting", oneCubePlan(), -1.0);
    AmbientOcclusionWork::post(waiting);
    EXPECT_EQ(AmbientOcclusionWork::pool().getThreadCount(), 0);
    EXPECT_EQ(AmbientOcclusionWork::pool().getStartedThreadCount(), startedBefore);
    EXPECT_FALSE(waiting->ran);

    tuning.settings().AOWorkerThreads = 2u;
    auto second = std::make_shared<WatchedWork>("second", oneCubePlan(), -1.0);
    AmbientOcclusionWork::post(second);
    EXPECT_EQ(AmbientOcclusionWork::pool().getStartedThreadCount(), startedBefore + 2);
    EXPECT_TRUE(eventually([&] { return waiting->isFinished() && second->isFinished(); }));
}

TEST(AmbientOcclusionPool, ReprioritisedJobsAreTakenByTheirNewPriorities)
{
    const JobTuningForTest tuning;
    AmbientOcclusionWork::pool().resize(2);
    StartOrder order;
    auto a = std::make_shared<WatchedWork>("a", oneCubePlan(), -100.0, &order);
    auto b = std::make_shared<WatchedWork>("b", oneCubePlan(), -1.0, &order);
    auto c = std::make_shared<WatchedWork>("c", oneCubePlan(), -50.0, &order);
    {
        BusyWorkers busy(2);
        for (const auto& job : {a, b, c})
            AmbientOcclusionWork::post(job);
        a->changePriority(-1.0);
        b->changePriority(-100.0);
        c->changePriority(-50.0);
        EXPECT_EQ(a->getPriority(), -1.0);
        EXPECT_EQ(b->getPriority(), -100.0);

        // One worker takes them one by one.
        busy.releaseOne();
        ASSERT_TRUE(eventually([&] { return a->isFinished() && b->isFinished() && c->isFinished(); }));
    }
    EXPECT_EQ(order.get(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(a->highResolution->size(), 1u);
}

TEST(AmbientOcclusionPool, PostingReprioritisingAndCancellingWhileTwoWorkersRun)
{
    const JobTuningForTest tuning;
    AmbientOcclusionWork::pool().resize(2);
    std::vector<std::shared_ptr<AmbientOcclusionWork>> jobs;
    // A finished job's results are complete, whenever the flag is seen.
    const auto expectCompleteResults = [](const AmbientOcclusionWork& job)
    {
        ASSERT_NE(job.highResolution, nullptr);
        ASSERT_NE(job.lowResolution, nullptr);
        EXPECT_EQ(job.highResolution->size(), job.lowResolution->size());
        for (const auto& [shading, data] : *job.lowResolution)
            EXPECT_FALSE(data->isEmpty());
    };
    for (int k = 0; k < 40; ++k)
    {
        auto job = std::make_shared<AmbientOcclusionWork>(k % 2 == 0 ? oneCubePlan() : threeShadingPlan(), -double(k));
        AmbientOcclusionWork::post(job);
        jobs.push_back(job);
        for (std::size_t other = jobs.size() > 5 ? jobs.size() - 5 : 0; other < jobs.size(); ++other)
            jobs[other]->changePriority(-double((k * 7 + int(other) * 3) % 40));
        if (k % 3 == 0)
            jobs[std::size_t(k / 2)]->cancel();
        for (const auto& posted : jobs)
            if (posted->isFinished())
                expectCompleteResults(*posted);
    }
    drainTwoWorkers();

    std::size_t finished = 0;
    for (const auto& job : jobs)
        if (job->isFinished())
        {
            ++finished;
            expectCompleteResults(*job);
        }
    // Fourteen were cancelled, some perhaps after they had finished.
    EXPECT_GE(finished, jobs.size() - 14);
}

TEST(AmbientOcclusionPool, MoreThanSixtyFourWorkerThreadsAreTakenAsSixtyFour)
{
    const JobTuningForTest tuning;
    tuning.settings().AOWorkerThreads = 100u;
    auto job = std::make_shared<WatchedWork>("many", oneCubePlan(), -1.0);
    AmbientOcclusionWork::post(job);
    EXPECT_EQ(AmbientOcclusionWork::pool().getThreadCount(), 64);
    ASSERT_TRUE(eventually([&] { return job->isFinished(); }));

    // All 64 run at once; back at two, the 62 others end.
    std::vector<std::thread::id> workers;
    {
        const BusyWorkers busy(64);
        workers = busy.threads();
        tuning.settings().AOWorkerThreads = 2u;
        AmbientOcclusionWork::post(std::make_shared<WatchedWork>("few", oneCubePlan(), -1.0));
        EXPECT_EQ(AmbientOcclusionWork::pool().getThreadCount(), 2);
    }
    EXPECT_TRUE(eventually(
        [&] {
            return std::count_if(workers.begin(), workers.end(), [](std::thread::id id) { return hasEnded(id); }) == 62;
        }));
}

} // namespace occlusionTesting
