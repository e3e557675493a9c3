/*
 * Checks how a shield's vertices reach the GPU: the attribute layout a subset sets up, the bytes
 * in its vertex buffer and the projection of a position onto the plane of its face. The first test
 * builds a box, uploads it through IndexedSubSet and reads both the layout and the records back
 * from GL. The second calls fillGpuVertex directly, to reach face indices that a box does not
 * produce.
 */
#include "Ildermoor/Rendering/Geometry/FullVertex.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/tests/BufferTesting.h"
#include "Ildermoor/SceneRendering/Craft/ShieldVertex.h"
#include "Plans/Box.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Holds what GL reports for one attribute, so a whole layout can be compared with a single ==.
struct ShieldAttributeState
{
    GLint enabled = 0;
    GLint components = 0;
    GLint type = 0;
    GLint normalized = 0;
    GLint stride = 0;
    intptr_t offset = 0;

    bool operator==(const ShieldAttributeState&) const = default;
};

ShieldAttributeState shieldAttributeState(GLuint location)
{
    ShieldAttributeState state;
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &state.enabled);
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &state.components);
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &state.type);
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &state.normalized);
    ::glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &state.stride);
    // GL returns the offset into the vertex buffer in the form of a pointer; it is turned into a
    // number and never followed.
    void* pointer = nullptr;
    ::glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
    state.offset = reinterpret_cast<intptr_t>(pointer);
    return state;
}

// The plane a face of that normal lies in, as texWorld reads it.
glm::vec2 shieldFacePlane(const glm::vec3& position, const glm::vec3& normal)
{
    // The normals of an unturned box have one component of 1 or -1 and zeros elsewhere, so 0.5
    // separates the two whatever the sign or rounding. Opposite faces share a plane.
    if (std::abs(normal.x) > 0.5f)
        return {position.z, position.y};
    if (std::abs(normal.y) > 0.5f)
        return {position.x, position.z};
    return {position.x, position.y};
}

} // namespace

TEST(ShieldVertex, ASubsetDescribesItsFiveFieldsAndProjectsEachFaceOntoItsPlane)
{
    VertexData hull;
    hull.createBoxes({Box({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f})});
    // The layout belongs to the subset's vertex array, which must be bound before the queries, as
    // they read the bound one.
    const IndexedSubSet<ShieldVertex> subset(hull);

    ::glBindVertexArray(subset.getVertexArray());
    struct Case
    {
        GLuint location;
        ShieldAttributeState state;
    };
    // The stride is 14 floats of 4 bytes: 3 + 3 + 2 + 3 + 3. The offsets are the running sums, so
    // the third field starts at 6 x 4 = 24 and the fourth at 8 x 4 = 32.
    const Case cases[] = {
        {0, {GL_TRUE, 3, GL_FLOAT, GL_FALSE, 56, 0}},   {1, {GL_TRUE, 3, GL_FLOAT, GL_FALSE, 56, 12}},
        {13, {GL_TRUE, 2, GL_FLOAT, GL_FALSE, 56, 24}}, {7, {GL_TRUE, 3, GL_FLOAT, GL_FALSE, 56, 32}},
        {8, {GL_TRUE, 3, GL_FLOAT, GL_FALSE, 56, 44}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(shieldAttributeState(c.location), c.state);
    }
    for (const GLuint unused : {2u, 3u, 4u})
        EXPECT_EQ(shieldAttributeState(unused).enabled, GL_FALSE) << unused;
    ::glBindVertexArray(0);

    const std::vector<ShieldVertex> uploaded = readBufferRecords<ShieldVertex>(subset.getVertexBuffer());
    // Six faces with four corners each. This must stop the test on failure, since the loop indexes
    // the hull's vertices by the uploaded count.
    ASSERT_EQ(uploaded.size(), 24u);
    for (std::size_t k = 0; k < uploaded.size(); ++k)
    {
        SCOPED_TRACE(k);
        const ShieldVertex& vertex = uploaded[k];
        EXPECT_EQ(vertex.position, hull.vertices[k].position);
        EXPECT_EQ(vertex.normal, hull.vertices[k].normal);
        EXPECT_EQ(vertex.tangent, hull.vertices[k].tangent);
        EXPECT_EQ(vertex.bitangent, hull.vertices[k].bitangent);
        EXPECT_EQ(vertex.texWorld, shieldFacePlane(vertex.position, vertex.normal));
    }
}

TEST(ShieldVertex, AnIndexThatIsNoFaceGivesNoTexWorld)
{
    struct Case
    {
        uint32_t index;
        glm::vec2 texWorld;
    };
    // The position is (1, 2, 3), so each result names its axes: (3, 2) is z and y for indices 0
    // and 1, (1, 3) is x and z for 2 and 3, and (1, 2) is x and y for 4 and 5. Larger indices give
    // zeros.
    const Case cases[] = {
        {0, {3, 2}}, {1, {3, 2}}, {2, {1, 3}}, {3, {1, 3}}, {4, {1, 2}}, {5, {1, 2}}, {6, {0, 0}}, {99, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        FullVertex source;
        source.position = {1.0f, 2.0f, 3.0f};
        source.index = c.index;
        ShieldVertex target;
        fillGpuVertex(target, source);
        EXPECT_EQ(target.texWorld, c.texWorld);
        EXPECT_EQ(target.position, source.position);
    }
}
