// The plan mesh on the GL tests' context: its groups, its meshes and their
// vertex formats, the kept data of building mode, and a job's results taken
// over. Jobs here are made and finished by hand, never posted; the tests of
// posted jobs run under ThreadSanitizer (PlanMeshJobThreadTests.cpp).
#include "AmbientOcclusionTesting.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/MeshSubSet.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/SceneRendering/Blocks/AmbientOcclusionWork.h"
#include "Ildermoor/SceneRendering/Blocks/BlockVertex.h"
#include "Ildermoor/SceneRendering/Blocks/BlockVertexEx.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Plans/Block.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockTypeRegistrar.h"
#include "Plans/Material.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace
{

// A block type, not a category: type 1 belongs to category 0, which planMeshHullShading below
// relies on.
constexpr int planMeshHull = 1;
constexpr int planMeshEngine = 3; // category 2
// A block type of category 21, whose meshes get no subset.
constexpr int planMeshCategory21Type = 9702;
// Constructed at namespace scope, so the type is registered before a test builds a block of it.
const BlockTypeRegistrar planMeshCategory21Registrar(planMeshCategory21Type, "Category 21", 0, 21, 1.0f, 1.0f, 1.0f,
                                                     1.0f, 1.0f, 1.0f, 0.0f, true, false);

// The light that kept data carries here, to tell it from plain geometry.
const glm::vec3 planMeshShadedLight(0.25f, 0.5f, 0.75f);

// Unit blocks in a row along x, 2 apart, indices 0 to count - 1, the first
// the parent of the others.
BlockPlan planMeshRow(int count, int blockType = planMeshHull, int material = 0)
{
    // The row lies at x = 0, 2, 4 and so on, so unit cubes have a gap between them and share no
    // faces. Block 0 has the parent -1, which marks it as the root.
    BlockPlan plan;
    for (int index = 0; index < count; ++index)
        plan.addBlock({2.0f * float(index), 0, 0}, {1, 1, 1}, index == 0 ? -1 : 0, index, Color(0xFF808080u),
                      Material(material), Matrix(), blockType);
    return plan;
}

// An entity outside any scene with its plan, position and plan mesh, started up.
struct PlanMeshCraft
{
    // The plan already holds its blocks and all three components are in place before
    // initializeComponents, so the mesh has its groups as soon as the constructor returns.
    explicit PlanMeshCraft(const BlockPlan& body) : entity(nullptr)
    {
        cp::Plan plan;
        plan.setPlan(body);
        entity.addComponent(plan);
        entity.addComponent(cp::Position());
        entity.addComponent(cp::PlanMesh());
        entity.initializeComponents();
    }

    cp::Plan& plan() { return entity.get<cp::Plan>(); }
    cp::PlanMesh& mesh() { return entity.get<cp::PlanMesh>(); }

    Entity entity;
};

// Graphics.AmbientOcclusionEnabled for the object's lifetime.
class PlanMeshAmbientOcclusionSwitch
{
public:
    explicit PlanMeshAmbientOcclusionSwitch(bool on) : saved(tuning.settings().AmbientOcclusionEnabled)
    {
        tuning.settings().AmbientOcclusionEnabled = on;
    }
    // Runs before the member tuning is destroyed, so the setting is put back while the tuning
    // still exists.
    ~PlanMeshAmbientOcclusionSwitch() { tuning.settings().AmbientOcclusionEnabled = saved; }
    // A copy would put the setting back a second time, possibly in the middle of another test.
    PlanMeshAmbientOcclusionSwitch(const PlanMeshAmbientOcclusionSwitch&) = delete;
    PlanMeshAmbientOcclusionSwitch& operator=(const PlanMeshAmbientOcclusionSwitch&) = delete;

private:
    // Declared first: it gives the tuning its settings folder.
    occlusionTesting::OcclusionTuningForTest tuning;
    bool saved;
};

// The rendering's camera at the position for the object's lifetime.
class PlanMeshCameraAt
{
public:
    explicit PlanMeshCameraAt(const glm::vec3& position)
    {
        // The camera is pushed before it is replaced, so that the pop in the destructor brings
        // back the earlier one.
        Rendering::getInstance()->pushCamera();
        Camera camera;
        camera.lookAt(position, position + glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
        Rendering::getInstance()->setCamera(camera);
    }
    ~PlanMeshCameraAt() { Rendering::getInstance()->popCamera(); }
    PlanMeshCameraAt(const PlanMeshCameraAt&) = delete;
    PlanMeshCameraAt& operator=(const PlanMeshCameraAt&) = delete;
};

// The pointers lead into the plan's own items: they hold as long as the plan lives and its items
// are not changed.
std::map<BlockShading, std::vector<const BlockPlanItem*>> planMeshItemsByShading(const BlockPlan& plan)
{
    std::map<BlockShading, std::vector<const BlockPlanItem*>> items;
    for (const BlockPlanItem& item : plan.getItems())
        items[BlockShading(getBlockGroupKey(item.block))].push_back(&item);
    return items;
}

// Every block's plain geometry by shading.
std::shared_ptr<ShadingVertexDataMap> planMeshGeometry(const BlockPlan& plan)
{
    auto geometry = std::make_shared<ShadingVertexDataMap>();
    for (const auto& [shading, items] : planMeshItemsByShading(plan))
    {
        auto data = std::make_shared<GameVertexData>();
        data->reserveForBlocks(items);
        (*geometry)[shading] = data;
    }
    return geometry;
}

// Kept data as a job leaves it: the geometry, every vertex lit.
std::shared_ptr<ShadingVertexDataMap> planMeshKeptData(const BlockPlan& plan)
{
    auto kept = planMeshGeometry(plan);
    // The light is the sole thing changed, so a vertex that is later found without it was put in
    // anew and not taken from the kept data.
    for (auto& [shading, data] : *kept)
        for (FullVertex& vertex : data->vertices)
            vertex.light = planMeshShadedLight;
    return kept;
}

// A job finished by hand: the plan's geometry as both results.
std::shared_ptr<AmbientOcclusionWork> planMeshFinishedJob(const BlockPlan& plan)
{
    auto job = std::make_shared<AmbientOcclusionWork>(std::make_shared<BlockPlan>(plan), 0.0);
    // Two separate maps, not one shared: taking over the job empties the high-resolution data, and
    // the low-resolution result must not lose its vertices with it.
    job->highResolution = planMeshGeometry(plan);
    job->lowResolution = planMeshGeometry(plan);
    // Comes last, because prepare takes over a job once it is finished; both results have to be in
    // place by then.
    job->setFinished();
    return job;
}

// The vertices a block's recorded range holds.
std::vector<FullVertex> planMeshVerticesOf(const GameVertexData& data, int index)
{
    // The range is half open, from vertexBegin up to but not including vertexEnd. at() throws for
    // a block without a range, so a lost block fails the test instead of yielding an empty list.
    const GameVertexData::BlockRange& range = data.blockRanges.at(index);
    return std::vector<FullVertex>(data.vertices.begin() + range.vertexBegin, data.vertices.begin() + range.vertexEnd);
}

bool planMeshAllLit(const std::vector<FullVertex>& vertices)
{
    for (const FullVertex& vertex : vertices)
        if (vertex.light != planMeshShadedLight)
            return false;
    // No vertices count as not lit, so an empty range cannot pass for a shaded block.
    return !vertices.empty();
}

// Asks GL for the size of the buffer really uploaded. Divided by the number of vertices it gives
// the stride, which shows the vertex format in use.
GLint planMeshBufferBytes(const MeshSubSet& subset)
{
    GLint bytes = 0;
    ::glBindBuffer(GL_ARRAY_BUFFER, subset.getVertexBuffer());
    ::glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bytes);
    ::glBindBuffer(GL_ARRAY_BUFFER, 0);
    return bytes;
}

const BlockShading planMeshHullShading(0, 0);

} // namespace

// Checks how blocks are spread over groups and which meshes an edit costs. A group takes up to 250
// blocks; removing or adding one releases the mesh of its own group and leaves the others alone.
TEST(PlanMesh, FillsTheFirstGroupWithRoomAndRebuildsOnlyReleasedGroups)
{
    const PlanMeshAmbientOcclusionSwitch off(false);
    // One block more than a group takes, so that the second group starts with a single block.
    PlanMeshCraft craft(planMeshRow(251));
    cp::PlanMesh& mesh = craft.mesh();
    // A reference into the mesh, so the checks after the edits below see the changed groups
    // without a new lookup.
    const std::vector<cp::PlanMesh::BlockGroup>& groups = mesh.groups.at(planMeshHullShading);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].blocks.size(), 250u);
    EXPECT_EQ(groups[1].blocks.size(), 1u);
    // A copy of the list, since the one inside the mesh changes when a group is rebuilt and the
    // old pointers are needed for the comparison at the end.
    const cp::PlanMesh::MeshList built = mesh.getMeshes().at(planMeshHullShading);
    ASSERT_EQ(built.size(), 2u);

    // The blocks joined in item order: 0 to 249, then 250.
    ASSERT_TRUE(groups[0].blocks.contains(5));
    // Copied before the removal, because the item in the plan is gone afterwards while hasBlock
    // still needs one to ask for.
    BlockPlanItem removed = *craft.plan().getBlock(5);
    EXPECT_TRUE(mesh.hasBlock(removed));
    craft.plan().removeBlock(5);
    EXPECT_EQ(groups[0].blocks.size(), 249u);
    EXPECT_FALSE(mesh.hasBlock(removed));
    const BlockPlanItem* added =
        craft.plan().addBlock({0, 5, 0}, {1, 1, 1}, 0, 900, Color(), Material(0), Matrix(), planMeshHull);
    // The first group is back from 249 to 250. The second had room for 249 more, but groups are
    // searched from the front.
    EXPECT_TRUE(groups[0].blocks.contains(900));
    EXPECT_TRUE(mesh.hasBlock(*added));
    EXPECT_EQ(groups[1].blocks.size(), 1u);

    const cp::PlanMesh::MeshList rebuilt = mesh.getMeshes().at(planMeshHullShading);
    ASSERT_EQ(rebuilt.size(), 2u);
    // The first group lost a block and gained one, so its mesh is a new object; the second was not
    // touched and keeps the very same one.
    EXPECT_NE(rebuilt[0], built[0]);
    EXPECT_EQ(rebuilt[1], built[1]);
}

TEST(PlanMesh, RemovingByIndexAloneTakesTheFirstGroupInMapAndGroupOrder)
{
    const PlanMeshAmbientOcclusionSwitch off(false);
    // Used without an entity: adding, finding and removing blocks here works on the groups alone.
    cp::PlanMesh mesh;
    BlockPlanItem titanium, iron;
    // The same index under two shadings, which leaves removeBlock(7) with a choice. hasBlock takes
    // the whole item and can tell them apart.
    titanium.index = iron.index = 7;
    titanium.block = Block::Block(planMeshHull);
    titanium.block.material = Material(1);
    iron.block = Block::Block(planMeshHull);
    // Titanium goes in first and yet iron is removed first, as material 0 sorts before material 1.
    // The order of insertion plays no part.
    mesh.addBlock(titanium);
    mesh.addBlock(iron);

    mesh.removeBlock(7);

    EXPECT_FALSE(mesh.hasBlock(iron));
    EXPECT_TRUE(mesh.hasBlock(titanium));
    mesh.removeBlock(7);
    EXPECT_FALSE(mesh.hasBlock(titanium));
    mesh.removeBlock(7); // held by no group: nothing happens
}

// A change of type moves a block to another shading. It has to leave the engine's group and join
// the hull's; were it left in the old one, it would be drawn twice.
TEST(PlanMesh, ABlockWhoseTypeChangedLeavesItsOldShading)
{
    const PlanMeshAmbientOcclusionSwitch off(false);
    // From engine (category 2) to hull (category 0): the new shading comes
    // first in map order, where the change's search for the block ends.
    PlanMeshCraft craft(planMeshRow(3, planMeshEngine));

    craft.plan().changeBlock(2, planMeshHull);

    // Counts over all shadings and groups: 2 would mean a stale copy in the old group, 0 a lost
    // block.
    std::size_t holders = 0;
    for (const auto& [shading, groups] : craft.mesh().groups)
        for (const cp::PlanMesh::BlockGroup& group : groups)
            holders += group.blocks.count(2);
    EXPECT_EQ(holders, 1u);
    EXPECT_TRUE(craft.mesh().hasBlock(*craft.plan().getBlock(2)));
    EXPECT_EQ(craft.mesh().getMeshes(planMeshHullShading).size(), 1u);
}

// Builds a mesh from the same cube for a row of categories and reads from GL how many bytes each
// vertex takes. Categories 2, 6 and 8 to 14 use the larger BlockVertexEx; the others tried here
// use BlockVertex, apart from 21, which gets nothing to draw.
TEST(PlanMesh, BuildMeshGivesEachCategoryItsVertexFormat)
{
    GameVertexData cube;
    cube.addBlockShape(Block::Block(planMeshHull));
    const GameVertexData empty;
    const GLint vertices = GLint(cube.vertices.size());

    struct Case
    {
        int category;
        // A reference, so cube and empty above must outlive the table.
        const GameVertexData& data;
        // 0: no subset.
        GLint stride;
    };
    // With the cube's 24 vertices a stride of 112 makes a buffer of 2688 bytes and one of 96 makes
    // 2304. Category -1 shows that an unknown number gets the plain format.
    const Case cases[] = {
        {2, cube, 112},  {6, cube, 112},  {8, cube, 112},  {9, cube, 112},  {10, cube, 112}, {11, cube, 112},
        {12, cube, 112}, {13, cube, 112}, {14, cube, 112}, {0, cube, 96},   {1, cube, 96},   {15, cube, 96},
        {20, cube, 96},  {22, cube, 96},  {-1, cube, 96},  {21, cube, 0},   {0, empty, 0},   {2, empty, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "category " << c.category << (c.data.isEmpty() ? ", empty" : ""));
        const std::shared_ptr<Mesh> mesh = cp::PlanMesh::buildMesh(c.data, c.category);
        // The mesh itself exists even where there is nothing to draw; the missing subset is what
        // tells a caller so.
        ASSERT_NE(mesh, nullptr);
        const MeshSubSet* subset = mesh->getSubSet(0);
        if (c.stride == 0)
        {
            EXPECT_EQ(subset, nullptr);
            continue;
        }
        ASSERT_NE(subset, nullptr);
        // The size alone could match by chance, so the type of the subset is checked as well.
        if (c.stride == 112)
            EXPECT_NE(dynamic_cast<const IndexedSubSet<cp::BlockVertexEx>*>(subset), nullptr);
        else
            EXPECT_NE(dynamic_cast<const IndexedSubSet<cp::BlockVertex>*>(subset), nullptr);
        EXPECT_EQ(planMeshBufferBytes(*subset), vertices * c.stride);
    }
}

TEST(PlanMesh, Category21BlocksGetAMeshWithoutSubset)
{
    const PlanMeshAmbientOcclusionSwitch off(false);
    BlockPlan body = planMeshRow(2);
    body.addBlock({0, 4, 0}, {1, 1, 1}, 0, 5, Color(), Material(0), Matrix(), planMeshCategory21Type);
    PlanMeshCraft craft(body);

    const ShadingMeshMap& meshes = craft.mesh().prepare();

    // The blocks are grouped and listed like any others, so whoever draws these meshes must allow
    // for a null subset.
    ASSERT_EQ(meshes.at(BlockShading(21, 0)).size(), 1u);
    EXPECT_EQ(meshes.at(BlockShading(21, 0))[0]->getSubSet(0), nullptr);
    EXPECT_NE(meshes.at(planMeshHullShading)[0]->getSubSet(0), nullptr);
}

// With kept data in building mode, a new colour alone costs that one block its shading. The kept
// map stays the same object, the other blocks keep their light, and block 2 returns with plain
// vertices.
TEST(PlanMesh, ARecolouredBlockIsReAddedToTheKeptDataInItsNewColour)
{
    const PlanMeshAmbientOcclusionSwitch off(false);
    PlanMeshCraft craft(planMeshRow(3));
    cp::PlanMesh& mesh = craft.mesh();
    // Set directly instead of through setAmbientOcclusion, as the test needs the state of building
    // mode and not a job.
    mesh.ambientOcclusionEnabled = true;
    mesh.ambientOcclusionData = planMeshKeptData(craft.plan().getBlockPlan());
    // The recolouring is found by comparing with these colours, so they must match the plan before
    // the edit.
    for (const BlockPlanItem& item : craft.plan().getItems())
        mesh.blockColors[item.index] = item.block.color;
    const std::shared_ptr<ShadingVertexDataMap> kept = mesh.ambientOcclusionData;

    // Edits a copy and hands it over whole, so the mesh has to find out by itself which block
    // differs.
    BlockPlan recoloured = craft.plan().getBlockPlan();
    recoloured.getBlock(2)->block.color = Color(0xFFFF0000u);
    craft.plan().setPlan(recoloured);

    ASSERT_EQ(mesh.ambientOcclusionData, kept);
    const GameVertexData& data = *kept->at(planMeshHullShading);
    EXPECT_TRUE(planMeshAllLit(planMeshVerticesOf(data, 0)));
    EXPECT_TRUE(planMeshAllLit(planMeshVerticesOf(data, 1)));
    // The expected vertices come from the plan's current block, which already has the new colour.
    GameVertexData plain;
    plain.addBlock(*craft.plan().getBlock(2));
    const std::vector<FullVertex> readded = planMeshVerticesOf(data, 2);
    ASSERT_EQ(readded.size(), plain.vertices.size());
    for (std::size_t k = 0; k < readded.size(); ++k)
    {
        EXPECT_EQ(readded[k].color, plain.vertices[k].color);
        // No light at all until another job has computed it; the old light is not carried over.
        EXPECT_EQ(readded[k].light, glm::vec3(0.0f));
    }
    EXPECT_EQ(mesh.blockColors.at(2), Color(0xFFFF0000u));
    EXPECT_TRUE(mesh.ambientOcclusionMeshesDirty);
}

// Light computed for one arrangement is wrong for another, so a changed place or size discards the
// kept data as a whole, unlike a changed colour.
TEST(PlanMesh, AMovedOrResizedBlockDropsTheKeptDataAndColours)
{
    const PlanMeshAmbientOcclusionSwitch off(false);
    struct Case
    {
        const char* name;
        glm::vec3 offset;
        glm::vec3 size;
    };
    // 0.02 is small beside a unit block and still counts as a move. The second case leaves the
    // position alone, so the size has to be compared too.
    const Case cases[] = {
        {"moved by 0.02", {0, 0.02f, 0}, {1, 1, 1}},
        {"resized", {0, 0, 0}, {1, 1.5f, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlanMeshCraft craft(planMeshRow(3));
        cp::PlanMesh& mesh = craft.mesh();
        mesh.ambientOcclusionEnabled = true;
        mesh.ambientOcclusionData = planMeshKeptData(craft.plan().getBlockPlan());
        mesh.blockColors[99] = Color(); // no such block: gone with the colours
        // Holding on to the old map keeps its address from being used again, so the comparison
        // after the edit can be trusted to mean a new object.
        const std::shared_ptr<ShadingVertexDataMap> kept = mesh.ambientOcclusionData;

        BlockPlan changed = craft.plan().getBlockPlan();
        changed.getBlock(1)->block.box.position += c.offset;
        changed.getBlock(1)->block.box.size = c.size;
        craft.plan().setPlan(changed);

        ASSERT_NE(mesh.ambientOcclusionData, nullptr);
        EXPECT_NE(mesh.ambientOcclusionData, kept);
        // The regroup puts every block back in, plain.
        for (const FullVertex& vertex : mesh.ambientOcclusionData->at(planMeshHullShading)->vertices)
            ASSERT_EQ(vertex.light, glm::vec3(0.0f));
        EXPECT_FALSE(mesh.blockColors.contains(99));
    }
}

TEST(PlanMesh, ARegroupAppendsEveryBlockToKeptDataReservedForAllOfItsShading)
{
    const PlanMeshAmbientOcclusionSwitch off(false);
    // Five hull cubes and two engines: two shadings, a cube's 24 vertices and
    // 36 indices per block.
    BlockPlan body = planMeshRow(5);
    for (int index = 5; index < 7; ++index)
        body.addBlock({2.0f * float(index), 0, 0}, {1, 1, 1}, 0, index, Color(0xFF808080u), Material(0), Matrix(),
                      planMeshEngine);
    PlanMeshCraft craft(body);
    cp::PlanMesh& mesh = craft.mesh();
    mesh.ambientOcclusionEnabled = true;
    mesh.ambientOcclusionData = planMeshKeptData(body);

    // The move by 1 is there to force the regroup, which puts all seven blocks back into new kept
    // data.
    body.getBlock(1)->block.box.position += glm::vec3(0, 1, 0);
    craft.plan().setPlan(body);

    ASSERT_EQ(mesh.ambientOcclusionData->size(), 2u);
    for (const auto& [shading, data] : *mesh.ambientOcclusionData)
    {
        SCOPED_TRACE(shading.category);
        const std::size_t blocks = data->blockRanges.size();
        // The hulls come to 5 * 24 = 120 vertices and 180 indices, the engines to 48 and 72. A
        // list that doubled from 24 would end with room for 192 instead of 120.
        ASSERT_EQ(data->vertices.size(), 24 * blocks);
        // Grown block by block, the lists would have outgrown their contents.
        EXPECT_EQ(data->vertices.capacity(), data->vertices.size());
        EXPECT_EQ(data->indices.capacity(), data->indices.size());
    }
}

// Kept data is dropped when a range shows that its block has moved. A range without a block in the
// plan, or one without extent along an axis, proves no such thing and must not cost the other
// blocks their light.
TEST(PlanMesh, KeptDataSurvivesRangesThatSayNothingAboutABlocksPlace)
{
    const PlanMeshAmbientOcclusionSwitch off(false);
    PlanMeshCraft craft(planMeshRow(3));
    cp::PlanMesh& mesh = craft.mesh();
    mesh.ambientOcclusionEnabled = true;
    // Kept data of a plan with a fourth block, which the craft lacks, and
    // with block 1 squashed flat, far from its box.
    mesh.ambientOcclusionData = planMeshKeptData(planMeshRow(4));
    GameVertexData& data = *mesh.ambientOcclusionData->at(planMeshHullShading);
    data.vertices[data.blockRanges.at(3).vertexBegin].position += glm::vec3(0, 7, 0);
    // A copy of the two bounds; the loop below moves vertices and leaves the range itself as it
    // was.
    const GameVertexData::BlockRange flat = data.blockRanges.at(1);
    for (uint32_t k = flat.vertexBegin; k < flat.vertexEnd; ++k)
        data.vertices[k].position = glm::vec3(data.vertices[k].position.x + 30.0f, 5.0f, data.vertices[k].position.z);
    const std::shared_ptr<ShadingVertexDataMap> kept = mesh.ambientOcclusionData;

    // The same plan once more: nothing has moved, so whatever looks displaced comes from the kept
    // data alone.
    craft.plan().setPlan(BlockPlan(craft.plan().getBlockPlan()));

    EXPECT_EQ(mesh.ambientOcclusionData, kept);
    EXPECT_TRUE(planMeshAllLit(planMeshVerticesOf(data, 0)));
}

// The setting outweighs a request. prepare goes on returning the plain meshes and posts nothing,
// but the wish stays pending instead of being forgotten.
TEST(PlanMesh, WithAmbientOcclusionOffNoJobIsPostedAndThePlainMeshesAreDrawn)
{
    const PlanMeshAmbientOcclusionSwitch off(false);
    // Right at the blocks, so that distance cannot be the reason why no job is posted.
    const PlanMeshCameraAt inside(glm::vec3(0.0f));
    PlanMeshCraft craft(planMeshRow(3));
    cp::PlanMesh& mesh = craft.mesh();

    // Several frames, because pending must survive each call of prepare and not just the first.
    for (int frame = 0; frame < 3; ++frame)
    {
        // Compares addresses: prepare hands out the member itself, not a copy or the shaded map.
        EXPECT_EQ(&mesh.prepare(), &mesh.meshes);
        EXPECT_EQ(mesh.work, nullptr);
        EXPECT_TRUE(mesh.ambientOcclusionPending);
    }
    EXPECT_FALSE(mesh.isInAmbientOcclusionRange());
    // Asking outright makes no difference while the setting is off.
    mesh.setAmbientOcclusion(true);
    EXPECT_EQ(mesh.work, nullptr);
    EXPECT_TRUE(mesh.ambientOcclusionPending);
    EXPECT_EQ(mesh.prepare().at(planMeshHullShading).size(), 1u);
}

// Takes a finished job through prepare: its high-resolution result becomes the shaded meshes and
// the kept data, its low-resolution result replaces the plain meshes, and the job is let go. A
// block added afterwards must then show in the shaded meshes while a further job is still running.
TEST(PlanMesh, AFinishedJobsResultsReplaceTheMeshesAndStayEditableInBuildingMode)
{
    const PlanMeshAmbientOcclusionSwitch on(true);
    const glm::vec3 camera(1, 2, 5);
    const PlanMeshCameraAt near(camera);
    BlockPlan body = planMeshRow(3);
    // Material 1 gives this block a shading of its own, so the results have two entries to take
    // over.
    body.addBlock({0, 2, 0}, {1, 1, 1}, 0, 3, Color(0xFF00FF00u), Material(1), Matrix(), planMeshHull);
    PlanMeshCraft craft(body);
    cp::PlanMesh& mesh = craft.mesh();
    mesh.ambientOcclusionEnabled = true;
    // A copy from before the takeover, needed to show that the plain mesh was replaced by another
    // object.
    const ShadingMeshMap plain = mesh.getMeshes();
    // As if the job had been posted.
    mesh.ambientOcclusionPending = false;
    const std::shared_ptr<AmbientOcclusionWork> job = planMeshFinishedJob(body);
    // Counted before prepare, which empties the job's high-resolution data when it takes it over.
    const std::size_t highVertices = job->highResolution->at(planMeshHullShading)->vertices.size();
    const uint32_t lowIndices = uint32_t(job->lowResolution->at(planMeshHullShading)->indices.size());
    mesh.work = job;

    const ShadingMeshMap& drawn = mesh.prepare();

    EXPECT_EQ(&drawn, &mesh.ambientOcclusionMeshes);
    EXPECT_EQ(mesh.work, nullptr);
    ASSERT_EQ(drawn.size(), 2u);
    for (const auto& [shading, list] : drawn)
        EXPECT_EQ(list.size(), 1u);
    ASSERT_EQ(mesh.meshes.at(planMeshHullShading).size(), 1u);
    EXPECT_NE(mesh.meshes.at(planMeshHullShading)[0], plain.at(planMeshHullShading)[0]);
    EXPECT_EQ(mesh.meshes.at(planMeshHullShading)[0]->getSubSet(0)->getNumIndices(), lowIndices);
    EXPECT_EQ(mesh.blockColors.at(3), Color(0xFF00FF00u));
    EXPECT_EQ(mesh.blockColors.at(0), Color(0xFF808080u));
    ASSERT_NE(mesh.ambientOcclusionData, nullptr);
    // As many vertices as the job had, while the job's own lists are now empty: the data was moved
    // and not copied.
    EXPECT_EQ(mesh.ambientOcclusionData->at(planMeshHullShading)->vertices.size(), highVertices);
    EXPECT_TRUE(job->highResolution->at(planMeshHullShading)->vertices.empty());
    EXPECT_TRUE(job->highResolution->at(planMeshHullShading)->blockRanges.empty());

    // An edit while the next job runs shows in the shaded meshes at once.
    const uint32_t shownIndices = drawn.at(planMeshHullShading)[0]->getSubSet(0)->getNumIndices();
    craft.plan().addBlock({6, 0, 0}, {1, 1, 1}, 0, 4, Color(), Material(0), Matrix(), planMeshHull);
    // Neither posted nor set finished, so it counts as running for the rest of the test and
    // prepare must leave it in place.
    const auto running = std::make_shared<AmbientOcclusionWork>(std::make_shared<BlockPlan>(body), 0.0);
    mesh.work = running;
    mesh.ambientOcclusionPending = false;

    const ShadingMeshMap& edited = mesh.prepare();

    EXPECT_EQ(&edited, &mesh.ambientOcclusionMeshes);
    // One more cube is 36 indices more.
    EXPECT_EQ(edited.at(planMeshHullShading)[0]->getSubSet(0)->getNumIndices(), shownIndices + 36);
    EXPECT_EQ(mesh.work, running);
    const glm::vec3 offset = glm::vec3(0.0f) - camera;
    // The priority is the negative square of the distance to the camera, so nearer craft come
    // first. Here the offset is (-1, -2, -5), which gives -(1 + 4 + 25) = -30. prepare refreshes
    // it for a job that is still waiting or running.
    EXPECT_EQ(running->getPriority(), double(-glm::dot(offset, offset)));
}

// A lookup that finds nothing returns a reference to one shared empty list, so the caller needs no
// null check and the map gets no new entry to refer to.
TEST(PlanMesh, ShadingMeshesOfAnAbsentShadingAreTheEmptyList)
{
    const PlanMeshAmbientOcclusionSwitch off(false);
    PlanMeshCraft craft(planMeshRow(2));

    const cp::PlanMesh::MeshList& absent = craft.mesh().getShadingMeshes({7, 3, 0});
    EXPECT_TRUE(absent.empty());
    // The same address for another absent shading: the empty list is not made afresh for the call.
    EXPECT_EQ(&craft.mesh().getShadingMeshes({0, 5, 0}), &absent);
    EXPECT_TRUE(craft.mesh().getMeshes(BlockShading(7, 3)).empty());
    // The last of the three numbers, 9, has no part in the lookup; category 0 and material 0 are
    // enough to find the list.
    EXPECT_EQ(&craft.mesh().getShadingMeshes({0, 0, 9}), &craft.mesh().meshes.at(planMeshHullShading));
}
