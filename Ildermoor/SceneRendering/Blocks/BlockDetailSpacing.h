// The spacing of small detail features (rivets, vents, panel lines) on the
// faces of a block, shared by the block meshes and the engine effects.
//
// Sizes are the block's full extents in plan units; the spacing is in plan
// units too. No errors. Threads: a pure function; any thread.
#pragma once

#include <glm/vec3.hpp>

// Starts from 0.4 and doubles until, on each face pair in the order (y, z),
// (x, z), (x, y), neither edge holds more than two cells (a cell count is
// trunc(half the edge / spacing − 0.5), halved with every doubling). The
// spacing carries over from one face pair to the next, so the result is the
// spacing reached after the last pair: 0.4 for a unit cube, 0.8 for
// (4, 1, 1). Never below 0.4.
float blockDetailSpacing(const glm::vec3& blockSize);
