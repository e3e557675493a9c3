// A local player whose camera, craft and state a test sets directly: by
// default without camera and craft (index -1), flying.
#pragma once

#include "Components/Entity.h"
#include "Ildermoor/SceneRendering/IClientPlayer.h"

class FakeClientPlayer final : public IClientPlayer
{
public:
    Camera* getCamera() const override { return camera; }
    Entity* getCraft() const override { return craft; }
    int getCraftIndex() const override { return craft ? craft->getIndex() : -1; }
    int getStateKind() const override { return stateKind; }

    // The craft and its index together, as the player changes craft.
    void setCraft(Entity* entity) { craft = entity; }

    Camera* camera = nullptr;
    int stateKind = flying;

private:
    Entity* craft = nullptr;
};
