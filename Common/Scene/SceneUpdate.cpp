// The scene's frame: the component updates in sub-steps with the wall-clock
// guard, the deferred updates, then garbage, collisions, shots and scripts.
#include "Scene.h"

#include "Components/BaseComponent.h"
#include "Components/ComponentType.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Profiler.h"
#include "Utilities/ScopedProfilerSection.h"
#include "Utilities/Timer.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

namespace sceneFrameUpdate
{
using Opening = ScopedProfilerSection::Opening;

// The frames that the dropped rest of this one would have filled: the whole
// sub-steps left, and one for the part.
long long skippedFrames(float remaining, float step)
{
    // With 0.25 s left and steps of 0.1 s the quotient is 2.5, which gives 2 + 1 = 3 frames.
    return static_cast<long long>(std::trunc(remaining / step) + 1.0f);
}

void warnFallingBehind(float remaining, float step)
{
    consoleLog << "Warning, can't keep up, skipping " << skippedFrames(remaining, step) << " frames..." << std::endl;
}
} // namespace sceneFrameUpdate

// Only the live component updates are split into sub-steps. Everything after them gets the full
// timeStep, even when the guard has dropped part of the live update.
void Scene::update(float timeStep)
{
    using sceneFrameUpdate::Opening;
    ScopedProfilerSection frame(*profiler, "virtual void Scene::update(float)", Opening::RootWhenIdle);
    {
        ScopedProfilerSection section(*profiler, "update components");
        updateComponents(timeStep);
    }
    {
        ScopedProfilerSection section(*profiler, "collect garbage");
        collectGarbage();
    }
    {
        ScopedProfilerSection section(*profiler, "update collision");
        updateCollision(timeStep);
    }
    {
        ScopedProfilerSection section(*profiler, "update shots");
        updateShots(timeStep);
    }
    ScopedProfilerSection section(*profiler, "update scripts");
    runScripts(timeStep);
}

// Shared by the full and the weak frame. Removal follows the update, so a script that ends during
// this frame is gone before the next.
void Scene::runScripts(float timeStep)
{
    updateScripts(timeStep);
    removeTerminatedScripts();
}

// A timeStep of zero or less runs no sub-step, but the deferred updates still get their turn.
void Scene::updateComponents(float timeStep)
{
    {
        ScopedProfilerSection live(*profiler, "live update");
        Timer wallClock;
        wallClock.start();
        // Taken out of the scene while it is walked, so that a nested frame
        // could not overwrite it; the capacity comes back afterwards.
        StepUpdates step = std::exchange(stepUpdates, StepUpdates());
        float remaining = timeStep;
        while (remaining > 0.0f)
        {
            // With a maximum of 0.1 a frame of 0.25 runs as 0.1, 0.1 and 0.05. The last step
            // equals what remains, so the subtraction ends at exactly 0.
            const float stepLength = std::min(remaining, maximumStep);
            remaining -= stepLength;
            runSubStep(step, stepLength);
            // Checked after a sub-step, so at least one runs however slow it is. The limit is the
            // frame's own length: once the work has taken longer than the time it simulates, the
            // rest is dropped and not carried over.
            if (remaining > 0.0f && wallClock.getSeconds() > double(timeStep))
            {
                sceneFrameUpdate::warnFallingBehind(remaining, stepLength);
                break;
            }
        }
        stepUpdates = std::move(step);
    }
    ScopedProfilerSection deferred(*profiler, "deferred update");
    runDeferredUpdates(timeStep);
}

void Scene::runSubStep(StepUpdates& step, float stepLength)
{
    using sceneFrameUpdate::Opening;
    {
        ScopedProfilerSection section(*profiler, "collect step", Opening::Resume);
        // Collected anew for each sub-step, from the sets as they stand after the previous one.
        step.collect(updates, awakeUpdates, updateSetsRevision);
    }
    ScopedProfilerSection section(*profiler, "update step", Opening::Resume);
    // Read once, so that each resumed section gets its end even if an update switches the profiler
    // on or off.
    const bool profiled = profiler->isRunning();
    for (const StepUpdates::Run& run : step.getRuns())
    {
        if (profiled)
            profiler->resumeSection(cp::componentName(run.type));
        for (cp::BaseComponent* component : step.componentsOf(run))
            component->update(stepLength);
        if (profiled)
            profiler->endSection();
    }
}

void Scene::runDeferredUpdates(float timeStep)
{
    // The scene's clock advances once per frame by the full step, not per sub-step.
    time += timeStep;
    while (!deferredUpdates.empty() && time >= deferredUpdates.front().dueTime)
    {
        // The list is a heap with the earliest due time in front; pop_heap moves that entry to the
        // back. It is copied and removed before the update, so the update may schedule new entries
        // without disturbing it.
        std::pop_heap(deferredUpdates.begin(), deferredUpdates.end(), DeferredUpdate::isDueLater);
        const DeferredUpdate due = deferredUpdates.back();
        deferredUpdates.pop_back();
        // An entry whose component is no longer registered is dropped, its pointer compared but
        // not followed. The component receives the time since scheduling: scheduled at 10 and run
        // at 12.5, it gets 2.5.
        if (deferredComponents.count(due.component) > 0)
            due.component->update(float(time - due.scheduledAt));
    }
}
