// The HUD's aim markers: for every manned turret of a switched-on group, a
// circle of radius 1 (world units) where the turret's line of fire ends,
// drawn in the overlay pass, every frame, in the turret's own right-up plane.
//
// The line runs from the turret along its look axis over the weapons'
// reach; the first thing it meets in the scene (the craft itself skipped)
// closer than the reach places the marker there, else it sits at the end of
// the reach. A turret whose line runs into its own craft's hull gets none.
// With A = 0.4 + 0.3 sin(15 now) the colour is
//   hit, aimed at the target      (A, 1, A) green
//   hit, not aimed; no hit, aimed (A, A, 1) blue
//   no hit, not aimed             (1, A, A) red.
// Nothing is drawn without a player, craft, cp::ControlUnit or cp::Turrets.
//
// GL names: the circle's line mesh, made by the constructor; destroy the
// element while the context lives. Errors: a turret entity without
// cp::Weapons throws the component lookup's std::runtime_error. Threads: the
// main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"
#include "Utilities/Matrix.h"

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

class Mesh;
class Session;

class WeaponTargetDisplayer final : public UIElement
{
public:
    struct AimMarker
    {
        // The turret's frame moved to the marker.
        Matrix world;
        glm::vec4 color{1.0f};
    };

    explicit WeaponTargetDisplayer(Session* session);
    ~WeaponTargetDisplayer() override;

    void render(UIMenu&) override {}
    void renderOverlay() override;

    // The markers of this frame, for the time of day, in turret order.
    std::vector<AimMarker> findMarkers(double now) const;
    static glm::vec4 markerColor(bool hit, bool aimed, double now);

    Session* getSession() const { return session; }
    const Mesh& getCircleMesh() const { return *circleMesh; }

private:
    // Not owned.
    Session* session;
    std::unique_ptr<Mesh> circleMesh;
};
