// The geometry of one beam in a frame: for every segment of its chain of
// points, three camera-facing quads of four vertices (position, colour,
// texture coordinate; the size slot is left as it is).
//
// Per segment k from P(k) to P(k+1): the normal n(k) = normalize(cross(Q(k)
// - eye, d(k))), where d(k) = P(k+1) - P(k) and Q(k) is the point of the
// line through P(k) along d(k) nearest to the eye (zero when the cross
// product or d(k) is zero). At P(k) the quads open along m = n(0) for the
// first segment, else (n(k - 1) + n(k)) / 2; at P(k+1) along e = n(k) for
// the last, else (n(k) + n(k + 1)) / 2 (neither renormalised). With a =
// aura width / 2, w = width / 2, black = (0, 0, 0, 1), u0 and u1 the
// style's texture range:
//   aura:  P + a m, P, P', P' + a e   black, outer, outer, black  (0.5, 0.5)
//   aura:  P, P - a m, P' - a e, P'   outer, black, black, outer  (0.5, 0.5)
//   core:  P + w m, P - w m, P' - w e, P' + w e   inner   (u0, 1), (u0, 0), (u1, 0), (u1, 1)
// (P = P(k), P' = P(k+1)). So the aura fades from the outer colour on the
// centre line to black at its edges, and the core texture repeats once per
// segment.
//
// Threads: a pure function of its arguments; any thread.
#pragma once

#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

struct LaserRibbonStyle
{
    glm::vec4 inner{0.0f};
    glm::vec4 outer{0.0f};
    float width = 0.0f;
    float auraWidth = 0.0f;
    float textureStart = 0.0f;
    float textureEnd = 0.0f;
};

inline constexpr std::size_t laserVerticesPerSegment = 12;

// Writes the segments of the chain from vertices[first] on, each only when
// its 12 vertices fit into the vector; returns how many vertices it wrote.
std::size_t writeLaserRibbon(std::vector<ParticleVertex>& vertices, std::size_t first,
                             const std::vector<glm::vec3>& points, const LaserRibbonStyle& style, const glm::vec3& eye);
