// What the plan renderer gives the block shaders of each block category and
// material tier: the fragment file and blend mode of a category, the
// textures and values it records in order, the plate texture files of a
// tier, the tier's extra defines and textures, and the depth bias of a
// shadow map by its width.
//
// Categories 0 to 20 have a row; any other category draws as Hull (0). A
// tier outside 1 to 6 uses the plates of tier 0 and no extras.
//
// Threads: constant tables and pure functions; any thread.
#pragma once

#include "Ildermoor/Rendering/GL/Rendering.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace hullTextures
{

// The seven plate textures of every tier, in file-name order.
enum class Plate
{
    Plating,
    PlatingNormals,
    ArmorPlating,
    CargoPlating,
    CargoNormals,
    Windows,
    ManyWindows,
};

// Where a recorded uniform's value comes from.
enum class Source
{
    TierPlate,       // the tier's plate texture `plate`
    File,            // the texture of `path`
    WindowColor,     // vec3 windowColor
    InnerEngine,     // vec3 (1, 1, 1)
    HighlightBright, // float 1.5
};

struct Input
{
    const char* uniform;
    Source source;
    Plate plate = Plate::Plating;
    const char* path = nullptr;
};

struct Category
{
    Rendering::BlendMode blendMode;
    // Below data/shaders, without ending; the vertex file is always "blocks/block".
    const char* fragment;
    std::vector<Input> inputs;
};

struct TierExtra
{
    const char* define;
    const char* uniform;
    const char* path;
    // The dock (category 19) brings an overlay of its own in place of this texture.
    bool replacedByDock;
};

inline const glm::vec3 windowColor(2.5f, 2.0f, 1.75f);
inline constexpr int dockCategory = 19;

const Category& category(int category);
// "data/textures/plates<tier><ending>".
std::string platePath(int tier, Plate plate);
// Defines and textures in the order they are added.
const std::vector<TierExtra>& tierExtras(int tier);
// The depth bias for a shadow map of the width in texels.
float shadowBias(int width);

} // namespace hullTextures
