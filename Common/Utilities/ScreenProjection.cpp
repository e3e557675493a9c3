/*
 * Converts between model space and window coordinates, with window y growing downward and depth
 * running from 0 to 1 inside the clip volume. The viewport holds x, y, width and height.
 */
#include "ScreenProjection.h"

#include <glm/matrix.hpp>

glm::vec3 project(const glm::vec3& point, const Matrix& modelView, const Matrix& projection, const glm::vec4& viewport)
{
    const glm::vec4 view = static_cast<const glm::mat4&>(modelView) * glm::vec4(point, 1.0f);
    const glm::vec4 clip = static_cast<const glm::mat4&>(projection) * view;
    const float q = 1.0f / clip.w;
    const float width = viewport[2];
    const float height = viewport[3];
    return glm::vec3((clip.x * 0.5f * q + 0.5f) * width + viewport[0],
                     height - viewport[1] - (clip.y * 0.5f * q + 0.5f) * height, clip.z * 0.5f * q + 0.5f);
}

glm::vec3 unProject(const glm::vec3& windowPoint, const Matrix& model, const Matrix& projection,
                    const glm::vec4& viewport)
{
    const float width = viewport[2];
    const float height = viewport[3];
    // Reverses project's viewport and depth mapping: with a viewport of (0, 0, 800, 600), window y
    // 0 becomes 1 and 600 becomes -1.
    const glm::vec4 ndc((windowPoint.x - viewport[0]) / width * 2.0f - 1.0f,
                        (height - windowPoint.y - viewport[1]) / height * 2.0f - 1.0f, windowPoint.z * 2.0f - 1.0f,
                        1.0f);
    // glm's inverse is the general one, by cofactors.
    const glm::vec4 world = glm::inverse(static_cast<const glm::mat4&>(model * projection)) * ndc;
    // The inverse yields a homogeneous point whose w is generally not 1 under perspective.
    return glm::vec3(world) / world.w;
}
