// The flash of blocks that come under a craft's integrity field: whenever
// the field's list of covered blocks is recomputed, the blocks that were not
// covered at the craft's previous notification are drawn for 1.5 seconds as
// boxes 0.1 larger per axis, additively, with a noise texture and a height
// that runs from 1 down to 0. One animation per craft that was ever
// notified; it stays, finished, until the next notification.
//
// The noise texture (256 x 256, RGBA) is painted once, by the constructor,
// with a CloudRenderer of seed 151 at size 5.
//
// addAnimation (the component tells its receivers): nothing for a component
// without entity or an entity without cp::Plan; otherwise the boxes of the
// newly covered blocks (in the order of the list; an index the plan lacks is
// skipped) become the animation's mesh, the whole list its set of covered
// blocks and its time 1.5. A list that covers no new block restarts the
// animation with an empty mesh.
//
// update(dt): every animation's time -= dt; it may go below 0.
//
// render: nothing while the local player has no craft. Otherwise the z
// buffer on (test and write, less-or-equal) and blend mode Additive, left
// so; program "basic3D" with "heightsample": "heightTexture" the noise
// texture, "sampleSize" 0.05, "baseColor" (0.1, 0.1, 0.5, 0.1), "color"
// (1, 1, 1, 1); per animation in ascending entity index whose time is above
// 0 and whose entity is in the scene: "mWorld" the entity's transform,
// "mWorldViewProjection" that followed by Rendering's view and projection,
// "sampleHeight" time x 0.6666667 (1 at the start), and its mesh drawn. Each
// craft's flash thus shows on that craft, never on the player's.
//
// GL names owned: the noise texture (with its frame buffer) and the
// animations' meshes; destroy the effect while the context lives.
//
// Errors: construction and render throw std::runtime_error without a
// reachable Rendering; render throws the lookup error for an animated entity
// without cp::Position.
//
// Units: plan units and seconds. Threads: the main thread, which holds the GL
// context, only.
#pragma once

#include "Effect.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class Box;
class Mesh;
class Texture;

namespace cp
{
class Plan;
class StructuralIntegrity;
} // namespace cp

class StructuralIntegrityEffect final : public Effect
{
public:
    static constexpr float flashTime = 1.5f;
    static constexpr float blockGrowth = 0.1f;
    static constexpr int noiseTextureSize = 256;

    struct Animation
    {
        // Seconds left; at or below 0 the animation is not drawn.
        float time = 0.0f;
        // The boxes of the newly covered blocks, in slot 0.
        std::shared_ptr<Mesh> mesh;
        // The block indices covered at the last notification.
        std::set<int> blocks;
    };

    explicit StructuralIntegrityEffect(IClientScene* scene);
    ~StructuralIntegrityEffect() override;

    void addAnimation(const cp::StructuralIntegrity& integrity);
    void update(float dt) override;
    void render();

    const Texture& getNoiseTexture() const { return *noiseTexture; }

    // By entity index.
    std::map<int, std::shared_ptr<Animation>> animations;

private:
    std::shared_ptr<Texture> noiseTexture;

    // The boxes of the blocks of covered that are not in previous, in the
    // order of covered, each 0.1 larger per axis; indices that the plan does
    // not hold are skipped.
    static std::vector<Box> newlyCoveredBoxes(const cp::Plan& plan, const std::vector<int>& covered,
                                              const std::set<int>& previous);
};
