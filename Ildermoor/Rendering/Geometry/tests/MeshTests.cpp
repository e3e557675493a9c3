/*
 * Checks how a Mesh keeps subsets in numbered slots, draws them, refuses wrong ones and deletes
 * those it owns. Fake subsets write their drawing and deletion into a shared journal, which makes
 * order and ownership visible, and line meshes stand in where real GL objects matter. The journal
 * is declared before the subsets that write to it, as they still do so in their destructors.
 */
#include "Ildermoor/Rendering/tests/GLCallRecorder.h"
#include "Ildermoor/Rendering/Geometry/LineSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "RecordingSubSet.h"
#include "Ildermoor/Rendering/tests/ScopedRendering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using testing::StrEq;
using testing::ThrowsMessage;

namespace
{

// Two line ends joined by one line.
VertexData meshTestLine()
{
    VertexData data;
    data.vertices.resize(2);
    data.vertices[1].position = {1.0f, 0.0f, 0.0f};
    data.indices = {0, 1};
    return data;
}

} // namespace

// Slots are filled in the order 0, 2, -1 but visited as -1, 0, 2. The subset in slot -1 is empty
// and is still passed its render call, so the mesh leaves that decision to the subset.
TEST(Mesh, DrawsAndDeletesItsSubsetsInAscendingSlotOrder)
{
    std::vector<std::string> journal;
    auto mesh = std::make_unique<Mesh>(new RecordingSubSet(journal, "0"));
    mesh->setSubSet(2, new RecordingSubSet(journal, "2"));
    mesh->setSubSet(-1, new RecordingSubSet(journal, "-1", false));

    mesh->render();
    mesh->render(2);
    mesh.reset();

    EXPECT_EQ(journal, (std::vector<std::string>{"render -1", "render 0", "render 2", "render 2", "delete -1",
                                                 "delete 0", "delete 2"}));
}

// A refused subset stays owned by the unique_ptr here. If the mesh kept it despite the exception,
// it would be deleted twice.
TEST(Mesh, RefusesAnOccupiedSlotAndLeavesTheOfferedSubsetWithTheCaller)
{
    std::vector<std::string> journal;
    const std::unique_ptr<Mesh> mesh = createLineMesh(meshTestLine());
    const MeshSubSet* lines = mesh->getSubSet(0);
    auto offered = std::make_unique<RecordingSubSet>(journal, "offered");

    EXPECT_THAT([&] { mesh->setSubSet(0, offered.get()); },
                ThrowsMessage<std::runtime_error>(StrEq("subset is already occupied")));
    EXPECT_THAT([&] { mesh->setSubSet(1, nullptr); }, ThrowsMessage<std::invalid_argument>(StrEq("subset is null")));

    EXPECT_EQ(mesh->getSubSet(0), lines);
    // The refused null leaves slot 1 free.
    EXPECT_EQ(mesh->getSubSet(1), nullptr);
    mesh->render();
    EXPECT_EQ(journal, std::vector<std::string>()) << "the offered subset is neither drawn nor deleted";
}

// A missing subset and an empty one both count as empty, as slots 5 and 1 show, but drawing a
// missing one by its number throws.
TEST(Mesh, ASlotWithoutSubsetIsEmptyAndCannotBeDrawn)
{
    std::vector<std::string> journal;
    Mesh mesh(new RecordingSubSet(journal, "0"));
    mesh.setSubSet(1, new RecordingSubSet(journal, "1", false));
    const Mesh& constMesh = mesh;

    EXPECT_THAT([&] { mesh.render(5); }, ThrowsMessage<std::runtime_error>(StrEq("subset doesn't exist")));
    EXPECT_EQ(mesh.getSubSet(5), nullptr);
    EXPECT_EQ(constMesh.getSubSet(5), nullptr);
    EXPECT_TRUE(mesh.isEmpty(5));
    EXPECT_TRUE(mesh.isEmpty(1));
    EXPECT_FALSE(mesh.isEmpty(0));
    EXPECT_EQ(constMesh.getSubSet(0), mesh.getSubSet(0));
}

TEST(Mesh, DeletedWithoutARenderingMakesNoGLCall)
{
    std::unique_ptr<Mesh> mesh = createLineMesh(meshTestLine());
    const MeshSubSet& lines = *mesh->getSubSet(0);
    // The names are copied now because the subset is gone after the reset. Without a rendering its
    // GL objects outlive it, so the test deletes them by hand at the end.
    const GLuint vertexArray = lines.getVertexArray();
    const GLuint buffers[] = {lines.getVertexBuffer(), lines.getIndexBuffer()};

    {
        const ScopedRendering noRendering(nullptr);
        GLCallRecorder recorder;
        mesh.reset();
        EXPECT_EQ(recorder.getCalls(), std::vector<std::string>());
    }

    ::glDeleteVertexArrays(1, &vertexArray);
    ::glDeleteBuffers(2, buffers);
}
