// A scene without a game around it, for the craft that previews and loading
// screens show: sector (0, 0), the process's FakeContext, and the common
// script interface for its sector scripts. Everything else, the frame
// included, is the scene's.
//
// Entities: createEntity makes an entity of this scene from the descriptor,
// under the descriptor's index, inserts it (so it starts awake) and then
// activates its components. Deletion is the scene's: the components are
// deactivated first, so that a deleted turret leaves its craft's children and
// a deleted craft's turrets lose their link to it.
//
// Threads: one thread at a time, as every scene; no lock.
#pragma once

#include "Scene/Scene.h"

class FakeScene : public Scene
{
public:
    FakeScene();

    Entity* createEntity(const EntityDescriptor& descriptor) override;
    // CommonScriptAPI::shared().
    ScriptAPI& getScriptAPI() override;
};
