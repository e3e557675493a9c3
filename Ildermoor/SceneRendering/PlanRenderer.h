// The renderer of craft plans: draws each entity's plan meshes by shading.
// So far only its key: a shading as the renderer's mesh lists are sorted,
// the block category and material tier of BlockShading plus the renderer's
// own flags. Plan meshes are looked up by category and material alone.
//
// Threads: a plain value; any thread.
#pragma once

#include <compare>
#include <cstdint>

class PlanRenderer
{
public:
    // Ordered by category, then material, then flags.
    struct Shading
    {
        int32_t category = 0;
        int32_t material = 0;
        int32_t flags = 0;

        auto operator<=>(const Shading&) const = default;
    };
};
