// The local player editing the block plan of one craft (building mode, kind
// 2). The ClientPlayer builds it for a craft that passes
// canEnterBuildingMode and deletes it when nextState asks for flying.
//
// It owns the six brushes and the active one, the selection, the undo and
// redo stacks, the mirror plane, the snap and grid settings read from the
// building tools window, a tree of the craft's blocks for picking and the
// autosave timer. It never changes the plan itself: brushes and its own
// operations send requests to the Session's building handlers. Positions are
// in the craft's plan frame; its cp::Position matrix takes them to the world.
//
// Entry test (canEnterBuildingMode), in this order; a failing step writes its
// text into reason and answers false, a passing craft leaves reason as it was:
//   the craft has a cp::ClientControlUnit, a cp::Plan and a cp::Owner, else
//     "Your craft doesn't meet all requirements for building.";
//   it is no drone (entity type 2), else "You can't edit your drone. Found a
//     ship first!";
//   it is no fighter (entity type 10), else "You can't edit fighters.".
//
// Lifetime: construction copies the camera (orbit pitch 0, yaw -4.18879),
// loads the orientation arrows from data/plans/arrow.xml (missing: no arrows;
// malformed: no arrows and one log line), centres the mirror plane and the
// orbit on the plan's box, turns the craft's ambient occlusion on and hides
// the HUD's target, hit point and steering displays. Destruction shows them
// again and, for a craft of the player's own faction, stores a named craft's
// plan in the player's ship record and saves it, then turns the ambient
// occlusion off; another owner's craft is left alone.
//
// Each update looks the craft up again; a craft that is gone, fails the
// entry test, is empty or is a drone ends the mode (the leave flag), silently.
// The block tree is rebuilt whenever the plan's blocks changed, so blocks of
// a plan replaced by one of as many blocks can be picked at once. Every
// 300 s of frame time (counted only while the craft passes the checks) the
// plan is saved as "autosave".
//
// Errors: component lookups the entry test does not guarantee (cp::Position,
// cp::BoundingBox, cp::Turret of a turret) throw ComponentHolder's
// std::runtime_error "Component <name> not found".
//
// Threads: the main thread only.
#pragma once

#include "Ildermoor/Session/Player/PlayerState.h"
#include "Plans/Direction.h"
#include "Utilities/Color.h"

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BlockBrush;
class BlockPlan;
class BlockPlanItem;
class BlockTemplateBrush;
class Box;
class Brush;
class BuildingInventory;
class ColorBrush;
class Entity;
class FrameSelectionBrush;
class GameCamera;
class Material;
class Matrix;
class Mesh;
class Plane;
class Ray;
class SelectionBrush;
class TurretBrush;
template <typename T> class BspTree;

class PlayerBuildingState : public PlayerState
{
public:
    enum SnapMode
    {
        NoSnap = 0,
        GlobalGrid = 1,
        LocalGrid = 2,
        BlockMiddle = 3,
    };

    // Seconds of frame time between two autosaves.
    static constexpr float autosavePeriod = 300.0f;

    PlayerBuildingState(ClientPlayer& player, const GameCamera& camera, int entityIndex);
    ~PlayerBuildingState() override;

    static bool canEnterBuildingMode(ClientPlayer& player, Entity& craft, std::string& reason);

    // Escape (27) going down leaves building mode; nothing else is handled.
    bool onKeyboard(KeyboardInputEvent& event) override;
    void enter() override;
    void update(float dt) override;
    void renderAfterScene() override;
    void renderOverlay() override;
    int nextState() override;
    int getKind() const override { return building; }
    void requestLeave() override { leave = true; }
    void handleInput() override;

    // The operations of the building windows; "notify" tells the inventory
    // window which brush is active.
    void selectBlockBrush();
    void selectTurretBrush();
    void selectColorBrush();
    void selectTemplateBrush();
    void selectSelectionBrush();
    void selectFrameSelectionBrush();
    void setBlockType(int blockType);
    void setBlockMaterial(const Material& material);
    void setBlockSize(const glm::vec3& size);
    void setColor(const Color& color);
    void setTemplatePlan(const BlockPlan& plan);
    void setTemplateBrushMaterial(const Material& material);
    void setTurretIndex(int index);
    void setRandomizedMode(bool value);
    void setMatchBlockMode(bool value);

    // Undo (PlayerBuildingStateEditing.cpp). A snapshot of the plan is taken
    // only when both sides agree: the sender of a plan-changing request calls
    // requestUndoStep right before it calls the Session's handler, and the
    // handler calls pushUndoStep after its checks, right before the change.
    // A refused request leaves its count pending, to be consumed by the next
    // change, which still yields one snapshot. pushUndoStep does nothing
    // while no count is pending; else it consumes one, pushes a copy of the
    // plan onto the undo stack and empties the redo stack. undo and redo
    // drop every pending count, move the current plan onto the other stack
    // and send the snapshot as a SetBlockPlanMessage; an empty stack does
    // nothing. The stacks have no size limit.
    void requestUndoStep() { ++pendingUndoSteps; }
    void pushUndoStep();
    void undo();
    void redo();
    bool canUndo() const { return !undoStack.empty(); }
    bool canRedo() const { return !redoStack.empty(); }

    // Selection and clipboard. Selected indices that no longer name a block
    // are skipped wherever the selection is read.
    //
    // deleteSelection removes the selected blocks, each with its mirror
    // partner, as one request; in Safe Mode it refuses (a HUD error, the
    // selection kept) a removal that takes the root block, more than the
    // selected blocks, or blocks carrying turrets. The selected turret, with
    // its mirror partner, is removed in any case and is unselected after.
    void deleteSelection();
    // What deleteSelection asks to remove: each selected block in ascending
    // order, each followed by its mirror partner unless already listed. A
    // partner that is selected itself is listed again in its own place; the
    // Session skips an index that no longer names a block.
    std::vector<int32_t> getRemovalList() const;
    // The orbit centre moves to the mean centre of the selected blocks, or
    // to the plan's box centre when none is selected.
    void focusSelection();
    // The selected blocks, rebuilt into a plan of their own, replace the
    // clipboard's content; nothing selected leaves it.
    void copySelection();
    // One block configures the block brush, several the template brush;
    // either becomes active. Anything else in the clipboard does nothing.
    void paste();
    // Every block of the plan; the selected turret stays.
    void selectAll();
    void selectBlock(int index) { selection.insert(index); }
    void deselectBlock(int index) { selection.erase(index); }
    void clearSelection() { selection.clear(); }
    void setSelectedTurret(int turretIndex) { selectedTurret = turretIndex; }

    // The passes (PlayerBuildingStateRendering.cpp), each nothing without a
    // craft. Before the scene: the orientation arrows, translucent green,
    // around the viewer like the sky, the depth they leave cleared. After
    // the scene: the selection's wire boxes, the active brush's 3D part and
    // the mirror plane. The overlay: the active brush's 2D part.
    void renderBeforeScene() override;
    // White wire boxes of the listed blocks that the plan still has and of
    // the selected turret.
    void renderSelection(const std::set<int>& blockIndices);
    // Each box as an axis-aligned white wire box 0.01 larger than the box,
    // whatever its shape and orientation.
    void renderBoxes(const std::vector<Box>& boxes);
    // A 200 x 200 quad across the axis (1 x, 2 y, 3 z) through the plane's
    // position, both sides drawn.
    void renderMirrorPlane(int axis);
    void renderOrientationArrows();

    // Mirroring across the plane through mirrorPlanePosition normal to the
    // mirror axis; with no axis (0) the input comes back unchanged.
    glm::vec3 mirrorPosition(const glm::vec3& point) const;
    Direction mirrorDirection(Direction direction) const;
    Plane getMirrorPlane() const;
    // The block of equal size (within 0.01 per axis) at the mirrored centre
    // (within 0.01 per axis), the lowest such index; -1 for none, for an
    // index that names no block and before the block tree exists.
    int getMirroredBlockIndex(int blockIndex) const;
    // The lowest index of the blocks meeting the mirrored box grown by 0.01
    // on each axis; -1 for none.
    int getBlockAtMirroredBox(const Box& box) const;

    // Picking through the camera at a window point (pixels, origin top left):
    // the block whose shape the ray meets nearest to the camera, the point
    // hit (plan frame) and the face of the block's box nearest to it (0 to 5
    // for -x, x, -y, y, -z, z; of equally near faces the earlier). A miss
    // leaves null, (0, 0, 0) and face 0.
    void pickBlock(const glm::vec2& windowPosition, BlockPlanItem*& block, glm::vec3& point, Direction& face) const;
    // The block under the mouse, -1 for none.
    int getHoveredBlockIndex() const;
    // The line of sight under a window point (pixels, origin top left) in
    // the craft's plan frame, as every pick of building mode takes it: from
    // the point on the near plane (parameter 0) to the one on the far plane
    // (parameter 1), not normalised. So it passes under the cursor in the
    // perspective and in the orthographic views alike.
    Ray planRayThrough(const glm::vec2& windowPosition) const;
    // The entity index of the first listed turret of the craft under the
    // mouse (not the nearest), -1 for none.
    int pickTurret() const;

    // The edited craft's world matrix: the whole transform of its position
    // (translation, orientation and the offset of its centre of rotation),
    // with which the scene draws it. Every plan point of building mode goes
    // to the world through it and comes back through its inverse. Needs the
    // craft.
    Matrix getCraftWorld() const;

    // Null for an index that names no block (or without craft).
    BlockPlanItem* getBlock(int index) const;
    // The block brush's colour.
    Color getColor() const;
    BuildingInventory& getBuildingInventory() const;

    // Either Ctrl key held on the window's keyboard.
    static bool isCtrlHeld();

    // The session whose handlers the brushes call: the player's.
    Session& getSession() const { return session; }
    Entity* getEntity() const { return entity; }
    int getEntityIndex() const { return entityIndex; }
    Brush* getActiveBrush() const { return activeBrush; }
    BlockBrush& getBlockBrush() const { return *blockBrush; }
    TurretBrush& getTurretBrush() const { return *turretBrush; }
    ColorBrush& getColorBrush() const { return *colorBrush; }
    BlockTemplateBrush& getTemplateBrush() const { return *templateBrush; }
    SelectionBrush& getSelectionBrush() const { return *selectionBrush; }
    FrameSelectionBrush& getFrameSelectionBrush() const { return *frameSelectionBrush; }
    const std::shared_ptr<Mesh>& getArrowMesh() const { return arrowMesh; }
    const std::set<int>& getSelection() const { return selection; }
    const std::deque<std::shared_ptr<BlockPlan>>& getUndoStack() const { return undoStack; }
    const std::deque<std::shared_ptr<BlockPlan>>& getRedoStack() const { return redoStack; }
    int getSelectedTurret() const { return selectedTurret; }
    uint64_t getPlanHash() const { return planHash; }
    float getAutosaveTimer() const { return autosaveTimer; }
    int getPendingUndoSteps() const { return pendingUndoSteps; }

    const glm::vec3& getMirrorPlanePosition() const { return mirrorPlanePosition; }
    void setMirrorPlanePosition(const glm::vec3& position) { mirrorPlanePosition = position; }
    int getMirrorAxis() const { return mirrorAxis; }
    void setMirrorAxis(int axis) { mirrorAxis = axis; }
    const glm::vec3& getFocusPoint() const { return focusPoint; }
    void setFocusPoint(const glm::vec3& point) { focusPoint = point; }
    int getSnapMode() const { return snapMode; }
    void setSnapMode(int mode) { snapMode = mode; }
    float getGridSize() const { return gridSize; }
    void setGridSize(float size) { gridSize = size; }
    float getScaleStep() const { return scaleStep; }
    void setScaleStep(float step) { scaleStep = step; }
    bool isSafeMode() const { return safeMode; }
    void setSafeMode(bool value) { safeMode = value; }

    // The block tree as picking uses it; null before the first update.
    const std::shared_ptr<BspTree<int>>& getBlockTree() const { return blockTree; }

private:
    void loadArrowMesh();
    void setHudDisplaysShown(bool shown) const;
    void saveOnLeaving() const;
    // Whether the craft still passes the entry test and has blocks.
    bool craftStillEditable();
    void rebuildBlockTreeIfChanged();
    void showOrthographicViews();
    void autosave(float dt);
    void selectUnderMouse();
    void readToolsWindow();
    void activate(Brush& brush);
    // Moves the current plan onto one stack and sends the last snapshot of
    // the other to the Session.
    void restoreSnapshot(std::deque<std::shared_ptr<BlockPlan>>& from, std::deque<std::shared_ptr<BlockPlan>>& to);
    // The Safe Mode refusal of the removal list, empty when it may go ahead.
    std::string safeModeRefusal(const std::vector<int32_t>& removal) const;
    void removeSelectedTurret();

    // The brushes, created in the constructor and deleted in the destructor.
    std::unique_ptr<BlockBrush> blockBrush;
    std::unique_ptr<TurretBrush> turretBrush;
    std::unique_ptr<ColorBrush> colorBrush;
    std::unique_ptr<BlockTemplateBrush> templateBrush;
    std::unique_ptr<SelectionBrush> selectionBrush;
    std::unique_ptr<FrameSelectionBrush> frameSelectionBrush;
    Brush* activeBrush = nullptr;
    int entityIndex;
    // Looked up again every frame; not owned.
    Entity* entity = nullptr;
    std::shared_ptr<BspTree<int>> blockTree;
    // The signature of the blocks the tree was built from (indices and boxes).
    uint64_t blockTreeSignature = 0;
    float autosaveTimer = 0.0f;
    uint64_t planHash = 0;
    std::shared_ptr<Mesh> arrowMesh;
    std::set<int> selection;
    int selectedTurret = -1;
    glm::vec3 mirrorPlanePosition = glm::vec3(0.0f);
    int mirrorAxis = 0;
    glm::vec3 focusPoint = glm::vec3(0.0f);
    int snapMode = NoSnap;
    float gridSize = 0.0f;
    float scaleStep = 0.025f;
    bool safeMode = false;
    int pendingUndoSteps = 0;
    std::deque<std::shared_ptr<BlockPlan>> undoStack;
    std::deque<std::shared_ptr<BlockPlan>> redoStack;
};
