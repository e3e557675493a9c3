// A cloud of nebula billboards for the sky's cube map: a list of records,
// each a ParticleVertex read as centre (position), edge length (size) and
// colour, whose texture coordinate stays 0. The sky box makes one cloud per
// nebula pass and scatters it anew into each of its ten billboard streams, so
// the streams hold ten clusters of the same colours in ten places.
//
// Draws, in order:
// - constructor: per record getFloat(0, 1), count raw values (none for a
//   count of 0 or below, which gives an empty cloud);
// - scatter: the centre getVector(-3, 3), 3 raw values; per record its offset
//   getVector(-3, 3) and its size getFloat(0.75, 1.5), 4 raw values; then per
//   record written into the stream one getDirection, 3 raw values.
//
// Threads: scatter uploads into its stream, so the thread of the GL context
// only; the constructor any.
#pragma once

#include "Ildermoor/Rendering/Geometry/ParticleVertex.h"
#include "Utilities/Color.h"

#include <vector>

class BillboardStream;
class Random;

class NebulaCloud
{
public:
    // count records; record i's colour is first + u x (second - first) in
    // red, green and blue (bytes / 255) for u = getFloat(0, 1), clamped to
    // 0..1, and alpha as given. Position and size 0.
    NebulaCloud(const Color& first, const Color& second, float alpha, int count, Random& random);

    // Places the cloud anew around one random point of the cube [-3, 3)^3:
    // every record at normalise(centre + its offset) (zero for a zero sum),
    // on the unit sphere, with its new size. Then writes one quad per record
    // while four more vertices fit into the stream's list: with P the
    // record's position, d = getDirection(), t = normalise(P x (d x P)) (d
    // made perpendicular to P), s = normalise(P x d), each zero when
    // degenerate, and h = size / 2, the corners P - s h - t h, P + t h - s h,
    // P + t h + s h and P - t h + s h with the texture coordinates (0, 0),
    // (0, 1), (1, 1) and (1, 0) and the record's colour, which face the
    // origin. The vertices' size field keeps what the stream held. Unlocks
    // the vertices written.
    void scatter(BillboardStream& stream, Random& random);

    const std::vector<ParticleVertex>& getRecords() const { return records; }

private:
    std::vector<ParticleVertex> records;

    static void writeQuad(const ParticleVertex& record, const glm::vec3& direction, ParticleVertex* corners);
};
