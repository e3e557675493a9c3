// Test-only access to the Rendering singleton, which the renderer's own
// initialisation sets in the client.
#pragma once

#include "Ildermoor/Rendering/GL/Rendering.h"

#include <cstddef>
#include <utility>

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

    // The state of an initialised object that renderers never read.
    static size_t getRenderTargetStackSize(const Rendering& rendering) { return rendering.renderTargetStack.size(); }
    static size_t getCameraStackSize(const Rendering& rendering) { return rendering.cameraStack.size(); }
    static size_t getZBufferStackSize(const Rendering& rendering) { return rendering.zBufferStates.size(); }
    // (zWrite, zTest)
    static std::pair<bool, bool> getZBufferFlags(const Rendering& rendering)
    {
        return {rendering.zWrite, rendering.zTest};
    }
    static Rendering::BlendMode getBlendMode(const Rendering& rendering) { return rendering.blendMode; }
    static const TextRenderer* getTextRenderer(const Rendering& rendering) { return rendering.textRenderer; }
    static const DebugBoxRenderer* getDebugBoxRenderer(const Rendering& rendering)
    {
        return rendering.debugBoxRenderer;
    }
    static const DebugSphereRenderer* getDebugSphereRenderer(const Rendering& rendering)
    {
        return rendering.debugSphereRenderer;
    }
    static const DebugPlaneRenderer* getDebugPlaneRenderer(const Rendering& rendering)
    {
        return rendering.debugPlaneRenderer;
    }
    static const LineRenderer* getLineRenderer(const Rendering& rendering) { return rendering.lineRenderer; }
};
