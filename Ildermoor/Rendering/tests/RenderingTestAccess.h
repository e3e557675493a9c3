// Test-only access to the Rendering singleton, which the renderer's own
// initialisation sets in the client.
#pragma once

#include "Ildermoor/Rendering/Rendering.h"

class RenderingTestAccess
{
public:
    // Makes the given object (or none) the reachable one; returns the one before.
    static Rendering* exchangeInstance(Rendering* rendering)
    {
        Rendering* previous = Rendering::instance;
        Rendering::instance = rendering;
        return previous;
    }

    // What the client's window and frame set, for tests without a context:
    // no GL call.
    static void setResolution(Rendering& rendering, const glm::vec2& resolution) { rendering.resolution = resolution; }
    static void setCurrentRenderTarget(Rendering& rendering, const RenderTarget& target)
    {
        rendering.currentRenderTarget = target;
    }
};
