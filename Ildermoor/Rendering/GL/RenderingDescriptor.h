// What the client hands Rendering::initialize: the window with its current
// GL context and the settings the renderer starts with. A plain value.
#pragma once

#include "Persistence/Version.h"

#include <glm/vec2.hpp>

struct SDL_Window;

struct RenderingDescriptor
{
    // Window width and height in pixels.
    glm::ivec2 resolution = glm::ivec2(0);
    // Not owned; its GL context is current.
    SDL_Window* window = nullptr;
    // Canvas size over window size.
    float superSampling = 1.0f;
    // Swap interval 1 when set, 0 otherwise.
    bool vsync = false;
    // The lowest acceptable OpenGL version; the client asks for 3.0.
    Version requiredVersion;
};
