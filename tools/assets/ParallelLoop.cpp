/*
 * The calling thread and its helpers take indices from one shared counter until it reaches count
 * or a body has failed.
 */
#include "ParallelLoop.h"

#include <SDL_thread.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace
{

size_t usableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // Without a readable affinity mask the caller does all the work alone.
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0)
        return 1;
    return size_t(std::max(1, CPU_COUNT(&cores)));
}

} // namespace

void parallelFor(size_t count, const std::function<void(size_t)>& body)
{
    std::atomic<size_t> next = 0;
    std::atomic<bool> failed = false;
    std::exception_ptr firstError;
    std::mutex errorMutex;
    auto work = [&]
    {
        // The atomic increment returns the old value, so no two threads get the same index.
        for (size_t index = next++; index < count && !failed; index = next++)
        {
            try
            {
                body(index);
            }
            catch (...)
            {
                std::lock_guard lock(errorMutex);
                // Later errors are dropped. The read after the joins needs no lock, as no helper
                // runs by then.
                if (!firstError)
                    firstError = std::current_exception();
                failed = true;
            }
        }
    };
    // SDL keeps its error text per thread and frees that of threads it did
    // not start only when told.
    auto helper = [&]
    {
        work();
        SDL_TLSCleanup();
    };
    std::vector<std::thread> threads;
    const size_t threadCount = std::min(usableCores(), count);
    // Starts at 1 because the caller is a worker too; a count of 0 or 1 starts no helper.
    for (size_t i = 1; i < threadCount; ++i)
        threads.emplace_back(helper);
    work();
    for (std::thread& thread : threads)
        thread.join();
    if (firstError)
        std::rethrow_exception(firstError);
}
