// The brush that mounts turrets of the player's inventory on block faces. It
// shows a small three-part turret ghost standing on the face under the mouse
// (the point snapped by the state's snap mode, no offset out of the face),
// green where gut::checkTurretPlacement lets it stand and red where not, and
// a left click sends a BuildTurretMessage to Session::buildTurret (a second
// one for the mirror image when mirroring is on and the hovered block has a
// mirror twin). The session checks the request against the inventory and the
// craft and shows its refusals; the brush checks nothing and takes no undo
// step.
//
// The turret is the inventory item at `turretIndex` when it is a turret
// template; -1 (the start) and any other position mean none: no ghost and no
// statistics, though a click still sends the request, which the session
// refuses. Every frame over a block the statistics get the prospective
// turret (and the mirrored one, even where the twin is missing: block -1);
// frames off the craft drop them.
//
// Errors: drawing needs the craft's cp::Position and cp::Plan and throws
// ComponentHolder's std::runtime_error "Component <name> not found" without
// them. Threads: the main thread only; the inventory is read under its lock.
#pragma once

#include "Brush.h"
#include "Plans/Direction.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

class BlockPlanItem;
class Client;
class Color;
class TurretTemplate;
class VertexData;

class TurretBrush final : public Brush
{
public:
    // ARGB: translucent green where the turret fits, red where it does not.
    static constexpr uint32_t fittingGhost = 0x8800FF00u;
    static constexpr uint32_t refusedGhost = 0x88FF0000u;
    // The barrel stands this share of the turret's size above the face.
    static constexpr float barrelRaise = 0.4f;

    // What a pick finds: the hovered block (null for none), the point on its
    // face (plan frame) and the face.
    struct Pick
    {
        BlockPlanItem* block = nullptr;
        glm::vec3 position = glm::vec3(0.0f);
        Direction face;
    };

    TurretBrush(Client& client, PlayerBuildingState& state);

    void update(float dt) override;
    void render() override;
    void accept(Visitor& visitor) override { visitor.visit(*this); }

    // The block under the window's mouse and the snapped point on its face.
    Pick pick() const;
    // The chosen turret template, looked up under the inventory's lock; null
    // for none.
    std::shared_ptr<TurretTemplate> getChosenTurret() const;

    // The ghost's three parts (0 base plate, 1 body, 2 barrel, each part's
    // number as its vertices' index) for a turret of the size, in the colour.
    static void buildGhostTurretGeometry(float size, const Color& color, VertexData& geometry);
    void renderGhostTurret(const glm::vec3& position, Direction face, float size, const Color& color);

    // The inventory position of the turret to place; -1 none.
    int getTurretIndex() const { return turretIndex; }
    void setTurretIndex(int index) { turretIndex = index; }

private:
    bool isMirroring() const;
    void sendRequests(const Pick& hovered) const;
    void handGhostTurretsToStatistics(const Pick& hovered, const TurretTemplate& turret) const;
    // Green, or red when the turret does not fit there.
    Color ghostColor(const glm::vec3& position, Direction face, float size, const BlockPlanItem& block) const;

    int turretIndex = -1;
};
