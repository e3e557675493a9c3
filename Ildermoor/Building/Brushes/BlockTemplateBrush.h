// The brush that places a whole plan at once: a template of the building
// inventory or a pasted clipboard of several blocks. It shows the template as
// a translucent ghost where the mouse points at the craft, lets the user
// choose the block that attaches to the craft, turn the template by quarter
// turns, mirror and scale it and see its price, and places it with a left
// click by sending an AddBlockTemplateMessage to Session::addBlockTemplate
// (a second one for the mirror image when mirroring is on and the hovered
// block has a mirror twin). The session checks and applies the request; the
// brush is not told the outcome.
//
// The template is kept moved so that the attach block's centre is the
// origin; turns, mirrors and scaling work in place about that point. The
// placement `position` (the craft's plan frame) is the picked face's point,
// snapped by the state's snap mode and moved half the attach block's size out
// of the face.
//
// Input of a frame: while an Alt key is held the ghost stays where it is and
// the template block under the mouse is highlighted; releasing Alt makes that
// block the attach block. Without Alt: "Rotate Blocks" held keeps the ghost in
// place, shows the rings and turns clicks into quarter turns; the raw keys x,
// y and z without Ctrl, Shift or Alt mirror the template; a left click
// places. A scale key starts a drag (another one restarts it from the scaled
// template; the cursor is hidden meanwhile), any scale key going up ends it
// and puts the cursor back.
//
// The building statistics get the placed template (and its mirror image)
// whenever the position moves by more than 0.01; a turn, mirror or scale in
// place leaves them as they were. Frames without a position drop them.
//
// Errors: scaling, picking template blocks and drawing need the craft's
// cp::Position and throw ComponentHolder's std::runtime_error "Component
// <name> not found" without it. Threads: the main thread only.
#pragma once

#include "Brush.h"
#include "Plans/Material.h"
#include "QuarterTurnAnimation.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

class BlockPlan;
class Client;
class Direction;
class Matrix;
class Mesh;
class Resources;
class VertexData;

class BlockTemplateBrush final : public Brush
{
public:
    enum ScaleMode
    {
        NotScaling = -1,
        // Every axis by the same length.
        ScaleLinear = 0,
        ScaleX = 1,
        ScaleY = 2,
        ScaleZ = 3,
        // Every axis by the same factor.
        ScaleProportional = 4,
    };

    static constexpr float ghostAlpha = 0.4f;
    static constexpr int lightBlockType = 61;
    // ARGB tints of the ghost's faces: the dragged axis, and a refused place.
    static constexpr uint32_t scaledFaceTint = 0x66AAAAFFu;
    static constexpr uint32_t refusedTint = 0x66FF2020u;
    // ARGB: the attach candidate while Alt is held.
    static constexpr uint32_t attachCandidateColor = 0x80CC9900u;

    BlockTemplateBrush(Client& client, PlayerBuildingState& state);
    ~BlockTemplateBrush() override;

    void update(float dt) override;
    void render() override;
    void renderOverlay() override;
    void accept(Visitor& visitor) override { visitor.visit(*this); }

    // A new copy of the plan becomes the template, attached by its root
    // (moved so that the root's centre is the origin); the ghost is rebuilt.
    void setPlan(const BlockPlan& plan);
    // Every block of the template whose type allows it takes the material;
    // the ghost is kept as it is.
    void setMaterial(const Material& value);

    // The frame's input through GameInput; run by update.
    void handleInput();
    // The quarter-turn animation's clock and, during a drag, the template
    // scaled anew from the drag's start; run by update.
    void updateScale(float dt);
    // A quarter turn (steps +1 or -1) about the axis of the direction through
    // the attach block's centre, animated from the old pose.
    void rotate(Direction axis, int steps);
    // Sends the placement request(s) onto the block for the position.
    void place(int parentBlockIndex, const glm::vec3& at);

    // The picked, snapped face point moved out of the face; stored in
    // `position`. None without a block under the mouse (the drag's start
    // point while a drag runs).
    std::optional<glm::vec3> computePosition();
    // The stored position while Alt or "Rotate Blocks" is held; none without
    // a template; else computePosition.
    std::optional<glm::vec3> getPlacementPosition();
    // The template block under the mouse (its axis-aligned box, the nearest
    // entry along the view ray), -1 for none.
    int pickTemplateBlock() const;

    // The ghost's solid geometry (the template's blocks at 0.4 of their alpha,
    // a bulb beside every light) in the template's frame, and its outline as
    // line pairs of the solid's vertex numbers (VertexData::
    // getOutlineIndices), as rebuildGhost uploads them.
    static void buildGhostGeometry(const BlockPlan& plan, VertexData& solid, std::vector<uint32_t>& outline);
    // That geometry uploaded: the faces as an IndexedSubSet<Vertex> mesh, the
    // outline as white lines over the faces' vertex buffer (a
    // SharedVertexLineSubSet mesh, which keeps the faces' mesh alive). Needs
    // the GL context.
    static void makeGhostMeshes(const BlockPlan& plan, std::shared_ptr<Mesh>& solid, std::shared_ptr<Mesh>& lines);
    // The ghost's meshes made anew from the template (none without a GL
    // renderer or a template).
    void rebuildGhost();
    void renderGhost();
    void renderGhostPlan(const Mesh& mesh, const glm::vec3& at, const Matrix& world);
    // What the cost label shows: the template's undamaged value, doubled
    // while mirroring is on.
    void getPrice(int& money, Resources& cost) const;

    // The template with every block at the state's mirror image of its
    // position, its shape mirrored along the state's mirror axis.
    BlockPlan mirroredCopy(const BlockPlan& plan) const;

    const std::shared_ptr<BlockPlan>& getPlan() const { return templatePlan; }
    const Material& getMaterial() const { return material; }
    int getAttachIndex() const { return attachIndex; }
    bool isPositionLocked() const { return positionLocked; }
    bool isRotateHeld() const { return rotateHeld; }
    const glm::vec3& getPosition() const { return position; }
    int getScaleMode() const { return scaleMode; }
    const std::shared_ptr<BlockPlan>& getScaleStartPlan() const { return scaleStartPlan; }
    const glm::vec2& getScaleStartMouse() const { return scaleStartMouse; }
    bool isAnimating() const { return turn.isRunning(); }
    const glm::quat& getAnimationStart() const { return turn.getFrom(); }
    const glm::quat& getAnimationEnd() const { return turn.getTo(); }
    float getAnimationElapsed() const { return turn.getElapsed(); }
    float getAnimationDuration() const { return turn.getDuration(); }
    const std::shared_ptr<Mesh>& getSolidMesh() const { return solidMesh; }
    const std::shared_ptr<Mesh>& getLineMesh() const { return lineMesh; }
    const glm::vec3& getLastStatsPosition() const { return lastStatsPosition; }

private:
    bool hasTemplate() const;
    // The state's mirror axis is one of x, y and z.
    bool isMirroring() const;
    glm::vec3 attachBlockPosition() const;
    // The template's bounding box centred on the position plus the attach
    // block's position: the box the rings turn about.
    Box ringBox(const glm::vec3& at) const;
    void mirrorByRawKeys();
    // sense 1 turns as a right click does, -1 as a left click.
    void turnByRing(int ring, int sense);
    void startScaleDrag();
    void endScaleDragOnRelease();
    void takeAttachBlockUnderMouse();
    void handGhostPlansToStatistics(const glm::vec3& at);

    std::shared_ptr<BlockPlan> templatePlan;
    Material material;
    int attachIndex = 0;
    bool positionLocked = false;
    glm::vec3 position = glm::vec3(0.0f);
    bool rotateHeld = false;
    int scaleMode = NotScaling;
    std::shared_ptr<BlockPlan> scaleStartPlan;
    glm::vec2 scaleStartMouse = glm::vec2(0.0f);
    // R of the ghost's world matrix while it runs.
    QuarterTurnAnimation turn;
    std::shared_ptr<Mesh> lineMesh;
    std::shared_ptr<Mesh> solidMesh;
    glm::vec3 lastStatsPosition = glm::vec3(0.0f);
};
