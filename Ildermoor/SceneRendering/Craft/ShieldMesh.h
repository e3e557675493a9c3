// The visible side of a craft's energy shield: the hull mesh of the shield's
// boxes, rebuilt on first use after the shield changed its form, and the
// timers from which the shield renderer reads its animation. A faint idle
// shimmer runs a 60 s cycle with two random flicker moments; a hit flares
// for half a second and fades; one hit in forty also starts a short strong
// flash; the shield fades in after it comes up and collapses after it goes
// down. Shot impacts call onHit, and the shield's hum follows getVisibility.
//
// Units: seconds; the values read by the renderer are factors without unit.
//
// Connection: initialize joins all five receiver sets of the entity's
// cp::Shield (form changes, damage, healing, activation, deactivation);
// onSceneChanged asks for the scene's update every step. Without a shield
// initialize and getMesh throw std::runtime_error "Component Shield not
// found" (also written to the standard output).
//
// Draws: the constructor takes three draws of threadRandom() (the cycle
// position, then the two flicker moments); a new cycle draws the two moments
// again; onHit and onShieldDamaged draw once (the strong flash, with
// probability 0.025). A clone is a fresh mesh component without entity and
// with new draws; nothing is copied. No stored form.
//
// Threads: the scene's thread, which is the thread of the GL context.
#pragma once

#include "Components/BaseComponent.h"
#include "Components/Shield.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

class Mesh;

namespace cp
{

class ShieldMesh final : public BaseComponent,
                         public Shield::FormChangedCallbackReceiver,
                         public Shield::CallbackReceiver,
                         public Shield::ActivationCallbackReceiver,
                         public Shield::DeactivationCallbackReceiver
{
public:
    static constexpr ComponentType componentType = ComponentType::ShieldMesh;

    static constexpr float idleCyclePeriod = 60.0f;
    // The flicker moments lie in [5, 55) of the cycle.
    static constexpr float earliestFlicker = 5.0f;
    static constexpr float flickerSpan = 50.0f;
    // Timers start here: every fade is over.
    static constexpr float quietTime = 50.0f;
    static constexpr float strongFlashChance = 0.025f;

    explicit ShieldMesh(Entity* owner = nullptr);
    ~ShieldMesh() override;

    void initialize() override;
    void onSceneChanged(Scene* previous, Scene* current) override;
    // Every timer grows by the step; past the cycle's end the cycle starts
    // over (once per step) with two new flicker moments.
    void update(float timeStep) override;
    BaseComponent* clone() const override;

    // Sets the hit timer to 0, and with probability 0.025 the flash timer.
    void onShieldDamaged(Shield& shield, float amount, int tag) override;
    void onShieldHealed(Shield& shield, float amount) override;
    // Marks the mesh for a rebuild at its next use.
    void onShieldFormChanged(Shield& shield) override;
    void onShieldActivate(Shield& shield) override;
    void onShieldDeactivate(Shield& shield) override;
    // A shot hit the shield: as onShieldDamaged.
    void onHit();

    // The hull mesh: one IndexedSubSet<ShieldVertex> in slot 0 with the faces
    // of every box of the shield (cp::Shield::getBoxes), built first when the
    // form changed since the last build. The renderer keeps its own pointer
    // while drawing, so a rebuild never frees a mesh in use.
    std::shared_ptr<Mesh> getMesh();

    // glow(m) is the largest of m, both flickers (a tent of height 1 and half
    // width 2.5 s around each moment), the hit fade (1 for 0.5 s, then 0
    // after 5.5 s more) and the activation fade (1 for 0.5 s, then 0 after
    // 2.5 s more).
    // 0 when glow(minimum) <= 0, else 0.05 x min(glow, 1).
    float getIntensity(float minimum) const;
    // glow(minimum) within [0, 1].
    float getReflectivity(float minimum) const;
    // (1 - 0.1 g, 1 + 0.62 g, 1 + 0.8 g) for g = min(glow', 1) where glow'
    // is the largest of minimum, the second flicker, the hit fade over 2.5 s
    // and the activation fade over 1.5 s (each after its half second);
    // (1, 1, 1) when glow' <= 0.
    glm::vec3 getColorFactors(float minimum) const;
    // (0.0075 x, 0) while the strong flash lasts (1.5 s), x falling from 1
    // to 0; else (0, 0).
    glm::vec2 getSeparation() const;
    // The time of day in seconds x 0.2 on both axes: the pattern drifts.
    glm::vec2 getOffset() const;
    // 1 when the shield goes down, 0 from 1.5 s later, along a quarter sine.
    float getBreakDown() const;
    // 0 while the shield is down or missing, else glow(0) within [0, 1].
    float getVisibility() const;

    float getCycleTime() const { return cycleTime; }
    float getFlickerTime1() const { return flickerTime1; }
    float getFlickerTime2() const { return flickerTime2; }

private:
    float flicker(float moment) const;
    float glow(float minimum) const;
    void startHit();
    static float drawFlickerMoment();

    std::shared_ptr<Mesh> mesh;
    bool dirty = true;
    float cyclePeriod = idleCyclePeriod;
    float cycleTime = 0.0f;
    float flickerTime1 = 0.0f;
    float flickerTime2 = 0.0f;
    float sinceHit = quietTime;
    float sinceActivation = quietTime;
    float sinceFlash = quietTime;
    float sinceDeactivation = quietTime;
};

} // namespace cp
