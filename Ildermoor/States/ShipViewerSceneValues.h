// What the ship viewer's test scenes keep for the whole process: each
// scene's values, made on the scene's first call (a scene never called makes
// nothing) and kept when the viewer is left and opened again.
//
// GL objects (the texture, meshes, planets, turret and craft entities) free
// their names only while a Rendering is reachable. The client's shut-down
// calls release (through the viewer's releaseSharedValues) while the context
// lives; whatever is left at exit goes without a GL call.
//
// Threads: the main thread only, as the viewer.
#pragma once

#include "Ildermoor/Client/TimeStatistics.h"
#include "Plans/Box.h"
#include "ShipViewerSceneRules.h"
#include "Utilities/Matrix.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

class Entity;
class GasGiant;
class Mesh;
class Moon;
class RockyPlanet;
class ShipViewerTestBlock;
class SmoothPlanet;
class TerrestrialPlanet;
class Texture;

struct ShipViewerSceneValues
{
    struct PointAndBox
    {
        Box box;
        glm::vec3 point{0.0f};
    };

    struct Planets
    {
        std::unique_ptr<TerrestrialPlanet> terrestrial;
        std::unique_ptr<RockyPlanet> rocky;
        std::unique_ptr<GasGiant> gasGiant;
        std::unique_ptr<SmoothPlanet> smooth;
        std::unique_ptr<Moon> moon;

        Planets();
        ~Planets();
    };

    struct BoxCollision
    {
        std::shared_ptr<Box> a;
        std::shared_ptr<Box> b;
        Matrix transformA;
        Matrix transformB;
    };

    struct Segment
    {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
    };

    struct SatGrid
    {
        std::vector<Box> boxes;
        Matrix transform;
    };

    struct DockPlacement
    {
        // A craft gone since never matches, whatever its address.
        std::weak_ptr<Entity> craft;
        std::vector<TestedDock> tested;
    };

    struct BspTiming
    {
        // A constructor of its own: clang cannot tell that a nested type whose
        // members have initialisers is default-constructible before the
        // enclosing type is complete, which std::optional::emplace asks.
        BspTiming() : broadPhase(60), wholeTest(60) {}

        // Seconds: the broad phase, and the broad and narrow phases together.
        TimeStatistics broadPhase;
        TimeStatistics wholeTest;
    };

    std::optional<PointAndBox> pointAndBox;
    // Screen pixels; all (0, 0) until Return draws them.
    std::array<glm::vec2, 4> linePoints{};
    std::unique_ptr<Planets> planets;
    // The seed of the next planet made.
    int planetSeedCounter = 0;
    std::optional<BoxCollision> boxCollision;
    std::vector<Segment> rays;
    std::optional<SatGrid> satGrid;
    std::optional<DockPlacement> dockPlacement;
    std::unique_ptr<Texture> lightBoundsTexture;
    // The second crafts of the intersection and the BSP timing scenes.
    std::shared_ptr<Entity> intersectionCraft;
    std::shared_ptr<Entity> timingCraft;
    std::optional<BspTiming> bspTiming;
    std::vector<std::shared_ptr<Entity>> turrets;
    std::unique_ptr<Mesh> arrowHead;
    std::unique_ptr<ShipViewerTestBlock> blockA;
    std::unique_ptr<ShipViewerTestBlock> blockB;
    // The planes scene's plane, by index into each block's planes.
    int planeIndex = 0;
    // The single-block scene's camera: radians and units.
    float singleBlockAngle = 0.0f;
    float singleBlockZoom = 10.0f;

    ShipViewerSceneValues();
    ~ShipViewerSceneValues();
    ShipViewerSceneValues(const ShipViewerSceneValues&) = delete;
    ShipViewerSceneValues& operator=(const ShipViewerSceneValues&) = delete;

    // Every value back to its state before the first call.
    void release();
};
