// Writes a list of billboard records into a BillboardStream, each as a square
// quad that faces an eye point, and gives the plane of such a quad.
//
// A record is a ParticleVertex read as: position the centre in world
// coordinates, size the edge length, colour the colour of all four corners;
// its texture coordinate is not read. For a record at c of size s, seen from
// the eye with the up vector u, D = eye - c, the quad's right axis R is
// cross(u, D) normalised and its up axis U is cross(D, R) normalised, each
// the zero vector where the cross product has length 0 (a record at the eye,
// or seen along u, becomes four vertices at its centre). With h = s / 2 the
// corners are
//   0: c - hR - hU, texture coordinate (0, 0)
//   1: c - hR + hU, (0, 1)
//   2: c + hR + hU, (1, 1)
//   3: c + hR - hU, (1, 0)
// which run counter-clockwise as seen from the eye, so the quad survives
// back-face culling.
//
// The visualizer does not own the list, which must outlive it.
//
// Threads: fillBillboards uploads, so the thread of the GL context only;
// billboardPlane is a pure function.
#pragma once

#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"

#include "Utilities/Plane.h"

#include <glm/vec3.hpp>
#include <vector>

class BillboardStream;

class BillboardVisualizer
{
public:
    explicit BillboardVisualizer(std::vector<ParticleVertex>* particles) : particles(particles) {}

    // Writes the records in list order, four vertices each, from the start of
    // the stream's list (position, colour and texture coordinate; the size
    // field keeps what the list held) and unlocks the vertices written.
    // Writing stops where the stream's list ends, also inside a quad: the
    // records beyond are dropped without a message.
    void fillBillboards(BillboardStream& stream, const glm::vec3& eye, const glm::vec3& up) const;

protected:
    std::vector<ParticleVertex>* particles;
};

// The plane of the quad that fillBillboards makes for a record at the centre,
// through the centre, centre + cross(D, cross(u, D)) and centre + cross(u, D)
// in this order (D = eye - centre, nothing normalised): its normal points
// from the eye towards the centre, its stored point is the second one, and
// the eye lies on its negative side at the distance |D|. All zero for a
// centre at the eye or seen along the up vector.
Plane billboardPlane(const glm::vec3& centre, const glm::vec3& eye, const glm::vec3& up);
