#include "Ildermoor/SceneRendering/Craft/WeaponMeshGenerator.h"

#include "Game/Weapon.h"
#include "Ildermoor/SceneRendering/Blocks/GameVertexData.h"
#include "Ildermoor/SceneRendering/Craft/WeaponMeshColors.h"
#include "Ildermoor/SceneRendering/Craft/WeaponSpecial.h"
#include "Plans/Box.h"
#include "Scene/Beam.h"
#include "Scene/Projectile.h"
#include "Utilities/Random.h"
#include "Utilities/Transforms.h"

#include <array>
#include <numeric>

namespace
{
// Blocks are stored at the block mesh builder's scale.
constexpr float weaponBlockScale = 20.0f;

using WeaponBuilder = void (WeaponMeshGenerator::*)();

// By appearance.
constexpr std::array<WeaponBuilder, 10> weaponBuilders = {
    &WeaponMeshGenerator::buildChaingun,       &WeaponMeshGenerator::buildLaser,
    &WeaponMeshGenerator::buildMiningLaser,    &WeaponMeshGenerator::buildPlasmaGun,
    &WeaponMeshGenerator::buildRocketLauncher, &WeaponMeshGenerator::buildCannon,
    &WeaponMeshGenerator::buildRailgun,        &WeaponMeshGenerator::buildRepairBeam,
    &WeaponMeshGenerator::buildBolter,         &WeaponMeshGenerator::buildLightningGun,
};

// Three chances in nine of no decoration, three of one, two of two, one of three.
constexpr std::array<uint32_t, 9> decorationCounts = {0, 0, 0, 1, 1, 1, 2, 2, 3};

// A visual seed is a signed 32-bit number; the seed keeps its sign.
Seed visualSeedOf(const Weapon& weapon)
{
    return Seed(static_cast<uint64_t>(static_cast<int64_t>(weapon.visualSeed)));
}

bool isGlowBlock(const BlockPlanItem& item)
{
    return item.block.getType().category == WeaponMeshGenerator::glowCategory;
}

// Every generated block has index 0, so the blocks go in by their shapes
// alone: a path that records ranges by index would keep only one of them.
void addWeaponBlockShapes(GameVertexData& data, const std::vector<const BlockPlanItem*>& items)
{
    for (const BlockPlanItem* item : items)
        data.addBlockShape(item->block);
}

GameVertexData weaponBlockShapes(const std::vector<const BlockPlanItem*>& items)
{
    GameVertexData data;
    data.reserveOnTop(items.size());
    addWeaponBlockShapes(data, items);
    data.scale(WeaponMeshGenerator::vertexScale);
    return data;
}
} // namespace

WeaponMeshGenerator::WeaponMeshGenerator(const Weapon& weapon, int32_t index, int32_t count)
    : weapon(&weapon), index(index), count(count), random(std::make_unique<Random>(visualSeedOf(weapon)))
{
}

WeaponMeshGenerator::~WeaponMeshGenerator() = default;

void WeaponMeshGenerator::generateWeaponMesh()
{
    blocks.clear();
    const int32_t appearance = weapon->appearance;
    if (appearance < 0 || appearance >= static_cast<int32_t>(weaponBuilders.size()))
        return;
    (this->*weaponBuilders[static_cast<std::size_t>(appearance)])();
}

void WeaponMeshGenerator::addBlock(const glm::vec3& centre, const glm::vec3& size, const Color& color,
                                   const Matrix& orientation, int32_t blockType)
{
    const Box box(centre * weaponBlockScale, size * weaponBlockScale);
    blocks.emplace_back(nullptr, blockType == 0 ? hullType : blockType, box, orientation, color);
}

void WeaponMeshGenerator::addHullBlock(const glm::vec3& centre, const glm::vec3& size, const Color& color,
                                       const Matrix& orientation)
{
    addBlock(centre, size, color, orientation, hullType);
}

void WeaponMeshGenerator::addFrame(const glm::vec3& centre, const glm::vec3& size, float thickness, const Color& color,
                                   int32_t mask)
{
    const float t = thickness;
    const float halfX = size.x / 2.0f - t / 2.0f;
    const float halfY = size.y / 2.0f - t / 2.0f;
    const glm::vec3 bar(size.x - 2.0f * t, t, size.z);
    const glm::vec3 side(t, size.y - 2.0f * t, size.z);
    const glm::vec3 corner(t, t, size.z);
    const auto piece = [&](int32_t bit, const glm::vec3& offset, const glm::vec3& pieceSize)
    {
        if ((mask & bit) != 0)
            addHullBlock(centre + offset, pieceSize, color);
    };
    const auto edge = [&](int32_t bit, const glm::vec3& offset, const glm::vec3& look, const glm::vec3& up)
    {
        if ((mask & bit) != 0)
            addBlock(centre + offset, corner, color, MatrixLookUp(look, up), edgeType);
    };

    piece(Core, {0.0f, 0.0f, 0.0f}, {size.x - 2.0f * t, size.y - 2.0f * t, size.z});
    piece(TopBar, {0.0f, halfY, 0.0f}, bar);
    piece(BottomBar, {0.0f, -halfY, 0.0f}, bar);
    piece(RightBar, {halfX, 0.0f, 0.0f}, side);
    piece(LeftBar, {-halfX, 0.0f, 0.0f}, side);
    edge(UpperRightCorner, {halfX, halfY, 0.0f}, {-1, 0, 0}, {0, 1, 0});
    edge(UpperLeftCorner, {-halfX, halfY, 0.0f}, {1, 0, 0}, {0, 1, 0});
    edge(LowerRightCorner, {halfX, -halfY, 0.0f}, {-1, 0, 0}, {0, -1, 0});
    edge(LowerLeftCorner, {-halfX, -halfY, 0.0f}, {1, 0, 0}, {0, -1, 0});
}

std::vector<const BlockPlanItem*> WeaponMeshGenerator::getHullBlocks() const
{
    std::vector<const BlockPlanItem*> result;
    for (const BlockPlanItem& item : blocks)
        if (!isGlowBlock(item))
            result.push_back(&item);
    return result;
}

std::vector<const BlockPlanItem*> WeaponMeshGenerator::getGlowBlocks() const
{
    std::vector<const BlockPlanItem*> result;
    for (const BlockPlanItem& item : blocks)
        if (isGlowBlock(item))
            result.push_back(&item);
    return result;
}

GameVertexData WeaponMeshGenerator::makeHullVertexData() const
{
    return weaponBlockShapes(getHullBlocks());
}

GameVertexData WeaponMeshGenerator::makeGlowVertexData() const
{
    return weaponBlockShapes(getGlowBlocks());
}

void WeaponMeshGenerator::addHullShapes(GameVertexData& data) const
{
    addWeaponBlockShapes(data, getHullBlocks());
}

void WeaponMeshGenerator::addGlowShapes(GameVertexData& data) const
{
    addWeaponBlockShapes(data, getGlowBlocks());
}

// Weapons come from saves and scripts, so the shot may be of the other kind
// than the appearance expects: such a weapon glows white instead of reading a
// shot it does not have.
Color WeaponMeshGenerator::beamColor() const
{
    const Beam* beam = weapon->shot.getBeam();
    return beam != nullptr ? beam->outerColor.normalized() : weaponMeshColors::white;
}

Color WeaponMeshGenerator::projectileColor() const
{
    const Projectile* projectile = weapon->shot.getProjectile();
    return projectile != nullptr ? projectile->color * 0.7f : weaponMeshColors::white;
}

Color WeaponMeshGenerator::materialColor() const
{
    return weapon->material.getColor() * 0.7f;
}

uint32_t WeaponMeshGenerator::pickDecorationCount()
{
    return decorationCounts[static_cast<std::size_t>(random->getInt(8))];
}

// Chosen decorations go in list order, never by address, so that the order of
// the blocks does not depend on how a builder's locals lie on the stack.
void WeaponMeshGenerator::applyDecorations(const std::vector<const WeaponSpecial*>& candidates, uint32_t number)
{
    std::vector<std::size_t> positions(candidates.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    for (const std::size_t position : random->pickSubset(positions, number))
        candidates[position]->apply(*this);
}
