#include "BlockDetailSpacing.h"

#include <algorithm>
#include <cstdint>

float blockDetailSpacing(const glm::vec3& blockSize)
{
    // The face pairs by their two edge axes.
    static constexpr int faceEdges[3][2] = {{1, 2}, {0, 2}, {0, 1}};

    float spacing = 0.4f;
    float result = 0.1f;
    for (const auto& edges : faceEdges)
    {
        // Truncation toward zero, as the conversion to an integer does.
        auto cellsA = int32_t(0.5f * blockSize[edges[0]] / spacing - 0.5f);
        auto cellsB = int32_t(0.5f * blockSize[edges[1]] / spacing - 0.5f);
        while (cellsA > 2 || cellsB > 2)
        {
            cellsA /= 2;
            cellsB /= 2;
            spacing *= 2.0f;
        }
        result = std::max(result, spacing);
    }
    return result;
}
