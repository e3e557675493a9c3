// A craft shown as a turnable three-dimensional model inside the interface.
// setObject builds a private UISandboxScene with one ship made from a copy of
// the plan; every overlay pass renders that ship into the displayer's own
// texture (ui::renderEntityToTexture) and the element shows the texture over
// its rectangle. A UIShipStatsDisplayer child lists the ship's statistics
// over the picture, 10 pixels inside the element on every side.
//
// Turning: dragging with any mouse button turns the model (yaw falls by 0.01
// per pixel to the right, pitch by 0.01 per pixel down, pitch held within
// +-pitchLimit); the wheel scales zoom by 1 + 0.05 per step while the mouse is
// over the element; neither while interactive is false, the wheel not while
// zoomable is false. Five seconds after the last interaction (or setObject)
// the model starts turning by itself, reaching rotationSpeed at six.
// Direction: (sin yaw cos pitch, sin pitch, cos yaw cos pitch), up +y; it is
// (1, 0, 0) until first recomputed.
//
// The texture is made once, at twice the element's size (each side's length
// truncated, then doubled), and is not resized later. Until setObject, and
// after clear, nothing is drawn; the statistics child stays and shows what
// it last computed.
//
// Errors: setObject throws the component lookup's std::runtime_error
// ("Component <name> not found") should the ship lack cp::Plan or cp::Crew,
// and the entity's start-up errors; the displayer keeps its previous scene
// then. Rendering errors of the icon renderer reach the menu's caller.
//
// GL names: the texture, owned (shared) by the displayer; destroy the
// displayer while the context lives. Threads: the main thread only.
#pragma once

#include "UIContainer.h"

#include "Utilities/Timer.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

class BlockPlan;
class Entity;
class Texture;
class UISandboxScene;
class UIShipStatsDisplayer;

class UIBlockObjectDisplayer : public UIContainer
{
public:
    // 0.45 pi.
    static constexpr float pitchLimit = 1.4137156f;

    UIBlockObjectDisplayer(const glm::vec2& lower, const glm::vec2& upper, bool statsVisible);
    ~UIBlockObjectDisplayer() override;

    // A new scene with one ship of the plan, its required crew aboard and its
    // statistics handed to the child; marks dirty and waits five seconds
    // again before turning.
    void setObject(const BlockPlan& plan);
    // Drops the scene and marks dirty; the children stay.
    void clear() override;
    void setStatsVisible(bool visible);
    // The scene's first entity, or null.
    Entity* getEntity() const;
    // Store the angle as given (no clamping) and recompute the direction.
    void setYaw(float value);
    void setPitch(float value);
    // From the current yaw and pitch, without storing it.
    glm::vec3 getDirection() const;

    void renderOverlay() override;
    // The plain element update, then the automatic turning.
    void update() override;
    using UIContainer::setLower;
    using UIContainer::setUpper;
    // Store the corner without moving children; the statistics child follows
    // 10 pixels inside.
    void setLower(const glm::vec2& value) override;
    void setUpper(const glm::vec2& value) override;
    // The texture over the rectangle, upright, when there is an entity.
    void render(UIMenu& menu) override;

    const std::shared_ptr<UISandboxScene>& getScene() const { return scene; }
    const std::shared_ptr<Texture>& getTexture() const { return texture; }
    UIShipStatsDisplayer* getStatsDisplayer() const { return statsDisplayer; }
    float getYaw() const { return yaw; }
    float getPitch() const { return pitch; }
    bool isStatsVisible() const { return statsVisible; }
    bool isDragging() const { return dragging; }

    // Centre the camera on the entity's bounding sphere, else on center.
    bool autoCenter = true;
    glm::vec3 center = glm::vec3(0.0f);
    // Larger shows the model larger; 0 is drawn as 0.01.
    float zoom = 1.0f;
    // Radians per second.
    float rotationSpeed = 1.0f;
    bool interactive = true;
    bool zoomable = true;

protected:
    bool onMouseDown(int button) override;
    void onMouseUp(int button) override;
    bool onMouseMove() override;

private:
    // Pixels between the element's edges and the statistics child.
    static constexpr float statsInset = 10.0f;

    std::shared_ptr<UISandboxScene> scene;
    std::shared_ptr<Texture> texture;
    // Owned as a child of the container.
    UIShipStatsDisplayer* statsDisplayer = nullptr;
    bool statsVisible = false;
    glm::vec3 direction = glm::vec3(1.0f, 0.0f, 0.0f);
    float yaw = 0.0f;
    float pitch = 0.0f;
    bool dragging = false;
    Timer interactionTimer;
    Timer frameTimer;
};
