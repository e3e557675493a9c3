// The brush that places one block at a time. It shows a translucent ghost of
// the block where the mouse points at the craft, lets the user scale, turn
// and flip it, shows its price and places it with a left click by sending a
// one-block template to Session::addBlockTemplate (a second one for the
// mirror image when mirroring is on). The session checks and applies the
// request; the brush is not told the outcome.
//
// The ghost `box` is in the craft's plan frame: its size is the block's, its
// position follows the picked face (snapped by the state's snap mode, half
// the size out of the face). Sizes change by dragging the mouse while a scale
// key is held (the cursor is hidden and put back afterwards), by Randomized
// Mode (a new size around a base every frame) and by Match Block (the hovered
// block's size across the face). A quarter turn is animated for
// animationSeconds from the old pose.
//
// Input of a frame, in this order: "Rotate Blocks" held turns clicks into
// quarter turns about the ring under the mouse; a scale key starts a drag
// (of several in one frame the last of X, Y, Z, all, proportional wins; none
// while a drag runs); the raw keys x, y and z without Ctrl, Shift or Alt flip
// the block; the drag's own key going up ends it; a left click places.
//
// The ghost's block plans go to the building statistics whenever the ghost
// changed (the dirty flag: by more than 0.01 in position or size, or by a
// setting); in frames without a hovered block the statistics drop them.
//
// Errors: scaling and drawing need the craft's cp::Position and throw
// ComponentHolder's std::runtime_error "Component <name> not found" without
// it. Threads: the main thread only.
#pragma once

#include "Brush.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "QuarterTurnAnimation.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

class BlockPlanItem;
class Client;
class Direction;
class Profiler;
class Resources;
class VertexData;

class BlockBrush final : public Brush
{
public:
    enum ScaleMode
    {
        NotScaling = 0,
        ScaleX = 1,
        ScaleY = 2,
        ScaleZ = 3,
        // Every axis by the same length.
        ScaleLinear = 4,
        // Every axis by the same factor.
        ScaleProportional = 5,
    };

    // Faces along the scaled axis during a drag, ARGB.
    static constexpr uint32_t scaledFaceColor = 0x88AAAAFFu;
    static constexpr int engineBlockType = 3;
    static constexpr int lightBlockType = 61;

    BlockBrush(Client& client, PlayerBuildingState& state);

    void update(float dt) override;
    void render() override;
    void renderOverlay() override;
    void accept(Visitor& visitor) override { visitor.visit(*this); }

    // The frame's input through GameInput; run by update.
    void handleInput();
    // Moves and sizes the ghost for the frame; run by update.
    void updateGhostBox(float dt);
    // A quarter turn (steps +1 or -1) about the axis of the direction.
    void rotate(Direction axis, int steps);
    // Sends the placement request(s) for the ghost onto the block.
    void place(int parentBlockIndex);

    // The ghost's solid geometry (block, a Light's sphere, an Engine's
    // exhaust) and its white outline in the ghost's own frame, as
    // renderGhostBox draws them.
    void buildGhostGeometry(Color color, VertexData& solid, VertexData& lines) const;
    void renderGhostBox(Color color);
    // What the cost label shows: the ghost block's price, doubled while
    // mirroring is on.
    void getPrice(int& money, Resources& cost) const;

    // Block type id.
    int getBlockType() const { return blockIndex; }
    // Type and material mark the ghost dirty.
    void setBlockType(int type);
    const Material& getMaterial() const { return material; }
    void setMaterial(const Material& value);
    // 0x00000000: the material's own block colour.
    const Color& getColor() const { return color; }
    void setColor(const Color& value) { color = value; }
    const glm::vec3& getSize() const { return box.size; }
    // Marks the ghost dirty.
    void setSize(const glm::vec3& size);
    // Switching a mode on keeps the size as its base, switching it off takes
    // the base back; setting the current value changes nothing.
    bool isRandomizedMode() const { return randomized; }
    void setRandomizedMode(bool value);
    bool isMatchBlockMode() const { return matchBlock; }
    void setMatchBlockMode(bool value);

    bool isDirty() const { return dirty; }
    void setDirty(bool value) { dirty = value; }
    const Box& getBox() const { return box; }
    const Matrix& getOrientation() const { return orientation; }
    void setOrientation(const Matrix& value) { orientation = value; }
    int getScaleMode() const { return scaleMode; }
    bool isRotateHeld() const { return rotateHeld; }
    const glm::vec3& getRandomBaseSize() const { return randomBaseSize; }
    const glm::vec3& getMatchBaseSize() const { return matchBaseSize; }
    bool isAnimating() const { return turn.isRunning(); }
    float getAnimationElapsed() const { return turn.getElapsed(); }
    const glm::quat& getAnimationEnd() const { return turn.getTo(); }
    const Box& getAnimationStartBox() const { return animStartBox; }
    const Matrix& getAnimationStartOrientation() const { return animStartOrientation; }

private:
    // The hovered block of the frame, picked once where possible.
    struct Pick
    {
        BlockPlanItem* block = nullptr;
        glm::vec3 point = glm::vec3(0.0f);
        int face = 0;
        // Picked at the window mouse position, as getHoveredBlockIndex does.
        bool atMouse = false;
    };

    // Turns Randomized Mode or Match Block on or off with its base size.
    void switchSizeMode(bool& mode, bool value, glm::vec3& baseSize);
    void startScaleDrag();
    void flipByRawKeys();
    void endScaleDragOnRelease();
    void turnByRing(int ring, int sense);
    std::optional<glm::vec3> draggedSize() const;
    glm::vec3 snappedPosition(const Pick& hovered, bool matchingBlock) const;
    BlockPlanItem* hoveredBlock() const;
    // The state's mirror axis is one of x, y and z.
    bool isMirroring() const;
    void handGhostPlansToStatistics();
    void queueProfileReport(Profiler& profiler) const;
    // Pulls the top of a box in and fades it; the exhaust's shape.
    static void appendEngineExhaust(VertexData& solid, const glm::vec3& size);

    Client& client;
    bool attachToFace = true;
    bool randomized = false;
    bool matchBlock = false;
    int blockIndex = 1;
    Material material;
    Color color = Color(0u);
    Matrix orientation;
    Box box = Box(glm::vec3(0.0f), glm::vec3(1.0f));
    int scaleMode = NotScaling;
    bool rotateHeld = false;
    glm::vec3 scaleStartSize = glm::vec3(0.0f);
    glm::vec2 scaleStartMouse = glm::vec2(0.0f);
    glm::vec3 randomBaseSize = glm::vec3(0.0f);
    glm::vec3 matchBaseSize = glm::vec3(0.0f);
    // R of the ghost's world matrix while it runs.
    QuarterTurnAnimation turn;
    Matrix animStartOrientation;
    Box animStartBox;
    bool dirty = true;
    Pick framePick;
};
