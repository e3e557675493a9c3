#include "LoadingScreen.h"

#include "BackgroundCraftEntity.h"
#include "BackgroundCraftGenerator.h"

#include "Components/BoundingSphere.h"
#include "Components/Entity.h"
#include "Components/Plan.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Drawing/QuadRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMap.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMapRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Plans/BlockPlan.h"
#include "Scene/FakeScene.h"
#include "Utilities/Color.h"
#include "Utilities/Coordinates.h"
#include "Utilities/Random.h"
#include "Utilities/Seed.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace
{

const Color loadingScreenBlack(255, 0, 0, 0);
const Color loadingScreenWhite(255, 255, 255, 255);
const int loadingScreenShadowMapSize = 2048;

} // namespace

LoadingScreen::LoadingScreen(Client* client)
    : client(client), scene(std::make_shared<FakeScene>()), pictureWorker("planMutex")
{
    clock.start();
    pickHint();
    updatePicture(int(BackgroundCraft::LoadingShip));
}

LoadingScreen::~LoadingScreen()
{
    pictureWorker.join();
}

const std::array<const char*, LoadingScreen::hintCount>& LoadingScreen::getHints()
{
    static const std::array<const char*, hintCount> hints = {
        "You can see what sector you are in on the top left side of the HUD.",
        "You can deactivate the 'Press Space Bar to Continue' function in the game settings.",
        "Try pressing F5 and F9 in the main menu.",
        "Different materials have different strengths. The higher the material, the higher is its strength.",
        "Materials get better when you approach the center of the galaxy. But beware: All the other ships will get "
        "stronger, too.",
        "The material strengths are ordered from Iron (lowest) to Vantrel (highest).",
        "Thrusters increase your rotational speed.",
        "Thrusters reduce drifting, they will steer your ship in the direction it is looking.",
        "When building your own ship, you can mirror the blocks you want to build.",
        "When building your own ship, you can focus a block by pressing 'F' for better perspectives. This moves the "
        "mirroring plane as well.",
        "When building, you can use Ctrl-C and Ctrl-V to copy paste block selections.",
        "When building, use Ctrl-C to copy a ship part and press Ctrl-V to paste it into the building inventory to "
        "save it forever.",
        "When building, you can use Ctrl-Z and Ctrl-Y to redo or undo your last actions.",
        "Thrusters have the biggest effect when they're built far away from the center of mass of the ship.",
        "Hold ALT when placing a block template to select the anchor block that will be attached to the ship.",
        "Building ships made of higher materials is more efficient. You have to pay less credits for the same stats.",
        "Materials have different densities. The heaviest are Iron and Divaroz, while the lightest are Doredir, Dizovo "
        "and Titanium.",
        "The mass of your ship greatly influences its inertia - lighter ships are much easier to steer and don't need "
        "as many thrusters and engines.",
        "When your ship is damaged you can repair it in the building mode. But if you have the time you should fly to "
        "a repair dock, repairs are much cheaper there.",
        "Repair costs are a lot higher than normal ship building costs. Repair your ship at a repair dock to save "
        "money.",
        "Some blocks like thrusters or solar panels need a lot of surface area instead of volume.",
        "The yellow bar at the bottom of the screen is your energy storage. Increase it by building energy storage "
        "blocks. A large energy capacity lets you use boosts or energy weapons longer.",
        "Your generator generates energy and your systems drain it. Superflous energy will be stored in your ship's "
        "energy storage and drained from there when your systems require more energy, for example in combat or after a "
        "hyperspace jump.",
        "If your ship doesn't produce enough energy, the energy consumption will drain its batteries. Once they're "
        "empty, your ship's systems will work with less capacity or even fail.",
        "Your energy storage can't be charged with endless speed. You can only charge it with a 20th of its capacity "
        "per second, and superflous energy will be lost.",
        "Your ships need crews. You can hire crews at various friendly stations.",
        "Assign more than the minimum number of crew members to professions to gain boosts in that profession.",
        "Your turrets need crew members that operate them. If a turret is not working, check if you have enough "
        "crewmen to operate all your turrets.",
        "Ships decay over time. Train crewmembers to become part of the repair crew so your ships stay in shape.",
        "You need a minimum crew for various jobs on your ship in order to have the ship work optimally.",
    };
    return hints;
}

void LoadingScreen::reset()
{
    reset(threadRandom().getInt(0, 1));
}

void LoadingScreen::reset(int mode)
{
    if (mode != int(BackgroundCraft::LoadingStation) && mode != int(BackgroundCraft::LoadingShip))
        throw std::runtime_error("Something went wrong");
    pickHint();
    if (!pictureWorker.hasWorker() && !pictureWorker.hasPendingPlan())
        updatePicture(mode);
}

void LoadingScreen::pickHint()
{
    hint = threadRandom().pick(getHints());
}

void LoadingScreen::updatePicture(int mode)
{
    const auto craft = BackgroundCraft(mode);
    pictureWorker.start([craft] { return BackgroundCraftGenerator::generate(craft); });
}

void LoadingScreen::newBackground()
{
    Random& random = threadRandom();
    cameraAngle = float(random.next() & 3) * 1.570795f + 0.7853975f;
    skyBox = std::make_shared<SkyBoxRenderer>(Coordinates(0, 0), random.createSeed(), false);
}

void LoadingScreen::draw(const std::string& text)
{
    Rendering& rendering = requireRendering("LoadingScreen::draw");
    const double gap = takeDrawGap();
    pictureWorker.collectFailure();
    if (gap > takeOverGap)
        if (std::shared_ptr<BlockPlan> plan = pictureWorker.takePendingPlan())
            takeOver(std::move(plan));
    const glm::vec2 size = rendering.getRenderTargetSize();
    drawPicture(size);
    rendering.postProcessCanvasToBackbuffer();
    drawTexts(text, size);
}

double LoadingScreen::takeDrawGap()
{
    const double now = clock.getSeconds();
    const double gap = lastDrawTime ? now - *lastDrawTime : std::numeric_limits<double>::infinity();
    lastDrawTime = now;
    return gap;
}

void LoadingScreen::takeOver(std::shared_ptr<BlockPlan> plan)
{
    entity = makeBackgroundCraftEntity(std::move(*plan), scene.get());
    newBackground();
}

void LoadingScreen::drawPicture(const glm::vec2& size)
{
    Rendering& rendering = requireRendering("LoadingScreen::draw");
    const std::vector<Vertex2D> shade = makeBorderShade(size);
    rendering.clear(loadingScreenBlack);

    Camera camera;
    camera.setAspectRatio(size.x / size.y);
    const float distance = entity ? 1.5f * entity->get<cp::BoundingSphere>().getRadius() : 10.0f;
    const float height = 0.15f * distance;
    camera.lookAt(glm::vec3(std::cos(cameraAngle) * distance, height, std::sin(cameraAngle) * distance),
                  glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    rendering.setCamera(camera);
    if (!skyBox)
        return;

    skyBox->render();
    rendering.setBlendMode(Rendering::BlendMode::Alpha);
    Shader shader("basic2D", "monocolor");
    QuadRenderer::renderVertices(shade, &shader);
    if (!entity)
        return;
    rendering.clearZBuffer();
    entity->get<cp::ShadowMap>().setSize(loadingScreenShadowMapSize);
    ShadowMapRenderer().renderDepthPass(*entity, skyBox->getLighting());
    PlanRenderer(skyBox->getLighting()).renderEntityPlans(&entity->get<cp::Plan>());
}

void LoadingScreen::drawLoadingText(const std::string& text, float height)
{
    const TextRenderer loadingText("Xolonium", 50, true, true);
    loadingText.renderText(text, 50, int(height - 100.0f), 0);
}

void LoadingScreen::drawTexts(const std::string& text, const glm::vec2& size) const
{
    drawLoadingText(text, size.y);
    const TextRenderer hintText("Xolonium", 23, true, false);
    // Word-wrapped (0x20), centred horizontally (0x10) at the top (0x01).
    hintText.renderOutlined(hint, glm::vec2(150.0f, 150.0f), glm::vec2(size.x - 150.0f, size.y), 0x31,
                            loadingScreenWhite, 0);
}

void LoadingScreen::drawText(const std::string& text)
{
    Rendering& rendering = requireRendering("LoadingScreen::drawText");
    rendering.clear(loadingScreenBlack);
    drawLoadingText(text, rendering.getRenderTargetSize().y);
    rendering.postProcessCanvasToBackbuffer();
}

std::vector<Vertex2D> LoadingScreen::makeBorderShade(const glm::vec2& size)
{
    const glm::vec2 centre = size * 0.5f;
    const glm::vec2 edges[4][2] = {
        {{0.0f, size.y}, {size.x, size.y}}, // bottom
        {{0.0f, 0.0f}, {0.0f, size.y}},     // left
        {{size.x, 0.0f}, {0.0f, 0.0f}},     // top
        {{size.x, size.y}, {size.x, 0.0f}}, // right
    };
    const auto corner = [](const glm::vec2& at, const glm::vec4& color)
    {
        Vertex2D vertex;
        vertex.position = glm::vec3(at, 0.5f);
        vertex.color = color;
        return vertex;
    };
    std::vector<Vertex2D> vertices;
    for (const auto& edge : edges)
    {
        vertices.push_back(corner(centre, glm::vec4(0.0f)));
        vertices.push_back(corner(edge[0], glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
        vertices.push_back(corner(edge[1], glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
    }
    return vertices;
}
