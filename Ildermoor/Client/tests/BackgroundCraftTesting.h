// Background craft for the tests of the loading screen, the main menu and
// their worker: a generator installed for one scope that records what it was
// asked for, hands over a plan of as many one-unit blocks as its count says,
// and may wait at a gate or throw; and a poll that waits for a condition.
//
// Threads: the generator runs on the workers, everything else on the test's
// thread; what both touch is locked.
#pragma once

#include "Ildermoor/States/BackgroundCraftGenerator.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <glm/vec3.hpp>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// A row of count hull blocks along x, the first at the origin.
inline BlockPlan backgroundCraftRow(int count)
{
    BlockPlan plan = createSingleBlockPlan(glm::vec3(0.0f), glm::vec3(1.0f), 1, Material(0), Color(), Matrix());
    for (int block = 1; block < count; ++block)
        plan.addBlock(glm::vec3(float(block), 0.0f, 0.0f), glm::vec3(1.0f), 0, -1, Color(), Material(0), Matrix(), 1);
    return plan;
}

// True as soon as the condition holds; false when it still fails after the
// seconds given.
inline bool waitForBackgroundCraft(const std::function<bool()>& condition, double seconds = 60.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class ScopedBackgroundCraft
{
public:
    enum class Behaviour
    {
        Hand,  // hands its plan over at once
        Wait,  // waits until the gate opens (at most a minute), then hands it over
        Throw, // throws std::runtime_error "no craft today"
    };

    explicit ScopedBackgroundCraft(Behaviour behaviour = Behaviour::Hand, int blocks = 1)
        : behaviour(behaviour), blocks(blocks),
          previous(BackgroundCraftGenerator::install([this](BackgroundCraft craft) { return generate(craft); }))
    {
    }
    // Opens the gate, so that no worker waits for a scope that is gone; the
    // workers' owners join them before this scope ends.
    ~ScopedBackgroundCraft()
    {
        openGate();
        if (opener.joinable())
            opener.join();
        BackgroundCraftGenerator::install(previous);
    }
    ScopedBackgroundCraft(const ScopedBackgroundCraft&) = delete;
    ScopedBackgroundCraft& operator=(const ScopedBackgroundCraft&) = delete;

    void openGate()
    {
        std::lock_guard lock(mutex);
        gateOpen = true;
        opened.notify_all();
    }
    // Opens the gate from another thread 50 ms from now, while the test
    // goes on to wait for the worker.
    void openGateSoon()
    {
        opener = std::thread(
            [this]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                openGate();
            });
    }
    // What the generator was asked for, in order.
    std::vector<BackgroundCraft> requests()
    {
        std::lock_guard lock(mutex);
        return asked;
    }
    int finishedCount()
    {
        std::lock_guard lock(mutex);
        return finished;
    }
    // Later calls hand over plans of this many blocks.
    void setBlocks(int count)
    {
        std::lock_guard lock(mutex);
        blocks = count;
    }

private:
    Behaviour behaviour;
    int blocks;
    BackgroundCraftGenerator::Function previous;
    std::mutex mutex;
    std::condition_variable opened;
    bool gateOpen = false;
    std::vector<BackgroundCraft> asked;
    int finished = 0;
    std::thread opener;

    BlockPlan generate(BackgroundCraft craft)
    {
        std::unique_lock lock(mutex);
        asked.push_back(craft);
        if (behaviour == Behaviour::Wait)
            opened.wait_for(lock, std::chrono::minutes(1), [this] { return gateOpen; });
        ++finished;
        if (behaviour == Behaviour::Throw)
            throw std::runtime_error("no craft today");
        return backgroundCraftRow(blocks);
    }
};
