/*
 * Fills BillboardStreams with camera-facing quads from particle records and checks the vertices,
 * and checks that billboardPlane describes the plane such a quad lies in. A test hands the
 * visualizer a pointer to its records, fills a stream for a given eye and up, then reads the
 * vertices back through lock and the amounts through the used counts. The length of the stream's
 * list decides where a fill stops. The tests end by unbinding the vertex array, so that none stays
 * bound for the next one.
 */
#include "Ildermoor/Rendering/tests/GeometryTesting.h"
#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/Drawing/BillboardVisualizer.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"

#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// The size is the full edge length: 2 puts the corners 1 to either side of the centre. The texture
// coordinate 7 is no corner's value, so a fill that copied it from the record would fail the
// corner checks.
ParticleVertex billboardRecord(const glm::vec3& centre, float size, const glm::vec4& colour = glm::vec4(1.0f))
{
    ParticleVertex record;
    record.position = centre;
    record.size = size;
    record.color = colour;
    record.texcoord = glm::vec2(7.0f); // not read
    return record;
}

} // namespace

TEST(BillboardVisualizer, WritesTheFourCornersFacingTheEyeAndKeepsTheSizeField)
{
    std::vector<ParticleVertex> records = {billboardRecord({0, 0, 0}, 2.0f, {0.1f, 0.2f, 0.3f, 0.4f})};
    BillboardStream stream(8);
    // Presets a size unlike the record's 2, so that the later check for 9 tells a field left alone
    // from one that was copied.
    for (ParticleVertex& vertex : stream.lock())
        vertex.size = 9.0f;

    BillboardVisualizer(&records).fillBillboards(stream, {0, 0, 10}, {0, 1, 0});

    // Lower left, upper left, upper right, lower right as seen from the eye on +Z.
    const glm::vec3 positions[] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    const glm::vec2 texcoords[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const std::vector<ParticleVertex>& list = stream.lock();
    for (size_t corner = 0; corner < 4; ++corner)
    {
        SCOPED_TRACE(corner);
        EXPECT_EQ(list[corner].position, positions[corner]);
        EXPECT_EQ(list[corner].texcoord, texcoords[corner]);
        EXPECT_EQ(list[corner].color, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
        EXPECT_EQ(list[corner].size, 9.0f);
    }
    EXPECT_EQ(list[4].position, glm::vec3(0.0f)); // not written
    EXPECT_EQ(stream.getNumVerticesUsed(), 4u);
    EXPECT_EQ(stream.getNumUsedIndices(), 6u);
    ::glBindVertexArray(0);
}

TEST(BillboardVisualizer, AnyQuadIsASquareAcrossTheLineOfSightWindingCounterClockwiseAsSeen)
{
    const glm::vec3 eye(3.0f, 4.0f, 5.0f);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 centre(1.0f, -2.0f, 0.5f);
    std::vector<ParticleVertex> records = {billboardRecord(centre, 3.0f)};
    BillboardStream stream(4);

    BillboardVisualizer(&records).fillBillboards(stream, eye, up);

    const std::vector<ParticleVertex>& list = stream.lock();
    const glm::vec3 toEye = eye - centre;
    // Corner 0 to 3 is the bottom edge and 0 to 1 the left one; dividing by the size 3 gives unit
    // vectors if the edges have the right length.
    const glm::vec3 right = (list[3].position - list[0].position) / 3.0f;
    const glm::vec3 upward = (list[1].position - list[0].position) / 3.0f;
    EXPECT_NEAR(glm::length(right), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(upward), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(right, toEye), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(upward, toEye), 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(upward, up), 0.0f); // up on the screen
    expectNear(list[2].position, list[0].position + 3.0f * (right + upward), 1e-5f);
    // Both triangles of each quad, (0, 2, 1) and (0, 3, 2), face the eye.
    const std::vector<uint32_t>& indices = stream.getIndices();
    for (size_t triangle = 0; triangle < 2; ++triangle)
    {
        const glm::vec3 a = list[indices[triangle * 3]].position;
        const glm::vec3 b = list[indices[triangle * 3 + 1]].position;
        const glm::vec3 c = list[indices[triangle * 3 + 2]].position;
        // The cross product points to the side from which the corners run counter-clockwise. For
        // the first test's quad, (0, 2, 1) gives (2, 2, 0) x (0, 2, 0) = (0, 0, 4), towards its
        // eye on +Z.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), toEye), 0.0f) << "triangle " << triangle;
    }
    ::glBindVertexArray(0);
}

TEST(BillboardVisualizer, StopsWhereTheListEndsEvenInsideAQuad)
{
    struct Case
    {
        size_t records;
        unsigned int capacity;
        unsigned int resizedTo; // 0: not resized
        uint32_t unlocked;
    };
    // The expected count is four per record, cut off at the list's length: 3 records need 12 but
    // get 8, while 2 records use 8 of 12.
    const Case cases[] = {
        {3, 8, 0, 8},   // the third record is dropped
        {0, 8, 0, 0},   // nothing to write
        {2, 12, 0, 8},  // room to spare
        {3, 8, 10, 10}, // two corners of the third record
    };
    for (const Case& fill : cases)
    {
        SCOPED_TRACE(testing::Message() << fill.records << " records into " << fill.capacity);
        std::vector<ParticleVertex> records;
        for (size_t i = 0; i < fill.records; ++i)
            records.push_back(billboardRecord({float(i) * 10.0f, 0, 0}, 2.0f));
        BillboardStream stream(fill.capacity);
        if (fill.resizedTo != 0)
            stream.resize(fill.resizedTo);

        BillboardVisualizer(&records).fillBillboards(stream, {0, 0, 10}, {0, 1, 0});

        EXPECT_EQ(stream.getNumVerticesUsed(), fill.unlocked);
        if (fill.unlocked == 10)
        {
            EXPECT_EQ(stream.lock()[9].texcoord, glm::vec2(0, 1)); // corner 1 of record 2
        }
    }
    ::glBindVertexArray(0);
}

// At the eye the line of sight has no length, and straight below it runs along up, so no sideways
// direction can be formed. The exact comparison also rejects NaN, and the count of 4 shows that
// the record still takes up a quad.
TEST(BillboardVisualizer, ARecordAtTheEyeOrSeenAlongUpCollapsesToItsCentre)
{
    struct Case
    {
        const char* name;
        glm::vec3 centre;
        glm::vec3 eye;
    };
    const Case cases[] = {
        {"at the eye", {1, 2, 3}, {1, 2, 3}},
        {"below the eye", {0, -5, 0}, {0, 5, 0}},
    };
    for (const Case& degenerate : cases)
    {
        SCOPED_TRACE(degenerate.name);
        std::vector<ParticleVertex> records = {billboardRecord(degenerate.centre, 4.0f)};
        BillboardStream stream(4);

        BillboardVisualizer(&records).fillBillboards(stream, degenerate.eye, {0, 1, 0});

        for (const ParticleVertex& vertex : stream.lock())
            EXPECT_EQ(vertex.position, degenerate.centre);
        EXPECT_EQ(stream.getNumVerticesUsed(), 4u);
    }
    ::glBindVertexArray(0);
}

TEST(BillboardPlane, LiesInTheQuadWithItsNormalPointingAwayFromTheEye)
{
    // With D of length 10 along z, cross(up, D) has length 10 and the second product 100, hence a
    // point 100 above the centre. The eye is on the negative side, 10 away.
    const Plane straight = billboardPlane({0, 0, 0}, {0, 0, 10}, {0, 1, 0});

    EXPECT_EQ(straight.normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(straight.d, 0.0f);
    EXPECT_EQ(straight.point, glm::vec3(0, 100, 0)); // centre + cross(D, cross(up, D))
    EXPECT_EQ(straight.distance({0, 0, 10}), -10.0f);

    const glm::vec3 eye(3.0f, 4.0f, 5.0f);
    const glm::vec3 centre(1.0f, -2.0f, 0.5f);
    std::vector<ParticleVertex> records = {billboardRecord(centre, 3.0f)};
    BillboardStream stream(4);
    BillboardVisualizer(&records).fillBillboards(stream, eye, {0, 1, 0});
    const Plane oblique = billboardPlane(centre, eye, {0, 1, 0});

    expectNear(oblique.normal, glm::normalize(centre - eye), 1e-5f);
    EXPECT_NEAR(oblique.distance(eye), -glm::length(eye - centre), 1e-4f);
    // The stream holds just this quad, so its corners tie the plane to what fillBillboards wrote
    // for the same centre, eye and up.
    for (const ParticleVertex& corner : stream.lock())
        EXPECT_NEAR(oblique.distance(corner.position), 0.0f, 1e-4f);

    const Plane degenerate = billboardPlane({0, -5, 0}, {0, 5, 0}, {0, 1, 0});
    EXPECT_EQ(degenerate.normal, glm::vec3(0.0f));
    EXPECT_EQ(degenerate.d, 0.0f);
    ::glBindVertexArray(0);
}
