// Runs under ThreadSanitizer (see vantrel_threaded_tests): the plan mesh
// posting, replacing and cancelling its ambient-occlusion jobs on the pool.
// No mesh is built here, so no GL context is needed.
//
// Each test waits until its jobs are finished or dropped by everyone, so no
// job of it runs into the next test.
#include "AmbientOcclusionTesting.h"

#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Ildermoor/SceneRendering/Blocks/AmbientOcclusionWork.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Plans/BlockPlan.h"
#include "Plans/Material.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// True once the job is finished or nobody but the caller holds it.
bool planMeshJobSettled(const std::shared_ptr<AmbientOcclusionWork>& job)
{
    return occlusionTesting::eventually([&] { return job->isFinished() || job.use_count() == 1; });
}

// The job settings of JobTuningForTest with ambient occlusion on.
class PlanMeshJobTuning
{
public:
    PlanMeshJobTuning() : saved(tuning.settings().AmbientOcclusionEnabled)
    {
        tuning.settings().AmbientOcclusionEnabled = true;
    }
    ~PlanMeshJobTuning() { tuning.settings().AmbientOcclusionEnabled = saved; }
    PlanMeshJobTuning(const PlanMeshJobTuning&) = delete;
    PlanMeshJobTuning& operator=(const PlanMeshJobTuning&) = delete;

private:
    occlusionTesting::JobTuningForTest tuning;
    bool saved;
};

// Three hull cubes in a row, their entity far from any camera, started up.
struct PlanMeshJobCraft
{
    PlanMeshJobCraft() : entity(nullptr)
    {
        BlockPlan body;
        for (int index = 0; index < 3; ++index)
            body.addBlock({float(index), 0, 0}, {1, 1, 1}, index == 0 ? -1 : 0, index, Color(), Material(0), Matrix(),
                          1);
        cp::Plan plan;
        plan.setPlan(body);
        entity.addComponent(plan);
        cp::Position position;
        position.setTranslation(glm::dvec3(1.0e6, 0.0, 0.0));
        entity.addComponent(position);
        entity.addComponent(cp::PlanMesh());
        entity.initializeComponents();
    }

    cp::PlanMesh& mesh() { return entity.get<cp::PlanMesh>(); }

    Entity entity;
};

} // namespace

TEST(PlanMeshJobs, SwitchingOnTwicePostsOneJobAtAnyDistance)
{
    const PlanMeshJobTuning tuning;
    PlanMeshJobCraft craft;
    cp::PlanMesh& mesh = craft.mesh();
    ASSERT_FALSE(mesh.isInAmbientOcclusionRange());

    mesh.setAmbientOcclusion(true);
    const std::shared_ptr<AmbientOcclusionWork> job = mesh.work;
    mesh.setAmbientOcclusion(true);

    ASSERT_NE(job, nullptr);
    EXPECT_EQ(mesh.work, job);
    EXPECT_FALSE(job->isCancelled());
    EXPECT_FALSE(mesh.ambientOcclusionPending);
    EXPECT_EQ(job->getPriority(), mesh.getPriority());
    EXPECT_EQ(job->plan->getItems().size(), 3u);
    ASSERT_TRUE(occlusionTesting::eventually([&] { return job->isFinished(); }));
    // Complete once finished is seen.
    EXPECT_EQ(job->highResolution->size(), 1u);
}

TEST(PlanMeshJobs, SwitchingOffDropsTheKeptDataButNotTheJobInFlight)
{
    const PlanMeshJobTuning tuning;
    PlanMeshJobCraft craft;
    cp::PlanMesh& mesh = craft.mesh();
    mesh.setAmbientOcclusion(true);
    const std::shared_ptr<AmbientOcclusionWork> job = mesh.work;
    mesh.ambientOcclusionData = std::make_shared<ShadingVertexDataMap>();

    mesh.setAmbientOcclusion(false);

    EXPECT_EQ(mesh.ambientOcclusionData, nullptr);
    EXPECT_EQ(mesh.work, job);
    EXPECT_FALSE(job->isCancelled());
    EXPECT_TRUE(occlusionTesting::eventually([&] { return job->isFinished(); }));
}

TEST(PlanMeshJobs, ASecondPostCancelsAndDropsTheFirst)
{
    const PlanMeshJobTuning tuning;
    PlanMeshJobCraft craft;
    cp::PlanMesh& mesh = craft.mesh();
    mesh.postAmbientOcclusionWork();
    const std::shared_ptr<AmbientOcclusionWork> first = mesh.work;

    mesh.postAmbientOcclusionWork();

    EXPECT_TRUE(first->isCancelled());
    ASSERT_NE(mesh.work, nullptr);
    EXPECT_NE(mesh.work, first);
    EXPECT_FALSE(mesh.work->isCancelled());
    const std::shared_ptr<AmbientOcclusionWork> second = mesh.work;
    EXPECT_TRUE(occlusionTesting::eventually([&] { return second->isFinished(); }));
    EXPECT_TRUE(planMeshJobSettled(first));
}

TEST(PlanMeshJobs, DestroyingTheComponentCancelsItsJob)
{
    const PlanMeshJobTuning tuning;
    auto craft = std::make_unique<PlanMeshJobCraft>();
    craft->mesh().postAmbientOcclusionWork();
    const std::shared_ptr<AmbientOcclusionWork> job = craft->mesh().work;
    ASSERT_NE(job, nullptr);

    craft.reset();

    EXPECT_TRUE(job->isCancelled());
    EXPECT_TRUE(planMeshJobSettled(job));
}
