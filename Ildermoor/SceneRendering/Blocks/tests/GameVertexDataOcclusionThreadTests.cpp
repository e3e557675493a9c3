// Runs under ThreadSanitizer (see vantrel_threaded_tests): the ambient
// occlusion shares a mesh's vertices among threads of its own.
#include "Ildermoor/SceneRendering/tests/OcclusionTesting.h"

#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Blocks/OcclusionDirections.h"
#include "Persistence/tests/LogCapture.h"
#include "Utilities/tests/TemporaryFolder.h"

#include <cstddef>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace occlusionTesting
{
namespace
{

// Counts the threads it is asked to start, and fails the start of the
// thread with the given number (2 for the first after the caller's own).
class LightThreadStarts : public GameVertexData
{
public:
    unsigned failing = 0;
    unsigned started = 0;

protected:
    std::thread startLightThread(std::function<void()> work) override
    {
        const unsigned number = ++asked + 1;
        if (number == failing)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "no more threads");
        ++started;
        return GameVertexData::startLightThread(std::move(work));
    }

private:
    unsigned asked = 0;
};

// What the pass writes: light and colour of every vertex, compared bit for bit.
void expectSameShading(const GameVertexData& expected, const GameVertexData& actual)
{
    ASSERT_EQ(expected.vertices.size(), actual.vertices.size());
    std::size_t different = 0;
    for (std::size_t k = 0; k < expected.vertices.size(); ++k)
    {
        const FullVertex& a = expected.vertices[k];
        const FullVertex& b = actual.vertices[k];
        if (std::memcmp(&a.light, &b.light, sizeof a.light) != 0 || a.color != b.color)
            ++different;
    }
    EXPECT_EQ(different, 0u);
}

// The scene's mesh shaded with 32 samples on the given number of threads.
LightThreadStarts shadedOnThreads(const OcclusionScene& scene, unsigned threads, unsigned failing = 0)
{
    const OcclusionTuningForTest tuning(threads);
    LightThreadStarts data;
    data.failing = failing;
    data.reserveForBlocks(scene.itemPointers());
    data.computeOcclusion(scene.occluders, scene.lights, 32);
    return data;
}

} // namespace

TEST(GameVertexDataOcclusionThreads, FourThreadsShadeBitForBitAsOne)
{
    const OcclusionScene scene(solidHull(500, glm::ivec3(10, 10, 5)));
    const LightThreadStarts alone = shadedOnThreads(scene, 1);
    EXPECT_EQ(alone.started, 0u);
    const LightThreadStarts four = shadedOnThreads(scene, 4);
    EXPECT_EQ(four.started, 3u);
    expectSameShading(alone, four);
}

TEST(GameVertexDataOcclusionThreads, DataWithoutVerticesStillPreparesTheDirections)
{
    const OcclusionTuningForTest tuning(4);
    const OcclusionScene scene(std::vector<Block::Block>{});
    LightThreadStarts data;
    data.computeOcclusion(scene.occluders, scene.lights, 40);
    EXPECT_EQ(data.started, 3u);
    const std::vector<glm::vec3> prepared = threadOcclusionDirections();
    ASSERT_EQ(prepared.size(), 40u);

    // A later call with the same count keeps the list, though the length changed.
    tuning.settings().OcclusionRayLength = 3.0f;
    data.computeOcclusion(scene.occluders, scene.lights, 40);
    EXPECT_EQ(threadOcclusionDirections(), prepared);
}

TEST(GameVertexDataOcclusionThreads, AThreadThatCannotStartLeavesItsShareToTheOthers)
{
    const OcclusionScene scene(solidHull(7, glm::ivec3(5, 4, 3)));
    const LightThreadStarts alone = shadedOnThreads(scene, 1);
    struct Case
    {
        unsigned failing;
        unsigned started;
    };
    // Four threads wanted: the caller (1) and three more.
    const Case cases[] = {{2, 0}, {4, 2}};
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.failing);
        const TemporaryFolder folder;
        const LogCapture log(folder / "test.log", {"warning"});
        const LightThreadStarts data = shadedOnThreads(scene, 4, row.failing);
        EXPECT_EQ(data.started, row.started);
        expectSameShading(alone, data);
        const std::string warning = "ambient occlusion: could not start thread " + std::to_string(row.failing) +
                                    " of 4 (no more threads: Resource temporarily unavailable); going on with " +
                                    std::to_string(row.failing - 1);
        EXPECT_EQ(log.lines(), std::vector<std::string>{warning});
    }
}

} // namespace occlusionTesting
