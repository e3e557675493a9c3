// The interior points of the two bent beam shapes, between a start and an
// end point (the end may be a hit point short of the beam's full length).
//
// Lightning: the table of 97 vectors (each component getVector(-1, 1) of
// threadRandom, made on first use and never changed) and its running index
// (from 0, never reset) are shared by the whole process. While the length
// left is above 2, every segment is split at its midpoint, displaced by the
// table's vector at the index x 0.5 x the amplitude, after which the index
// advances by 17 modulo 97; then the length left halves and the amplitude
// shrinks to 0.45 of itself. Subdivision also stops once the split segments
// would be more than the segments that still fit (maxSegments), so that
// even a beam of absurd length costs no more than the stream can draw.
//
// Spiral: n = int(length / 2) points (none below 1, at most maxPoints); for
// j = 1..n, t = j / (n + 2), the point on the line at t plus h x offset, h =
// clamp(10 t, 0, 1), offset = A x (sin a1 + cos a2 + sin a3, sin a1 - sin a2
// + cos a3, sin a1 + sin a2) in world axes, A = size / 2, with phi = the sign
// of the animation speed x phase, T the time of day in seconds, a1 = phi -
// 12 T + 3 pi' t, a2 = phi + 2 + 2 pi' t - 6 T, a3 = phi + 3 + pi' t - 8 T
// (pi' = 3.14159; angles in double precision).
//
// Threads: the main thread only: the lightning table's index is not guarded.
#pragma once

#include <array>
#include <cstddef>
#include <glm/vec3.hpp>
#include <vector>

inline constexpr std::size_t lightningTableSize = 97;
inline constexpr std::size_t lightningTableStep = 17;

const std::array<glm::vec3, lightningTableSize>& lightningTable();
// The entry the next displaced midpoint takes.
std::size_t lightningTableIndex();

// The lightning bolt's interior points from start to end, in order.
std::vector<glm::vec3> lightningPoints(const glm::vec3& start, const glm::vec3& end, float length, float size,
                                       std::size_t maxSegments);
// The spiral's interior points from start to end, in order.
std::vector<glm::vec3> spiralPoints(const glm::vec3& start, const glm::vec3& end, float length, float size,
                                    float animationSpeed, float phase, double timeOfDay, std::size_t maxPoints);
