// The model of one weapon on a turret, built from blocks: a body, barrels,
// muzzles, collars, rings, cooling fins and the like, chosen by the weapon's
// appearance and shaped by draws from its visual seed. The same weapon record
// always gives the same blocks, in the same order.
//
// Frame: weapon-local, +z along the barrel towards the muzzle, +y up, +x to
// the side. The primitives take centres and sizes in weapon-local units and
// store blocks 20 times as large (the block mesh builder's scale); whoever
// turns the blocks into vertex data scales them back by 0.05.
//
// Draws: the generator owns a Random seeded with the visual seed widened with
// its sign to 64 bits, so it never disturbs another sequence. Each builder
// draws in the order its comment in the builder files gives; running
// generateWeaponMesh twice continues the sequence and gives another model.
//
// Vertex data: the two conversions give the geometry of the plain blocks and
// of the glowing ones, back in weapon-local units.
//
// Colours the weapon lends to glowing blocks: the beam colour (its beam's
// outer colour, normalised), the projectile colour (its projectile's colour
// times 0.7, alpha included) and the material colour (the material's colour
// times 0.7). A weapon whose shot is of the other kind lends white instead.
//
// Threads: one thread per generator; it shares nothing.
#pragma once

#include "Plans/BlockPlanItem.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class GameVertexData;
class Random;
class Weapon;
class WeaponSpecial;

class WeaponMeshGenerator
{
public:
    // The pieces of a frame (addFrame), one bit each; other bits mean nothing.
    enum FramePiece : int32_t
    {
        Core = 0x001,
        TopBar = 0x002,
        LeftBar = 0x004,
        RightBar = 0x008,
        BottomBar = 0x010,
        LowerRightCorner = 0x020,
        LowerLeftCorner = 0x040,
        UpperRightCorner = 0x080,
        UpperLeftCorner = 0x100,
    };
    // Block type ids of the block type table, and the category of the glow family.
    static constexpr int32_t hullType = 1;
    static constexpr int32_t edgeType = 100;
    static constexpr int32_t glowType = 150;
    static constexpr int glowCategory = 15;
    // Block units back to weapon-local units: the vertex data's scale.
    static constexpr float vertexScale = 0.05f;

    // The masks the builders use.
    static constexpr int32_t allPieces = -1;
    static constexpr int32_t allButCore = -2;
    static constexpr int32_t allButCoreAndBottomBar = 0xFFEE;
    static constexpr int32_t allButCoreAndTopBar = -4;

    // Keeps a reference to the weapon, which must outlive the generator. index
    // and count place the weapon among its turret's weapons; no builder uses them.
    WeaponMeshGenerator(const Weapon& weapon, int32_t index, int32_t count);
    ~WeaponMeshGenerator();
    WeaponMeshGenerator(const WeaponMeshGenerator&) = delete;
    WeaponMeshGenerator& operator=(const WeaponMeshGenerator&) = delete;

    // Drops every block, then runs the builder of the weapon's appearance;
    // an appearance outside 0 to 9 adds nothing.
    void generateWeaponMesh();

    // One block without parent; block type 0 stands for 1 ("Hull").
    void addBlock(const glm::vec3& centre, const glm::vec3& size, const Color& color,
                  const Matrix& orientation = Matrix(), int32_t blockType = 0);
    void addHullBlock(const glm::vec3& centre, const glm::vec3& size, const Color& color,
                      const Matrix& orientation = Matrix());
    // A box of the given size cut along z into a core, four bars of thickness
    // t and four bevelled corner edges ("Edge"); the mask picks the pieces,
    // added in the order core, top, bottom, right, left bar, upper right,
    // upper left, lower right, lower left corner. A thickness above half the
    // width or height gives pieces of negative size; nothing checks it.
    void addFrame(const glm::vec3& centre, const glm::vec3& size, float thickness, const Color& color,
                  int32_t mask = allPieces);

    // Every block in the order added.
    const std::vector<BlockPlanItem>& getBlocks() const { return blocks; }
    // The blocks whose block type is not of the glow category, in list order.
    std::vector<const BlockPlanItem*> getHullBlocks() const;
    // The blocks of the glow category (15), in list order.
    std::vector<const BlockPlanItem*> getGlowBlocks() const;

    // The geometry of the hull blocks, resp. the glow blocks, in list order,
    // each block through GameVertexData::addBlockShape (no block ranges: every
    // generated block has index 0), scaled by 0.05 back to weapon-local
    // units. Room for a cube per block is reserved first. Empty without blocks.
    GameVertexData makeHullVertexData() const;
    GameVertexData makeGlowVertexData() const;
    // The same shapes appended to the data as they are, at the blocks' scale,
    // for a caller that gathers several weapons in one list and scales
    // what it appended itself.
    void addHullShapes(GameVertexData& data) const;
    void addGlowShapes(GameVertexData& data) const;

    // The builders, one per appearance 0 to 9 (their draws are listed where
    // they are defined).
    void buildChaingun();
    void buildLaser();
    void buildMiningLaser();
    void buildPlasmaGun();
    void buildRocketLauncher();
    void buildCannon();
    void buildRailgun();
    void buildRepairBeam();
    void buildBolter();
    void buildLightningGun();

    int32_t getIndex() const { return index; }
    int32_t getCount() const { return count; }

private:
    struct LaserRanges;
    struct EmitterParts;

    Color beamColor() const;
    Color projectileColor() const;
    Color materialColor() const;

    // An integer up to 8 picks from 0, 0, 0, 1, 1, 1, 2, 2, 3: how many
    // decorations a builder applies. 1 raw value.
    uint32_t pickDecorationCount();
    // Applies a random subset of that many candidates, in list order; draws
    // as Random::pickSubset over the positions 0 to n - 1.
    void applyDecorations(const std::vector<const WeaponSpecial*>& candidates, uint32_t number);

    void buildLaserKind(const LaserRanges& ranges, const Color& glowColor);
    EmitterParts buildEmitterBody(const Color& glowColor);

    const Weapon* weapon;
    int32_t index;
    int32_t count;
    std::unique_ptr<Random> random;
    std::vector<BlockPlanItem> blocks;
};
