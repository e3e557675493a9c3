#include "CubeFaceCamera.h"

#include <array>
#include <glm/vec3.hpp>
#include <stdexcept>
#include <string>

namespace
{

struct CubeFaceView
{
    glm::vec3 target;
    glm::vec3 up;
};

// The view of each face as GL samples a cube map: the up vectors point
// against the faces' t axes.
const std::array<CubeFaceView, 6> cubeFaceViews = {{
    {{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
    {{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
    {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
    {{0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}},
    {{0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}},
}};

} // namespace

Camera createCubeFaceCamera(int face)
{
    if (face < 0 || face >= int(cubeFaceViews.size()))
        throw std::invalid_argument("Invalid cube face: " + std::to_string(face));
    Camera camera;
    camera.setAspectRatio(1.0f);
    camera.setFov(1.570795f);
    camera.setNearPlane(0.01f);
    const CubeFaceView& view = cubeFaceViews[size_t(face)];
    camera.lookAt(glm::vec3(0.0f), view.target, view.up);
    return camera;
}
