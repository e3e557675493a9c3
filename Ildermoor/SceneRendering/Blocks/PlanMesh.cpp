#include "PlanMesh.h"

#include "AmbientOcclusionRange.h"
#include "AmbientOcclusionWork.h"
#include "BlockVertex.h"
#include "BlockVertexEx.h"
#include "GameVertexData.h"

#include "Components/Position.h"
#include "Components/SiblingLookup.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Settings/GraphicsTuning.h"
#include "Plans/Block.h"
#include "Plans/BlockPlan.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/BlockStatistics.h"
#include "Plans/Sphere.h"

#include <algorithm>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <map>
#include <memory>
#include <utility>

namespace cp
{

namespace planMeshParts
{

constexpr int noSubsetCategory = 21;
// A block's geometry whose box is flatter than this on an axis says nothing
// about where the block is.
constexpr float flatExtent = 0.001f;
constexpr float movedTolerance = 0.01f;

BlockShading shadingOf(const BlockPlanItem& item)
{
    return BlockShading(getBlockGroupKey(item.block));
}

// Engine, thruster and the system blocks carry the extra vertex data.
bool usesExtendedVertices(int category)
{
    return category == 2 || category == 6 || (category >= 8 && category <= 14);
}

bool holds(const std::vector<PlanMesh::BlockGroup>& groups, int index)
{
    return std::any_of(groups.begin(), groups.end(),
                       [index](const PlanMesh::BlockGroup& group) { return group.blocks.contains(index); });
}

// The same, looking first in the group where the last search ended: items
// that follow each other mostly joined the same group.
bool holdsNear(const std::vector<PlanMesh::BlockGroup>& groups, int index, std::size_t& hint)
{
    if (hint < groups.size() && groups[hint].blocks.contains(index))
        return true;
    for (std::size_t k = 0; k < groups.size(); ++k)
        if (k != hint && groups[k].blocks.contains(index))
        {
            hint = k;
            return true;
        }
    return false;
}

template <typename Vertex> void putSubset(Mesh& mesh, const GameVertexData& data)
{
    auto subset = std::make_unique<IndexedSubSet<Vertex>>(data);
    mesh.setSubSet(0, subset.get());
    subset.release();
}

glm::vec3 cameraPosition()
{
    const Rendering* rendering = Rendering::getInstance();
    return rendering != nullptr ? rendering->getCamera().getPosition() : glm::vec3(0.0f);
}

// The box of the recorded stretch of vertices; false when it holds none.
bool boundsOfRange(const GameVertexData& data, const GameVertexData::BlockRange& range, glm::vec3& lower,
                   glm::vec3& upper)
{
    const std::size_t end = std::min<std::size_t>(range.vertexEnd, data.vertices.size());
    if (range.vertexBegin >= end)
        return false;
    lower = upper = data.vertices[range.vertexBegin].position;
    for (std::size_t k = range.vertexBegin + 1; k < end; ++k)
    {
        lower = glm::min(lower, data.vertices[k].position);
        upper = glm::max(upper, data.vertices[k].position);
    }
    return true;
}

bool differs(const glm::vec3& a, const glm::vec3& b)
{
    const glm::vec3 difference = glm::abs(a - b);
    return difference.x > movedTolerance || difference.y > movedTolerance || difference.z > movedTolerance;
}

// Empty kept data for each shading of the plan, with room for a cube per
// block: the regroup that follows appends every block one at a time, and
// lists grown block by block would copy all they hold again and again.
std::shared_ptr<ShadingVertexDataMap> keptDataReservedFor(const BlockPlan& plan)
{
    std::map<BlockShading, std::size_t> blockCounts;
    for (const BlockPlanItem& item : plan.getItems())
        ++blockCounts[shadingOf(item)];
    auto kept = std::make_shared<ShadingVertexDataMap>();
    for (const auto& [shading, count] : blockCounts)
    {
        auto data = std::make_shared<GameVertexData>();
        data->reserveOnTop(count);
        kept->emplace(shading, std::move(data));
    }
    return kept;
}

// The result's vertices, indices and ranges in a new plain vertex data; the
// result keeps none of them.
std::shared_ptr<GameVertexData> takeOver(GameVertexData& result)
{
    auto taken = std::make_shared<GameVertexData>();
    taken->vertices = std::move(result.vertices);
    taken->indices = std::move(result.indices);
    taken->blockRanges = std::move(result.blockRanges);
    result.vertices.clear();
    result.indices.clear();
    result.blockRanges.clear();
    return taken;
}

} // namespace planMeshParts

PlanMesh::PlanMesh(Entity* owner) : BaseComponent(owner, componentType)
{
}

PlanMesh::~PlanMesh()
{
    if (work != nullptr)
        work->cancel();
}

void PlanMesh::initialize()
{
    requireSibling<Plan>(*this).changeReceivers.insert(this);
}

BaseComponent* PlanMesh::clone() const
{
    return new PlanMesh();
}

void PlanMesh::onBlockPlanChanged(Plan& plan)
{
    std::size_t lastGroup = 0;
    for (const BlockPlanItem& item : plan.getItems())
    {
        if (planMeshParts::holdsNear(groups[planMeshParts::shadingOf(item)], item.index, lastGroup))
            continue;
        // A block whose type changed is still held under its old shading.
        while (const BlockShading* old = findShadingOf(item.index))
            removeBlock(BlockShading(*old), item.index);
        addBlock(item);
    }

    std::vector<std::pair<BlockShading, int>> gone;
    for (const auto& [shading, list] : groups)
        for (const BlockGroup& group : list)
            for (const int index : group.blocks)
                if (plan.getBlock(index) == nullptr)
                    gone.emplace_back(shading, index);
    for (const auto& [shading, index] : gone)
        removeBlock(shading, index);

    meshesDirty = true;
    ambientOcclusionPending = true;
}

void PlanMesh::onAllBlocksChanged(Plan& plan)
{
    const bool moved = ambientOcclusionData != nullptr && keptDataShowsAMovedBlock(plan);
    if (moved)
    {
        ambientOcclusionData = planMeshParts::keptDataReservedFor(plan.getBlockPlan());
        blockColors.clear();
        ambientOcclusionMeshesDirty = false;
    }
    else
    {
        std::vector<int> recoloured;
        for (const BlockPlanItem& item : plan.getItems())
        {
            Color& recorded = blockColors[item.index];
            if (item.block.color != recorded)
            {
                recoloured.push_back(item.index);
                recorded = item.block.color;
            }
        }
        for (const int index : recoloured)
        {
            removeBlock(index);
            addBlock(*plan.getBlock(index));
        }
    }

    meshes.clear();
    groups.clear();
    onBlockPlanChanged(plan);
}

void PlanMesh::onBlockChanged(Plan&, BlockPlanItem& item)
{
    removeBlock(item.index);
    addBlock(item);
    meshesDirty = true;
    ambientOcclusionPending = true;
}

const ShadingMeshMap& PlanMesh::prepare()
{
    const bool inRange = isInAmbientOcclusionRange();
    if (inRange && ambientOcclusionPending)
        postAmbientOcclusionWork();

    if (work != nullptr && work->isFinished())
        takeFinishedWork();
    else if (work != nullptr)
        work->changePriority(getPriority());

    if (!inRange || ambientOcclusionMeshes.empty())
        return getMeshes();
    if (ambientOcclusionMeshesDirty)
        rebuildAmbientOcclusionMeshes();
    return ambientOcclusionMeshes;
}

const ShadingMeshMap& PlanMesh::getMeshes()
{
    if (meshesDirty)
        rebuildMeshes();
    return meshes;
}

const PlanMesh::MeshList& PlanMesh::getMeshes(const BlockShading& shading)
{
    static const MeshList none;
    const ShadingMeshMap& all = getMeshes();
    const auto found = all.find(shading);
    return found != all.end() ? found->second : none;
}

const PlanMesh::MeshList& PlanMesh::getShadingMeshes(const PlanRenderer::Shading& shading)
{
    static const MeshList none;
    const ShadingMeshMap& prepared = prepare();
    const auto found = prepared.find(BlockShading(shading.category, shading.material));
    return found != prepared.end() ? found->second : none;
}

void PlanMesh::setAmbientOcclusion(bool enabled)
{
    if (ambientOcclusionEnabled == enabled)
        return;
    ambientOcclusionEnabled = enabled;
    if (enabled)
        postAmbientOcclusionWork();
    else
        ambientOcclusionData.reset();
}

void PlanMesh::postAmbientOcclusionWork()
{
    if (!GraphicsTuning::instance().AmbientOcclusionEnabled)
        return;
    ambientOcclusionPending = false;
    if (work != nullptr)
    {
        work->cancel();
        work.reset();
    }
    auto copy = std::make_shared<BlockPlan>(requireSibling<Plan>(*this).getBlockPlan());
    work = std::make_shared<AmbientOcclusionWork>(std::move(copy), getPriority());
    AmbientOcclusionWork::post(work);
}

void PlanMesh::addBlock(const BlockPlanItem& item)
{
    const BlockShading shading = planMeshParts::shadingOf(item);
    std::vector<BlockGroup>& list = groups[shading];
    const auto withRoom = std::find_if(list.begin(), list.end(),
                                       [](const BlockGroup& group) { return group.blocks.size() < maxGroupSize; });
    if (withRoom != list.end())
    {
        withRoom->blocks.insert(item.index);
        withRoom->mesh.reset();
    }
    else
        list.emplace_back().blocks.insert(item.index);

    if (ambientOcclusionData == nullptr)
        return;
    std::shared_ptr<GameVertexData>& kept = (*ambientOcclusionData)[shading];
    if (kept == nullptr)
        kept = std::make_shared<GameVertexData>();
    if (!kept->blockRanges.contains(item.index))
        kept->addBlock(item);
    blockColors[item.index] = item.block.color;
    ambientOcclusionMeshesDirty = true;
}

void PlanMesh::removeBlock(const BlockShading& shading, int index)
{
    const auto list = groups.find(shading);
    if (list != groups.end())
        for (BlockGroup& group : list->second)
            if (group.blocks.erase(index) > 0)
                group.mesh.reset();

    if (ambientOcclusionData == nullptr)
        return;
    const auto kept = ambientOcclusionData->find(shading);
    if (kept == ambientOcclusionData->end() || kept->second == nullptr)
        return;
    kept->second->removeBlock(index);
    ambientOcclusionMeshesDirty = true;
}

void PlanMesh::removeBlock(int index)
{
    if (const BlockShading* shading = findShadingOf(index))
        removeBlock(BlockShading(*shading), index);
}

bool PlanMesh::hasBlock(const BlockPlanItem& item) const
{
    const auto list = groups.find(planMeshParts::shadingOf(item));
    return list != groups.end() && planMeshParts::holds(list->second, item.index);
}

double PlanMesh::getPriority() const
{
    const glm::vec3 offset = entityPosition() - planMeshParts::cameraPosition();
    return double(-glm::dot(offset, offset));
}

bool PlanMesh::isInAmbientOcclusionRange() const
{
    if (!GraphicsTuning::instance().AmbientOcclusionEnabled)
        return false;
    const Plan& plan = requireSibling<Plan>(*this);
    AmbientOcclusionRange range;
    range.entityPosition = entityPosition();
    range.transform = requireSibling<Position>(*this).getCurrent().getTransform();
    range.planBox = plan.getBoundingBox();
    range.sphereRadius = plan.getBoundingSphere().radius;
    range.averageBlockSize = plan.getStatistics().averageBlockSize;
    return range.contains(planMeshParts::cameraPosition());
}

void PlanMesh::rebuildMeshes()
{
    const Plan& plan = requireSibling<Plan>(*this);
    meshes.clear();
    for (auto& [shading, list] : groups)
    {
        MeshList& built = meshes[shading];
        for (BlockGroup& group : list)
        {
            if (group.mesh == nullptr)
            {
                std::vector<const BlockPlanItem*> items;
                items.reserve(group.blocks.size());
                for (const int index : group.blocks)
                    if (const BlockPlanItem* item = plan.getBlock(index))
                        items.push_back(item);
                GameVertexData data;
                data.reserveForBlocks(items);
                data.calculateTangents();
                group.mesh = buildMesh(data, shading.category);
            }
            built.push_back(group.mesh);
        }
    }
    meshesDirty = false;
}

void PlanMesh::rebuildAmbientOcclusionMeshes()
{
    if (ambientOcclusionData != nullptr)
        for (const auto& [shading, data] : *ambientOcclusionData)
        {
            if (data == nullptr)
                continue;
            data->calculateTangents();
            ambientOcclusionMeshes[shading] = MeshList{buildMesh(*data, shading.category)};
        }
    ambientOcclusionMeshesDirty = false;
}

std::shared_ptr<Mesh> PlanMesh::buildMesh(const GameVertexData& data, int category)
{
    auto mesh = std::make_shared<Mesh>();
    if (data.isEmpty() || category == planMeshParts::noSubsetCategory)
        return mesh;
    if (planMeshParts::usesExtendedVertices(category))
        planMeshParts::putSubset<BlockVertexEx>(*mesh, data);
    else
        planMeshParts::putSubset<BlockVertex>(*mesh, data);
    return mesh;
}

ShadingMeshMap PlanMesh::buildMeshes(const ShadingVertexDataMap& data)
{
    ShadingMeshMap built;
    for (const auto& [shading, vertexData] : data)
        built[shading].push_back(buildMesh(vertexData != nullptr ? *vertexData : GameVertexData(), shading.category));
    return built;
}

const BlockShading* PlanMesh::findShadingOf(int index) const
{
    for (const auto& [shading, list] : groups)
        for (const BlockGroup& group : list)
            if (group.blocks.contains(index))
                return &shading;
    return nullptr;
}

bool PlanMesh::keptDataShowsAMovedBlock(const Plan& plan) const
{
    for (const auto& [shading, data] : *ambientOcclusionData)
    {
        if (data == nullptr)
            continue;
        for (const auto& [index, range] : data->blockRanges)
        {
            glm::vec3 lower, upper;
            if (!planMeshParts::boundsOfRange(*data, range, lower, upper))
                continue;
            const glm::vec3 extent = upper - lower;
            if (extent.x <= planMeshParts::flatExtent || extent.y <= planMeshParts::flatExtent ||
                extent.z <= planMeshParts::flatExtent)
                continue;
            const BlockPlanItem* item = plan.getBlock(index);
            if (item == nullptr)
                continue;
            const glm::vec3 half = 0.5f * item->block.box.size;
            const glm::vec3& centre = item->block.box.position;
            if (planMeshParts::differs(lower, centre - half) || planMeshParts::differs(upper, centre + half))
                return true;
        }
    }
    return false;
}

void PlanMesh::takeFinishedWork()
{
    const ShadingVertexDataMap none;
    const ShadingVertexDataMap& high = work->highResolution != nullptr ? *work->highResolution : none;
    ambientOcclusionMeshes = buildMeshes(high);
    meshes = buildMeshes(work->lowResolution != nullptr ? *work->lowResolution : none);

    if (ambientOcclusionEnabled)
    {
        auto kept = std::make_shared<ShadingVertexDataMap>();
        for (const auto& [shading, data] : high)
            if (data != nullptr)
                (*kept)[shading] = planMeshParts::takeOver(*data);
        ambientOcclusionData = std::move(kept);
        ambientOcclusionMeshesDirty = false;
    }

    recordColors(requireSibling<Plan>(*this));
    work.reset();
}

void PlanMesh::recordColors(const Plan& plan)
{
    for (const BlockPlanItem& item : plan.getItems())
        blockColors[item.index] = item.block.color;
}

glm::vec3 PlanMesh::entityPosition() const
{
    return glm::vec3(requireSibling<Position>(*this).getCurrent().getTranslation());
}

} // namespace cp
