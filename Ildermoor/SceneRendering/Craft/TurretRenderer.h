// The renderer of turrets: the three-part body of each turret
// (cp::TurretMesh) and its weapons (cp::WeaponMesh), in three passes that
// each walk the whole list before the next starts: every body ("turret"
// with "turret"), then every weapon (subset 1, "basic3D" with "weapon"),
// then every glowing part (subset 15, "basic3D" with "emissive").
//
// Matrices, in the system's product order (left factor first), with W the
// turret entity's cp::Position transform and VP the current view times
// projection: the mount plate (part 0) W, the column (part 1) Yaw x W, the
// cradle (part 2) and the weapons Pitch x Yaw x Mount x W, each also times
// VP for "mWorldViewProjection". The mount lifts by 0.6 x size along y.
//
// Culling, in render only: a turret is drawn when the current camera sees
// the sphere of its size around its position and size² / distance² is
// strictly above 2.25e-6 (a 1.5 turret up to just below 1000). A list
// without such a turret makes no GL call. renderTurrets and renderTurret
// draw without culling.
//
// Render state: each pass sets blend None, the z buffer on (test and write)
// and face culling on, and leaves them so.
//
// Errors: a drawn turret without cp::TurretMesh, cp::WeaponMesh or
// cp::Position throws ComponentHolder's std::runtime_error "Component <name>
// not found" in the pass that needs it; what the earlier passes drew stays.
// No reachable Rendering throws std::runtime_error before any GL call.
// Shader build failures go to Shader's error handler. A mesh component whose
// mesh is not built yet (before its entity's start-up) draws nothing. The plating texture
// (data/textures/plates1.bmp) comes from Rendering's texture cache, which
// serves its fallback when the file is missing.
//
// Threads: the thread of the GL context only.
#pragma once

#include "Ildermoor/SceneRendering/SceneRenderer.h"

#include <vector>

class Camera;

namespace cp
{
class Turret;
class Turrets;
} // namespace cp

class TurretRenderer : public SceneRenderer
{
public:
    // Below this ratio of size² to distance² a turret covers too little of
    // the screen to be drawn.
    static constexpr float smallestVisibleRatio = 2.25e-6f;
    static constexpr const char* platingTexturePath = "data/textures/plates1.bmp";

    explicit TurretRenderer(const LightSetup& lighting);

    // Blend None, z buffer on, face culling on, "platingTexture", then the
    // light of the base; the samplers of missing sky textures are parked.
    void setupShader(Shader& shader) override;

    // Culls the turrets of every listed craft (null entries skipped) and
    // draws those kept, craft by craft in list order.
    void render(const std::vector<cp::Turrets*>& ships);
    // All turrets of the craft, in list order, without culling.
    void renderTurrets(const cp::Turrets& ship);
    void renderTurret(const cp::Turret& turret);

    // "mWorld" and "mWorldViewProjection", three each in part order.
    void setTurretMatrices(const cp::Turret& turret, Shader& shader) const;
    // The part-2 pair as single matrices.
    void setWeaponMatrices(const cp::Turret& turret, Shader& shader) const;

    // Steps of render, open to the tests: whether the camera should draw the
    // turret, and the three passes over a list.
    static bool isWorthDrawing(const cp::Turret& turret, const Camera& camera);
    void renderPasses(const std::vector<const cp::Turret*>& turrets);
};
