// The ship viewer's test scenes that draw meshes at once: the five planet
// kinds, generated turrets, the wireframe and points of the craft's mesh,
// an arrow head with the axes, and two free blocks that must not overlap.

#include "ClientShipViewerState.h"
#include "ShipViewerSceneRules.h"
#include "ShipViewerSceneValues.h"
#include "ShipViewerTestBlock.h"

#include "Components/BlockOverlap.h"
#include "Components/Entity.h"
#include "Components/Turret.h"
#include "Components/TurretDescriptor.h"
#include "Game/TurretGenerator.h"
#include "Game/TurretTemplate.h"
#include "Game/WeaponType.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Drawing/LineRenderer.h"
#include "Ildermoor/Rendering/GL/GLCheckedCall.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/WorldMatrices.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/Vertex.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/SceneRendering/Blocks/PlanMesh.h"
#include "Ildermoor/SceneRendering/Craft/TurretRenderer.h"
#include "Ildermoor/SceneRendering/Sky/GasGiant.h"
#include "Ildermoor/SceneRendering/Sky/Moon.h"
#include "Ildermoor/SceneRendering/Sky/RockyPlanet.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SmoothPlanet.h"
#include "Ildermoor/SceneRendering/Sky/TerrestrialPlanet.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Plans/BlockPlanItem.h"
#include "Plans/Material.h"
#include "Utilities/Color.h"
#include "Utilities/Random.h"
#include "Utilities/Rarity.h"
#include "Utilities/Seed.h"

#include <SDL2/SDL_keycode.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

namespace
{

// Four planets and a moon of the sky's colour, each with the next seed of the counter.
std::unique_ptr<ShipViewerSceneValues::Planets> makeShipViewerPlanets(int& seedCounter, const Color& skyColor,
                                                                      float moonSize)
{
    auto planets = std::make_unique<ShipViewerSceneValues::Planets>();
    // The counter is taken by reference and raised after each use, so no seed repeats from one
    // call to the next: starting at 0, the first set uses 0 to 4 and the next 5 to 9. One
    // statement per planet keeps the order of the seeds fixed, with the moon last.
    const auto nextSeed = [&] { return Seed(uint64_t(seedCounter++)); };
    planets->terrestrial = std::make_unique<TerrestrialPlanet>(5.0f, nextSeed(), skyColor);
    planets->rocky = std::make_unique<RockyPlanet>(5.0f, nextSeed(), skyColor);
    planets->gasGiant = std::make_unique<GasGiant>(5.0f, nextSeed(), skyColor);
    planets->smooth = std::make_unique<SmoothPlanet>(5.0f, nextSeed(), skyColor);
    // The moon's size comes from the caller, and unlike the planets it gets no sky colour.
    planets->moon = std::make_unique<Moon>(moonSize, nextSeed());
    return planets;
}

// A free block of a random kind, orientation and size, at the origin or at a
// random point near it.
std::unique_ptr<ShipViewerTestBlock> makeShipViewerTestBlock(Random& random, bool atOrigin)
{
    // Kind, orientation, size and position are drawn from the generator in this order. Changing
    // the order would give other blocks for the same generator state.
    const std::vector<int> blockTypes = {2, 101, 100, 102, 103};
    const int blockType = random.pick(blockTypes);
    std::vector<std::pair<Direction, Direction>> orientations = axisOrientations();
    const auto [look, up] = random.pick(orientations);
    const glm::vec3 size = random.getVector(2.0f, 5.0f);
    // For a block at the origin no position is drawn, so it takes fewer values from the generator
    // than a block placed at random.
    const glm::vec3 position = atOrigin ? glm::vec3(0.0f) : random.getVector(-3.0f, 3.0f);
    const Box box(position, size, Box::OrientedCube, look, up);
    return std::make_unique<ShipViewerTestBlock>(
        BlockPlanItem(nullptr, blockType, box, box.getOrientation(), Color(0xffffffffu)));
}

// Draws one mesh with the "basic3D" vertex stage and the given fragment stage. A null colour
// leaves the "color" value unset, for fragment stages that do without it. The pointer is only read
// during the call, so the address of a local is fine.
void renderShipViewerMesh(const Mesh& mesh, const Matrix& world, const std::string& fragment,
                          const glm::vec4* color)
{
    Shader shader("basic3D", fragment);
    setWorldMatrices(shader, requireRendering("renderShipViewerMesh"), world);
    if (color != nullptr)
        shader.setVector("color", *color);
    shader.bind();
    mesh.render();
    shader.unbind();
}

} // namespace

void ClientShipViewerState::renderTestPlanets()
{
    ShipViewerSceneValues& values = sceneValues();
    const Color& skyColor = skyBox->getMainColor();
    // The first frame builds the set with a moon of size 5, and later frames reuse it. Keypad 0
    // builds another with the next five seeds and a moon of size 10.
    if (values.planets == nullptr)
        values.planets = makeShipViewerPlanets(values.planetSeedCounter, skyColor, 5.0f);
    if (input().isKeyPressed(SDLK_KP_0))
    {
        // Freeing the old set first keeps two full sets of planets from existing at once; the
        // assignment alone would build the new set before deleting the old one.
        values.planets.reset();
        values.planets = makeShipViewerPlanets(values.planetSeedCounter, skyColor, 10.0f);
    }
    Rendering& rendering = requireRendering("ClientShipViewerState::renderTestPlanets");
    rendering.setCamera(*camera);
    rendering.enableZTest();
    const LightSetup& lighting = skyBox->getLighting();
    ShipViewerSceneValues::Planets& planets = *values.planets;
    // The four planets stand 10 units from the origin, on both sides of it along x and z. The base
    // class pointers let one loop place, update and draw the different kinds.
    const std::pair<Planet*, glm::vec3> placed[] = {
        {planets.terrestrial.get(), {-10.0f, 0.0f, 0.0f}},
        {planets.rocky.get(), {10.0f, 0.0f, 0.0f}},
        {planets.gasGiant.get(), {0.0f, 0.0f, 10.0f}},
        {planets.smooth.get(), {0.0f, 0.0f, -10.0f}},
    };
    for (const auto& [planet, position] : placed)
    {
        planet->setPosition(position);
        // The step is fixed and not tied to the frame time, so the planets advance by 0.5 per
        // drawn frame: 60 frames add up to 30, however long they took.
        planet->update(0.5f);
        planet->render(lighting);
    }
    // The moon stays outside the loop because it is given no position here.
    planets.moon->update(0.5f);
    planets.moon->render(lighting);
}

// Later batches stay in the list unseen: the first turret is the one shown.
void ClientShipViewerState::renderTurrets()
{
    addText("F5: New turret");
    addText("F6: New turret");
    addText("F7: New turret");
    ShipViewerSceneValues& values = sceneValues();
    Input& keys = input();
    // An empty list makes the first frame fill it without a key press. Each later key press adds
    // another 100 turrets to the same list, so it grows until the scene values are released.
    if (values.turrets.empty() || keys.isKeyPressed(SDLK_F5) || keys.isKeyPressed(SDLK_F6) ||
        keys.isKeyPressed(SDLK_F7))
    {
        Random& random = threadRandom();
        const std::vector<int> weaponTypes = allWeaponTypes();
        const std::vector<Rarity> rarities = allRarities();
        const std::vector<Material> materials = Material::all();
        // Each round draws weapon type, rarity and material, then lets the generator and the size
        // factor go on with the same random source. The turrets therefore depend on the order of
        // these calls.
        for (int count = 0; count < 100; ++count)
        {
            const int weaponType = random.pick(weaponTypes);
            const Rarity rarity = random.pick(rarities);
            const Material material = random.pick(materials);
            TurretTemplate blueprint = TurretGenerator(random).generate(weaponType, 10.0f, 10, material, rarity);
            // The generated size is scaled by a factor between 0.75 and 2, and this has to happen
            // before the descriptor is made from the blueprint.
            blueprint.size *= random.getFloat(0.75f, 2.0f);
            auto turret = std::make_shared<Entity>(nullptr);
            turret->createComponents(TurretDescriptor(blueprint));
            values.turrets.push_back(std::move(turret));
        }
    }
    aimCameraAtOrigin(glm::vec3(0.0f, 1.0f, 0.0f));
    // The list cannot be empty here, because the block above fills it whenever it is, so front()
    // is valid.
    TurretRenderer(skyBox->getLighting()).renderTurret(values.turrets.front()->get<cp::Turret>());
}

// Ctrl held: the craft's mesh as lines, then as points, in white.
void ClientShipViewerState::renderTesselation()
{
    if (!input().isCtrlDown())
        return;
    Rendering& rendering = requireRendering("ClientShipViewerState::renderTesselation");
    Shader shader("basic3D", "usercolor");
    setWorldMatrices(shader, rendering, placementOf(*shownCraft));
    shader.setVector("color", glm::vec4(1.0f));
    shader.bind();
    const ShadingMeshMap& meshes = shownCraft->get<cp::PlanMesh>().prepare();
    // Draws the meshes of all shadings with the one shader bound above, so the shading key plays
    // no part. How they look depends only on the polygon mode set before the call.
    const auto renderAll = [&]
    {
        for (const auto& [shading, list] : meshes)
            for (const std::shared_ptr<Mesh>& mesh : list)
                mesh->render();
    };
    // The polygon mode is global OpenGL state and not part of the shader. It has to be back at
    // fill before the method ends, or everything drawn later would appear as points.
    GL_CHECK(glPolygonMode(GL_FRONT_AND_BACK, GL_LINE));
    renderAll();
    GL_CHECK(glPolygonMode(GL_FRONT_AND_BACK, GL_POINT));
    renderAll();
    GL_CHECK(glPolygonMode(GL_FRONT_AND_BACK, GL_FILL));
    shader.unbind();
}

// The axes are drawn at once (not queued for the debug overlay), so the
// scene shows in every frame.
void ClientShipViewerState::renderArrowHead()
{
    // A reference to the stored pointer, so the mesh built below is kept in the scene values and
    // later frames skip the building.
    std::unique_ptr<Mesh>& arrowHead = sceneValues().arrowHead;
    if (arrowHead == nullptr)
    {
        VertexData pyramid;
        pyramid.createArrowHead(glm::vec3(1.0f));
        arrowHead = createIndexedMesh<Vertex>(pyramid);
    }
    aimCameraAtOrigin(glm::vec3(0.0f, 1.0f, 0.0f));
    requireRendering("ClientShipViewerState::renderArrowHead").glEnable(GL_CULL_FACE);
    // The default matrix places the arrow head at the origin, where the three axes start. No
    // colour is passed, as this fragment stage is used without one.
    renderShipViewerMesh(*arrowHead, Matrix(), "basic3D", nullptr);
    // The axes are 2 units long: x in red, y in green and z in blue.
    LineRenderer::renderLine(glm::vec3(0.0f), glm::vec3(2.0f, 0.0f, 0.0f), Color(1.0f, 0.0f, 0.0f));
    LineRenderer::renderLine(glm::vec3(0.0f), glm::vec3(0.0f, 2.0f, 0.0f), Color(0.0f, 1.0f, 0.0f));
    LineRenderer::renderLine(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 2.0f), Color(0.0f, 0.0f, 1.0f));
}

void ClientShipViewerState::testBlockOverlap()
{
    addTextLine("Return: New Block A");
    addTextLine("Backspace: New Block B");
    addTextLine("Space: Show Wireframe");
    addTextLine("Arrow Keys: Move Block");
    Rendering& rendering = requireRendering("ClientShipViewerState::testBlockOverlap");
    // Blending is switched off before either block is drawn, so the meshes cover what lies behind
    // them instead of mixing with it.
    rendering.setBlendMode(Rendering::BlendMode::None);

    ShipViewerSceneValues& values = sceneValues();
    Input& keys = input();
    Random& random = threadRandom();
    // The keys only drop a block, and the null checks below build whatever is missing. The first
    // frame and a key press thus share one path. Block A is placed at the origin, block B at a
    // random point near it.
    if (keys.isKeyPressed(SDLK_RETURN))
        values.blockA.reset();
    if (keys.isKeyPressed(SDLK_BACKSPACE))
        values.blockB.reset();
    if (values.blockA == nullptr)
        values.blockA = makeShipViewerTestBlock(random, true);
    if (values.blockB == nullptr)
        values.blockB = makeShipViewerTestBlock(random, false);

    // Left raises x and Right lowers it, while Up and Down change y; no key moves the block along
    // z.
    const struct
    {
        SDL_Keycode key;
        glm::vec3 direction;
    } moveKeys[] = {
        {SDLK_UP, {0.0f, 1.0f, 0.0f}},
        {SDLK_DOWN, {0.0f, -1.0f, 0.0f}},
        {SDLK_LEFT, {1.0f, 0.0f, 0.0f}},
        {SDLK_RIGHT, {-1.0f, 0.0f, 0.0f}},
    };
    // The keys act while held, and the moves add up: Up and Left together shift block B by 0.032
    // in both y and x. The step is per frame and not per second, so 60 frames move it 1.92 units.
    // Block A never moves.
    for (const auto& move : moveKeys)
        if (keys.isKeyDown(move.key))
            values.blockB->move(move.direction * 0.032f);

    // Passing the camera's own up vector keeps its present roll, where the turret and arrow head
    // scenes force y as up.
    aimCameraAtOrigin(camera->getUp());
    const bool wireframeOnly = keys.isKeyDown(SDLK_SPACE);
    // Lines are white when they stand alone and black when they are drawn over the solid blocks,
    // so they stand out from the surface.
    const glm::vec4 lineColor = wireframeOnly ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    for (const ShipViewerTestBlock* block : {values.blockA.get(), values.blockB.get()})
    {
        if (!wireframeOnly)
            renderShipViewerMesh(block->getSolidMesh(), block->getTransform(), "basic3D", nullptr);
        // The lines are drawn after the solid mesh of the same block and with the same transform,
        // so they lie on its edges.
        renderShipViewerMesh(block->getWireframeMesh(), block->getTransform(), "usercolor", &lineColor);
    }
    // The test comes after the keys have moved block B, so the message fits the blocks drawn in
    // this frame.
    if (gut::blocksOverlap(values.blockA->getItem().block.box, values.blockB->getItem().block.box, 0.25f))
        addTextLine("Blocks Overlap!");
}
