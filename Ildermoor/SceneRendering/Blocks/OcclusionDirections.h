// The ray directions of the ambient-occlusion pass: one list per thread,
// kept between calls on that thread.
//
// A list is rebuilt only when it is empty or holds another number of
// directions than asked for: a Random seeded with 123 discards 5000 raw
// values, then gives count directions (Random::getDirection, 3 raw values
// each) times the ray length, in draw order. Every thread and every call thus
// gets the same directions for the same count, and the first n directions of
// a longer list equal a list of n. A list of the asked count is kept as it
// is, even when the ray length has changed since it was made. Lengths in plan
// units.
//
// Threads: each thread reaches only its own list; no lock.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

// The calling thread's list, rebuilt first when it does not hold count
// directions. A negative count counts as 0.
const std::vector<glm::vec3>& prepareOcclusionDirections(int count, float rayLength);
// The calling thread's list as it stands (empty before the first prepare).
const std::vector<glm::vec3>& threadOcclusionDirections();
