// A fake scene as the scene renderers see it: a FakeScene (entities under
// their descriptor's index, no game around) that is also an IRenderedScene,
// with the light, the craft and the player camera that a test gives it (the
// standard light, no craft and no camera at first).
#pragma once

#include "Ildermoor/SceneRendering/IRenderedScene.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Scene/FakeScene.h"

class FakeRenderedScene final : public FakeScene, public IRenderedScene
{
public:
    FakeRenderedScene() { lighting.makeDefault(); }

    Scene& getScene() override { return *this; }
    const LightSetup* getLighting() const override { return &lighting; }
    Entity* getCraft() const override { return craft; }
    Camera* getPlayerCamera() const override { return camera; }

    LightSetup lighting;
    Entity* craft = nullptr;
    Camera* camera = nullptr;
};
