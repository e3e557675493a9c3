/*
 * Checks the worker pool with a first in, first out queue and with a priority queue: order of
 * service, cancelling, failing jobs, resizing, destruction and the end of the process. The packets
 * carry a body to run and latches, so the test thread arranges the order by holding a worker or
 * waiting for it, not by sleeping. A recording queue notes what the workers take, pills included;
 * its lists are static, so the fixture clears them before each test. The death tests keep their
 * pools in static storage, so that ending the process destroys them.
 */
#include "Utilities/ErrorBox.h"
#include "Utilities/Logger.h"
#include "Utilities/PoisonPill.h"
#include "Utilities/WorkQueue.h"
#include "Utilities/WorkerPool.h"

#include <atomic>
#include <barrier>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

// A job that runs a given body, reports completion through a latch and
// remembers whether setFinished() was called and on which thread it ran.
class TestPacket : public ut::WorkPacket
{
public:
    explicit TestPacket(std::string name, double priority = 0.0, std::function<void()> body = [] {})
        : name(std::move(name)), priority(priority), body(std::move(body))
    {
    }

    void work() override
    {
        thread = std::this_thread::get_id();
        bodyStarted = true;
        // A body that throws leaves bodyCompleted false, and the exception goes on to the caller.
        body();
        bodyCompleted = true;
    }
    void setFinished() override
    {
        // The flag goes up before the latch opens, so whoever waits sees it set. The latch counts
        // one call: a packet must not be finished twice.
        finished = true;
        done.count_down();
    }
    double getPriority() const override { return priority; }

    // Only setFinished() ends this wait, so it must not be used on a packet whose body throws or
    // that is cancelled before it finishes.
    void waitUntilFinished() { done.wait(); }

    const std::string name;
    std::atomic<bool> bodyStarted{false};
    std::atomic<bool> bodyCompleted{false};
    std::atomic<bool> finished{false};
    // Not atomic: it is written before the latch opens, so it may be read once waitUntilFinished()
    // has returned.
    std::thread::id thread;

private:
    double priority;
    std::function<void()> body;
    std::latch done{1};
};

// A job that blocks its worker until the test lets it go, so that the test
// can arrange the queue behind it.
class Blocker
{
public:
    // The body uses this object's latches, so a Blocker must outlive the run of its packet. Wait
    // on started before queueing anything behind it; until then the worker may not have taken the
    // packet.
    explicit Blocker(double priority = 0.0)
        : packet(std::make_shared<TestPacket>("blocker", priority, [this] {
              started.count_down();
              release.wait();
          }))
    {
    }

    std::shared_ptr<TestPacket> packet;
    std::latch started{1};
    std::latch release{1};
};

// Records the names of the packets in the order the workers take them. Takes
// are serialised so that the record is the true order.
template <typename Base>
class RecordingQueue : public Base
{
public:
    std::shared_ptr<ut::WorkPacket> pop()
    {
        // Held over both the take and the note. Released in between, two workers could take A and
        // then B but note B first.
        std::lock_guard lock(takeMutex());
        std::shared_ptr<ut::WorkPacket> packet = Base::pop();
        const auto* testPacket = dynamic_cast<const TestPacket*>(packet.get());
        taken().push_back(testPacket ? testPacket->name : "pill");
        return packet;
    }

    // One list for each Base, shared by all queues of that type, so first in, first out and
    // priority records do not mix.
    static std::vector<std::string>& taken()
    {
        static std::vector<std::string> names;
        return names;
    }
    static std::mutex& takeMutex()
    {
        static std::mutex mutex;
        return mutex;
    }
};

// Destroying the pool first puts the pills of its destructor into the record, and with no worker
// left the list is read without takeMutex().
template <typename Queue>
std::vector<std::string> takenAfterPoolDestruction(std::unique_ptr<ut::WorkerPool<RecordingQueue<Queue>>> pool)
{
    pool.reset();
    return RecordingQueue<Queue>::taken();
}

class WorkerPool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RecordingQueue<ut::queue>::taken().clear();
        RecordingQueue<ut::priority_queue>::taken().clear();
    }
};

} // namespace

TEST_F(WorkerPool, RunsJobsInOrderOfSubmission)
{
    // A single worker runs the bodies one at a time, so they append to order without a lock.
    ut::WorkerPool<ut::queue> pool(1);
    std::vector<int> order;
    std::vector<std::shared_ptr<TestPacket>> packets;
    for (int i = 0; i < 5; ++i)
        packets.push_back(std::make_shared<TestPacket>("job", 0.0, [&order, i] { order.push_back(i); }));
    for (const auto& packet : packets)
        pool.push(packet);
    packets.back()->waitUntilFinished();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(WorkerPool, ServesTheHighestPriorityFirst)
{
    Blocker blocker;
    ut::WorkerPool<ut::priority_queue> pool(1);
    pool.push(blocker.packet);
    // With the worker held, all six jobs are queued before it chooses. Otherwise it could take 3.0
    // before 10.0 was pushed.
    blocker.started.wait();

    std::vector<double> order;
    std::vector<std::shared_ptr<TestPacket>> packets;
    for (double priority : {3.0, -1.0, 10.0, 0.0, -1e300, 7.0})
        packets.push_back(
            std::make_shared<TestPacket>("job", priority, [&order, priority] { order.push_back(priority); }));
    for (const auto& packet : packets)
        pool.push(packet);
    blocker.release.count_down();
    // Waits for each packet, as the last one pushed is not the last to run: 7.0 runs second.
    for (const auto& packet : packets)
        packet->waitUntilFinished();

    EXPECT_EQ(order, (std::vector<double>{10.0, 7.0, 3.0, 0.0, -1.0, -1e300}));
}

TEST_F(WorkerPool, ACancelledJobIsSkippedOrNotFinished)
{
    // Cancelled while queued: neither the body nor setFinished runs.
    Blocker blocker;
    ut::WorkerPool<ut::queue> pool(1);
    pool.push(blocker.packet);
    blocker.started.wait();
    auto queued = std::make_shared<TestPacket>("queued");
    pool.push(queued);
    queued->cancel();
    blocker.release.count_down();

    // Cancelled while running: the body completes, setFinished does not run.
    std::latch running(1);
    // The two latches fix the order: cancel() is called after the body has begun, and the body
    // ends after cancel() has returned.
    std::latch cancelled(1);
    auto runningPacket = std::make_shared<TestPacket>("running", 0.0, [&] {
        running.count_down();
        cancelled.wait();
    });
    pool.push(runningPacket);
    running.wait();
    runningPacket->cancel();
    cancelled.count_down();

    // Neither cancelled packet opens its latch, so the test waits on a later one. With one worker
    // and a first in, first out queue, its end means both have been dealt with.
    auto sentinel = std::make_shared<TestPacket>("sentinel");
    pool.push(sentinel);
    sentinel->waitUntilFinished();

    EXPECT_FALSE(queued->bodyStarted);
    EXPECT_FALSE(queued->finished);
    EXPECT_TRUE(runningPacket->bodyCompleted);
    EXPECT_FALSE(runningPacket->finished);

    // Cancelled after finishing: nothing else changes.
    sentinel->cancel();
    EXPECT_TRUE(sentinel->finished);
    EXPECT_TRUE(sentinel->isCancelled());
}

TEST_F(WorkerPool, ThrowingJobsAreLoggedAndTheWorkerGoesOn)
{
    ut::WorkerPool<ut::queue> pool(1);
    auto standardFailure =
        std::make_shared<TestPacket>("standard", 0.0, [] { throw std::runtime_error("mesh is broken"); });
    // An int is no std::exception, so there is no message to log.
    auto otherFailure = std::make_shared<TestPacket>("other", 0.0, [] { throw 42; });
    auto next = std::make_shared<TestPacket>("next");

    testing::internal::CaptureStdout();
    pool.push(standardFailure);
    pool.push(otherFailure);
    pool.push(next);
    // The one worker has dealt with both failures by then, so their lines are inside the capture.
    next->waitUntilFinished();
    const std::string output = testing::internal::GetCapturedStdout();

    EXPECT_EQ(output, "Exception in WorkPool worker thread: mesh is broken\n"
                      "Exception in WorkPool worker thread: unknown exception\n");
    EXPECT_FALSE(standardFailure->finished);
    EXPECT_FALSE(otherFailure->finished);
    EXPECT_EQ(next->thread, standardFailure->thread);
}

TEST_F(WorkerPool, ShrinkingSendsPillsAndGrowingKeepsEveryThread)
{
    auto pool = std::make_unique<ut::WorkerPool<RecordingQueue<ut::queue>>>(3);
    // Asking for the present size starts no thread and, as the record below shows, sends no pill.
    pool->resize(3);
    EXPECT_EQ(pool->getStartedThreadCount(), 3u);

    pool->resize(1);
    EXPECT_EQ(pool->getThreadCount(), 1);
    // The pills are ahead of these jobs, so the one remaining worker runs them all.
    std::vector<std::shared_ptr<TestPacket>> packets;
    for (int i = 0; i < 4; ++i)
    {
        packets.push_back(std::make_shared<TestPacket>("job"));
        pool->push(packets.back());
    }
    for (const auto& packet : packets)
    {
        packet->waitUntilFinished();
        EXPECT_EQ(packet->thread, packets.front()->thread);
    }

    pool->resize(3);
    EXPECT_EQ(pool->getThreadCount(), 3);
    // Counts every start and is not lowered by shrinking: three at first and two now make five,
    // though three remain.
    EXPECT_EQ(pool->getStartedThreadCount(), 5u);

    // Two pills for shrinking from three to one, the four jobs, then one pill for each of the
    // three threads at destruction.
    EXPECT_EQ(takenAfterPoolDestruction(std::move(pool)),
              (std::vector<std::string>{"pill", "pill", "job", "job", "job", "job", "pill", "pill", "pill"}));
}

TEST_F(WorkerPool, PillsQueueInOrderOrBehindEveryRealJob)
{
    // First in, first out: a job pushed after a pill runs after it, on another worker.
    {
        auto pool = std::make_unique<ut::WorkerPool<RecordingQueue<ut::queue>>>(1);
        Blocker blocker;
        pool->push(blocker.packet);
        blocker.started.wait();
        pool->resize(0);
        auto late = std::make_shared<TestPacket>("late");
        pool->push(late);
        // Either worker may take the pill, and the other then runs late; the record is the same.
        // The second pill comes from destruction.
        pool->resize(1);
        blocker.release.count_down();
        late->waitUntilFinished();
        EXPECT_EQ(takenAfterPoolDestruction(std::move(pool)),
                  (std::vector<std::string>{"blocker", "pill", "late", "pill"}));
    }
    // By priority: a job of any finite priority pushed after a pill runs before it.
    {
        auto pool = std::make_unique<ut::WorkerPool<RecordingQueue<ut::priority_queue>>>(1);
        Blocker blocker;
        pool->push(blocker.packet);
        blocker.started.wait();
        // Leaves no thread to stop at destruction, so the record holds a single pill.
        pool->resize(0);
        auto late = std::make_shared<TestPacket>("late", -1e300);
        pool->push(late);
        blocker.release.count_down();
        late->waitUntilFinished();
        EXPECT_EQ(takenAfterPoolDestruction(std::move(pool)), (std::vector<std::string>{"blocker", "late", "pill"}));
    }
}

TEST_F(WorkerPool, DestructionRunsQueuedWorkOrDropsItWithoutThreads)
{
    std::vector<std::shared_ptr<TestPacket>> packets;
    {
        Blocker blocker;
        ut::WorkerPool<ut::queue> pool(1);
        pool.push(blocker.packet);
        blocker.started.wait();
        for (int i = 0; i < 3; ++i)
        {
            packets.push_back(std::make_shared<TestPacket>("job"));
            pool.push(packets.back());
        }
        // Must come before the scope ends: the pool is destroyed there, ahead of the blocker, and
        // its worker would still be held.
        blocker.release.count_down();
    }
    for (const auto& packet : packets)
        EXPECT_TRUE(packet->finished);

    auto unrun = std::make_shared<TestPacket>("unrun");
    {
        ut::WorkerPool<ut::priority_queue> pool(0);
        pool.push(unrun);
    }
    EXPECT_FALSE(unrun->bodyStarted);
    // Only the test's own reference is left, so the destroyed queue has let go of the packet.
    EXPECT_EQ(unrun.use_count(), 1);
}

TEST_F(WorkerPool, RefusesBadArguments)
{
    ut::WorkerPool<ut::queue> pool(0);
    EXPECT_THROW(pool.resize(-1), std::invalid_argument);
    EXPECT_EQ(pool.getThreadCount(), 0);
    EXPECT_THROW(pool.push(nullptr), std::invalid_argument);
}

// Many submitters, workers and cancellers at once: every job that is not
// cancelled finishes exactly once, and no job finishes after its cancel returned.
TEST_F(WorkerPool, CancelAndFinishExcludeEachOtherUnderLoad)
{
    constexpr int submitters = 3;
    constexpr int jobsPerSubmitter = 200;

    class CountingPacket : public ut::WorkPacket
    {
    public:
        void work() override {}
        void setFinished() override { ++finishCount; }
        std::atomic<int> finishCount{0};
        // No packet can have this count, so a snapshot that was not taken fails the comparison.
        int finishCountWhenCancelled = -1;
    };

    // Sized up front, and each submitter appends to its own inner vector, so no lock is needed.
    std::vector<std::vector<std::shared_ptr<CountingPacket>>> jobs(submitters);
    {
        ut::WorkerPool<ut::priority_queue> pool(4);
        std::barrier start(submitters);
        std::vector<std::thread> threads;
        for (int s = 0; s < submitters; ++s)
            threads.emplace_back([&, s] {
                start.arrive_and_wait();
                for (int i = 0; i < jobsPerSubmitter; ++i)
                {
                    auto job = std::make_shared<CountingPacket>();
                    jobs[s].push_back(job);
                    pool.push(job);
                    // Cancels jobs 0, 3, ... 198, which is 67 of each submitter's 200, while the
                    // workers may already be taking them.
                    if (i % 3 == 0)
                    {
                        job->cancel();
                        job->finishCountWhenCancelled = job->finishCount;
                    }
                }
            });
        // Joined while the pool lives, since the threads push to it. The pool is destroyed next,
        // before the counts are compared.
        for (std::thread& thread : threads)
            thread.join();
    }

    for (const auto& submitted : jobs)
        for (const auto& job : submitted)
        {
            // A cancelled job may have finished before the cancel or not at all; the count must
            // only not have moved since.
            if (job->isCancelled())
                EXPECT_EQ(job->finishCount, job->finishCountWhenCancelled);
            else
                EXPECT_EQ(job->finishCount, 1);
        }
}

namespace
{

class SilentBoxes : public MessageBoxPresenter
{
public:
    int show(MessageBoxKind, const std::string&, const std::string&) override { return 1; }
};

[[noreturn]] void endTheProcessFromAWorker()
{
    MessageBoxPresenter::set(std::make_shared<SilentBoxes>());
    // The worker ends the process, destroying the static pool, so it waits
    // until this thread has left push and no longer touches the pool.
    static std::latch pushed(1);
    static ut::WorkerPool<ut::queue> pool(2);
    pool.push(std::make_shared<TestPacket>("fatal", 0.0,
                                           []
                                           {
                                               pushed.wait();
                                               fatalError("worker gave up");
                                           }));
    pushed.count_down();
    // The worker ends the process, so this thread must not return. pause() comes back after a
    // handled signal, hence the loop.
    for (;;)
        pause();
}

[[noreturn]] void exitWhileAQueuedJobFails()
{
    static std::latch release(1);
    static ut::WorkerPool<ut::queue> pool(1);
    pool.push(std::make_shared<TestPacket>("blocker", 0.0, [] { release.wait(); }));
    pool.push(std::make_shared<TestPacket>("late", 0.0, [] { throw std::runtime_error("late failure"); }));
    // Runs during exit, after everything made later is already destroyed.
    std::atexit([] { release.count_down(); });
    // Exit goes backwards through what was registered: whatever this call registers goes first,
    // then the release above, then the pool. The late job therefore fails while the process is
    // already exiting.
    Logger::getInstance();
    std::exit(0);
}

} // namespace

TEST(WorkerPoolDeathTest, FatalErrorOnAWorkerEndsTheProcessCleanly)
{
    // This style starts the test program anew for the child, so it does not fork amid threads of
    // earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(endTheProcessFromAWorker(), testing::ExitedWithCode(1), "");
}

TEST(WorkerPoolDeathTest, TheLogOutlivesAStaticPool)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(exitWhileAQueuedJobFails(), testing::ExitedWithCode(0), "");
}
