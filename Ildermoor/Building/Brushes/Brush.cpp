/*
 * Gives the brushes their shared tools: picking and drawing the rotation rings and writing a price
 * beside the mouse. Both ring methods build their circles from ringPoint in the plan frame, with
 * half the box's diagonal as radius, and carry them through the craft's world matrix, so the ring
 * that reacts is the ring that is seen; a change to the shape belongs in both. Picking measures in
 * screen pixels, while drawing works in the world. Without a renderer or a craft, picking answers
 * 0 and drawing does nothing.
 */
#include "Brush.h"

#include "Components/Entity.h"
#include "Ildermoor/Building/Inventory/BuildingInventory.h"
#include "Ildermoor/Building/PlayerBuildingState.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/Camera/Camera.h"
#include "Ildermoor/Rendering/Drawing/LineRenderer.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Geometry/IndexedSubSet.h"
#include "Ildermoor/Rendering/Geometry/Mesh.h"
#include "Ildermoor/Rendering/Geometry/VertexData.h"
#include "Ildermoor/Rendering/Shaders/Shader.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Ildermoor/UI/Input/Input.h"
#include "Ildermoor/UI/UITooltip.h"
#include "Plans/Box.h"
#include "Plans/Material.h"
#include "Plans/Resources.h"
#include "Utilities/Color.h"
#include "Utilities/Matrix.h"
#include "Utilities/Transforms.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace brushRings
{

// The colours of rings 1 to 3, full when highlighted, else half.
Color ringColor(int ring, bool highlighted)
{
    // The ring picks the colour channel, so it must be 1 to 3: ring 2 gives (0, 1, 0) highlighted
    // and (0, 0.5, 0) otherwise.
    glm::vec3 rgb(0.0f);
    rgb[ring - 1] = highlighted ? 1.0f : 0.5f;
    return Color(rgb);
}

// For picking only. Chords of 12 degrees stray from the true circle by about 0.55 percent of the
// radius at most.
constexpr int segmentCount = 30;
// 15 pixels, squared.
constexpr float pickRadius2 = 225.0f;

// The point of the ring (1 about x, 2 about y, 3 about z) at the angle.
glm::vec3 ringPoint(int ring, const glm::vec3& centre, float radius, float angle)
{
    const float c = radius * std::cos(angle);
    const float s = radius * std::sin(angle);
    // At angle 0 ring 1 starts on the y axis and rings 2 and 3 on the x axis, so the rings cross
    // one another at every quarter of a turn. renderRotationRings relies on this when it leaves
    // out arrow heads.
    switch (ring)
    {
    case 1:
        return centre + glm::vec3(0.0f, c, s);
    case 2:
        return centre + glm::vec3(c, 0.0f, s);
    default:
        return centre + glm::vec3(c, s, 0.0f);
    }
}

// Projects the point onto the segment and clamps to its ends. From (0, 0) to (10, 0), the point
// (14, 3) has t = 1.4, clamped to 1, and gives 4 * 4 + 3 * 3 = 25. A segment of no length counts
// as the point a.
float distance2ToSegment(const glm::vec2& point, const glm::vec2& a, const glm::vec2& b)
{
    const glm::vec2 along = b - a;
    const float length2 = glm::dot(along, along);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(point - a, along) / length2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 offset = point - (a + t * along);
    return glm::dot(offset, offset);
}

struct RingCandidate
{
    int ring;
    float camera2;
    float mouse2;
};

} // namespace brushRings

Brush::Brush(Session* session, PlayerBuildingState* state) : session(session), state(state)
{
}

Brush::~Brush() = default;

void Brush::notify()
{
    state->getBuildingInventory().brushSelected(*this);
}

int Brush::pickRotationRing(const Box& box) const
{
    const Rendering* rendering = Rendering::getInstance();
    const Entity* craft = state->getEntity();
    if (rendering == nullptr || craft == nullptr)
        return 0;
    const Camera& camera = rendering->getCamera();
    const glm::vec2 screen = rendering->getRenderTargetSize();
    const glm::vec2 mouse = GameInput::instance().getMousePosition();
    const Matrix world = state->getCraftWorld();
    // A box of 2 by 3 by 6 has a diagonal of 7, so its rings have a radius of 3.5.
    const float radius = 0.5f * glm::length(box.size);
    const float step = 2.0f * float(M_PI) / float(brushRings::segmentCount);
    std::vector<brushRings::RingCandidate> candidates;
    for (int segment = 0; segment < brushRings::segmentCount; ++segment)
    {
        for (int ring = 1; ring <= 3; ++ring)
        {
            const glm::vec3 a = world.transformCoord(brushRings::ringPoint(ring, box.position, radius, segment * step));
            const glm::vec3 b =
                world.transformCoord(brushRings::ringPoint(ring, box.position, radius, (segment + 1) * step));
            const glm::vec2 screenA(camera.project(a, screen));
            const glm::vec2 screenB(camera.project(b, screen));
            const float mouse2 = brushRings::distance2ToSegment(mouse, screenA, screenB);
            if (mouse2 >= brushRings::pickRadius2)
                continue;
            const glm::vec3 toMiddle = 0.5f * (a + b) - camera.getPosition();
            candidates.push_back({ring, glm::dot(toMiddle, toMiddle), mouse2});
        }
    }
    if (candidates.empty())
        return 0;
    // The distance to the mouse decides, and the camera only breaks ties. Sorting by camera first
    // works because the second sort is stable: with mouse2 9 for both, a candidate with camera2
    // 100 stays ahead of one with 400. A plain second sort could lose that order.
    std::sort(candidates.begin(), candidates.end(), [](const auto& x, const auto& y) { return x.camera2 < y.camera2; });
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& x, const auto& y) { return x.mouse2 < y.mouse2; });
    return candidates.front().ring;
}

void Brush::renderRotationRings(const Box& box, int highlightedRing)
{
    Rendering* rendering = Rendering::getInstance();
    const Entity* craft = state->getEntity();
    if (rendering == nullptr || craft == nullptr)
        return;
    const Matrix world = state->getCraftWorld();
    const float radius = 0.5f * glm::length(box.size);
    const glm::vec3& centre = box.position;

    constexpr int lineSegments = 60;
    const float lineStep = 2.0f * float(M_PI) / float(lineSegments);
    LineRenderer lines;
    for (int ring = 1; ring <= 3; ++ring)
    {
        const Color color = brushRings::ringColor(ring, ring == highlightedRing);
        for (int segment = 0; segment < lineSegments; ++segment)
            lines.queueLine(world.transformCoord(brushRings::ringPoint(ring, centre, radius, segment * lineStep)),
                            world.transformCoord(brushRings::ringPoint(ring, centre, radius, (segment + 1) * lineStep)),
                            color);
    }
    lines.renderAll();

    if (arrowHeadMesh == nullptr)
    {
        VertexData head;
        head.createArrowHead(glm::vec3(0.5f, 1.0f, 0.5f));
        arrowHeadMesh = createIndexedMesh<IndexedVertex>(head);
    }
    Shader shader("basic3D", "usercolor");
    shader.bind();
    const Matrix viewProjection = rendering->getViewMatrix() * rendering->getProjectionMatrix();
    const float headStep = float(M_PI) / 10.0f;
    // Twenty steps around, leaving out the four where the rings cross.
    for (int step = 1; step <= 19; ++step)
    {
        // A step is 18 degrees, so 5, 10 and 15 are the quarter points; the loop's start leaves
        // out step 0. That makes 16 heads on each ring.
        if (step % 5 == 0)
            continue;
        for (int ring = 1; ring <= 3; ++ring)
        {
            const glm::vec3 p = brushRings::ringPoint(ring, centre, radius, step * headStep);
            const glm::vec3 q = brushRings::ringPoint(ring, centre, radius, (step + 1) * headStep);
            // Scales the head to a tenth of the radius, orients it by the outward direction and
            // the way to the next point, moves it to p and then into the world. The box must not
            // have zero size: p, q and the centre would coincide and leave no direction to
            // normalise.
            const Matrix placed = translate(scale(Matrix(), glm::vec3(0.1f * radius)) *
                                                MatrixLookUp(glm::normalize(p - centre), glm::normalize(q - p)),
                                            p) *
                                  world;
            shader.setMatrix("mWorldViewProjection", placed * viewProjection);
            shader.setMatrix("mWorld", placed);
            shader.setVector("color", brushRings::ringColor(ring, ring == highlightedRing).toVec4());
            arrowHeadMesh->render();
        }
    }
    shader.unbind();
}

void Brush::renderCost(int money, const Resources& cost, const std::vector<UITooltipLine>& lines) const
{
    const Input* input = Input::getInstance();
    if (input == nullptr)
        return;
    constexpr int fontSize = 15;
    constexpr int layer = 0;
    const Color red(1.0f, 0.0f, 0.0f);
    const glm::vec2 mouse = input->getMousePosition();
    float x = mouse.x;
    float y = mouse.y;
    // The price moves below the tooltip: one 60 high puts it 75 below the mouse.
    if (!lines.empty())
    {
        UITooltip tooltip;
        tooltip.setFontSize(fontSize);
        tooltip.addLines(lines);
        tooltip.drawAt(x + 20.0f, y);
        y += tooltip.getSize().y + 15.0f;
    }
    const IFaction& payer = *session->getPlayer();
    const TextRenderer text("Xolonium", fontSize, false, false);
    if (money > 0)
    {
        const std::string amount = "$ " + std::to_string(money);
        text.renderText(amount, int(x + 20.0f), int(y), payer.canPay(money) ? Color(1.0f, 1.0f, 1.0f) : red, layer);
        // x trails the drawn text by 20. With the mouse at 100 and an amount 40 wide, the text
        // covers 120 to 160 and x becomes 140; the first material adds 45 and starts at 205, a gap
        // of 45.
        x += float(text.getTextWidth(amount));
    }
    // Widths of the amounts are measured in bold, as the tier columns are laid out.
    const TextRenderer bold("Xolonium", fontSize, true, false);
    for (const Material& material : Material::all())
    {
        const int amount = cost[material];
        // Materials that cost nothing are skipped before x moves, so they leave no empty column.
        if (amount <= 0)
            continue;
        x += 45.0f;
        const std::string shown = std::to_string(amount);
        text.renderText(shown, int(x + 20.0f), int(y), payer.canPay(material, amount) ? material.getColor() : red,
                        layer);
        x += float(bold.getTextWidth(shown));
    }
}
