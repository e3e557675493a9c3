/*
 * Derives each normal from the slope between a pixel's direct neighbours, so the pixel's own
 * height plays no part.
 */
#include "NormalMap.h"

#include "HeightField.h"
#include "Image.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

Image normalMapOf(const HeightField& heights, float strength)
{
    Image normals(heights.width(), heights.height());
    for (int y = 0; y < heights.height(); ++y)
        for (int x = 0; x < heights.width(); ++x)
        {
            // Central differences over the wrapped neighbours keep the map tileable.
            const float dx = (heights.at(x + 1, y) - heights.at(x - 1, y)) * 0.5f * strength;
            // Rows count downwards but y points up, so the row above comes first, the reverse of
            // dx. Level ground gives (0.5, 0.5, 1).
            const float dy = (heights.at(x, y - 1) - heights.at(x, y + 1)) * 0.5f * strength;
            const glm::vec3 normal = glm::normalize(glm::vec3(-dx, -dy, 1.0f));
            normals.at(x, y) = glm::vec4(normal * 0.5f + 0.5f, 1.0f);
        }
    return normals;
}
