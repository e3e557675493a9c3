// A tool of building mode. The PlayerBuildingState owns one brush of each of
// the six kinds (block, turret, colour, template, selection, frame
// selection), forwards the frame's update, 3D render and 2D overlay to the
// active one, and lets windows tell the kinds apart through a Visitor.
//
// Brushes never edit the plan: they build requests and call the Session's
// building handlers. Positions are in the edited craft's plan frame.
//
// Rotation rings: three circles through the corners' sphere about a box
// centre, ring 1 about x, 2 about y, 3 about z. renderRotationRings draws
// them (red, green, blue; full colour when highlighted, half otherwise) with
// arrow heads along them; pickRotationRing names the ring within 15 pixels
// of the mouse on screen (the nearest on screen, of equally near ones the
// nearest to the camera), 0 for none. renderCost writes a price beside the
// mouse: "$ <money>" white when the player can pay it, each material's
// amount in its tier's colour, red what the player cannot pay, below the
// tooltip lines when there are any.
//
// Threads: the main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

class BlockBrush;
class BlockTemplateBrush;
class Box;
class ColorBrush;
class FrameSelectionBrush;
class Mesh;
class PlayerBuildingState;
class Resources;
class SelectionBrush;
class Session;
class TurretBrush;
struct UITooltipLine;

class Brush
{
public:
    // One slot per brush kind; every slot does nothing unless overridden.
    class Visitor
    {
    public:
        virtual void visit(Brush&) {}
        virtual void visit(TurretBrush&) {}
        virtual void visit(BlockBrush&) {}
        virtual void visit(BlockTemplateBrush&) {}
        virtual void visit(SelectionBrush&) {}
        virtual void visit(ColorBrush&) {}
        virtual void visit(FrameSelectionBrush&) {}

    protected:
        ~Visitor() = default;
    };

    // Calls the function of the visited kind when it is set.
    class LambdaVisitor final : public Visitor
    {
    public:
        std::function<void(Brush&)> general;
        std::function<void(TurretBrush&)> turret;
        std::function<void(BlockBrush&)> block;
        std::function<void(BlockTemplateBrush&)> blockTemplate;
        std::function<void(SelectionBrush&)> selection;
        std::function<void(ColorBrush&)> color;
        std::function<void(FrameSelectionBrush&)> frameSelection;

        void visit(Brush& brush) override { callIfSet(general, brush); }
        void visit(TurretBrush& brush) override { callIfSet(turret, brush); }
        void visit(BlockBrush& brush) override { callIfSet(block, brush); }
        void visit(BlockTemplateBrush& brush) override { callIfSet(blockTemplate, brush); }
        void visit(SelectionBrush& brush) override { callIfSet(selection, brush); }
        void visit(ColorBrush& brush) override { callIfSet(color, brush); }
        void visit(FrameSelectionBrush& brush) override { callIfSet(frameSelection, brush); }

    private:
        template <typename Kind> static void callIfSet(const std::function<void(Kind&)>& function, Kind& brush)
        {
            if (function)
                function(brush);
        }
    };

    // Neither is owned.
    Brush(Session* session, PlayerBuildingState* state);
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;
    virtual ~Brush();

    // Input and the brush's work of a frame (seconds).
    virtual void update(float dt) = 0;
    // The 3D ghost or highlight, after the scene.
    virtual void render() = 0;
    // The 2D overlay; nothing by default.
    virtual void renderOverlay() {}
    // Tells the building inventory that this brush is active.
    virtual void notify();
    virtual void accept(Visitor& visitor) { visitor.visit(*this); }

    // The placing brushes turn blocks by quarter turns (slightly short of
    // half pi) and move the ghost to a new pose over animationSeconds.
    static constexpr float quarterTurn = 1.570795f;
    static constexpr float animationSeconds = 0.2f;

    // 0 none, 1 the ring about x, 2 about y, 3 about z.
    int pickRotationRing(const Box& box) const;
    void renderRotationRings(const Box& box, int highlightedRing);
    void renderCost(int money, const Resources& cost, const std::vector<UITooltipLine>& lines) const;

    Session* getSession() const { return session; }
    PlayerBuildingState* getState() const { return state; }

protected:
    Session* session;
    PlayerBuildingState* state;

private:
    // Built on the first renderRotationRings.
    std::shared_ptr<Mesh> arrowHeadMesh;
};
