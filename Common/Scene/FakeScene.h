// A scene without a game around it, for the craft that previews and loading
// screens show: sector (0, 0), the process's FakeContext, and the common
// script interface for its sector scripts. Everything else, the frame
// included, is the scene's.
//
// Entities: createEntity makes an entity of this scene from the descriptor,
// under the descriptor's index, inserts it (so it starts awake) and then
// activates its components. deleteEntityNow removes and deletes an entity of
// this scene without deactivating its components; an entity the scene does
// not hold is left alone.
//
// Threads: one thread at a time, as every scene; no lock.
#pragma once

#include "Scene/Scene.h"

class FakeScene : public Scene
{
public:
    FakeScene();

    Entity* createEntity(const EntityDescriptor& descriptor) override;
    void deleteEntityNow(Entity* entity) override;
    // CommonScriptAPI::shared().
    ScriptAPI& getScriptAPI() override;
};
