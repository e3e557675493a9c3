// Where one face of a thruster block emits its jets: the emission points on
// the face and the face's outward axis, both in the craft's frame (plan
// units), and the size of the sparks. A plain value.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

struct ThrusterEmitters
{
    std::vector<glm::vec3> points;
    // The unit axis vector of the side, e.g. (0, 0, -1) for side 4 (-z).
    glm::vec3 direction{0.0f};
    float size = 0.0f;
};
