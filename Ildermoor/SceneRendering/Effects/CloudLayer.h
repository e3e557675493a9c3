// One of the ten layers of a dust or explosion cloud: its puffs, their
// billboards and the stream and renderer that draw them with one of the ten
// fog textures ("data/textures/fog" + layer number + ".bmp"), so that
// neighbouring puffs of different layers look different.
//
// Update (dt seconds): each puff moves by velocity * dt, ages by dt and grows
// by 1 % (in double precision, once per update whatever dt is); an
// explosion puff takes the colour (0.5 f, 0.35 f, 0.2 f, f) of the life fade
// f of its new age. A puff whose age has passed its lifetime is erased
// while the others keep their order (one compaction pass over the list).
// Then billboard j is puff j's position, size and colour, a dust puff's
// colour times its life fade in all four components; the billboards are
// written as quads facing the camera into the stream of 20000 quads, and
// puffs beyond that are not drawn in that frame but stay.
//
// GL objects: the stream's, made by the constructor; destroy the layer while
// the context lives. Not copyable. Errors: render throws std::runtime_error
// without a reachable Rendering, when a quad is in use.
//
// Threads: the main thread, which holds the GL context, only; advance is a
// pure function of its list.
#pragma once

#include "CloudParticle.h"
#include "Ildermoor/Rendering/Drawing/BillboardRenderer.h"
#include "Ildermoor/Rendering/Drawing/BillboardStream.h"
#include "Ildermoor/Rendering/Drawing/BillboardVisualizer.h"

#include <string>
#include <vector>

class Camera;

// What a cloud is made of: dust keeps the colour it was given, fading with
// age, and is blended over the scene; an explosion glows in a fixed orange
// and is added to it.
enum class CloudKind
{
    Dust,
    Explosion,
};

class CloudLayer
{
public:
    static constexpr unsigned quadCapacity = 20000;

    CloudLayer(int layerNumber, CloudKind kind);
    CloudLayer(const CloudLayer&) = delete;
    CloudLayer& operator=(const CloudLayer&) = delete;

    // Advances the puffs and rebuilds the billboards; without a camera the
    // stream keeps what it held.
    void update(float dt, const Camera* camera);
    // Draws the stream; nothing while it holds no quad.
    void render();

    // The first step of update on its own: moves, ages, grows (and for an
    // explosion colours) every puff and erases those past their lifetime.
    static void advance(std::vector<CloudParticle>& puffs, float dt, CloudKind kind);
    // "data/textures/fog" + the layer number + ".bmp".
    static std::string texturePath(int layerNumber);

    std::vector<CloudParticle>& getParticles() { return particles; }
    const std::vector<CloudParticle>& getParticles() const { return particles; }
    const std::vector<ParticleVertex>& getBillboards() const { return billboards; }
    BillboardStream& getStream() { return stream; }
    const BillboardRenderer& getRenderer() const { return renderer; }

private:
    CloudKind kind;
    std::vector<ParticleVertex> billboards;
    std::vector<CloudParticle> particles;
    BillboardVisualizer visualizer{&billboards};
    BillboardStream stream{quadCapacity * 4};
    BillboardRenderer renderer;

    void writeBillboards();
};
