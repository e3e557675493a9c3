// The entity of a background craft, built on the main thread from the plan a
// worker finished: a ship descriptor (with the client components, among them
// a shadow map whose placeholder texture is made at once) whose cp::Plan takes
// the plan over, cloned into a new entity of the scene (which may be null)
// and initialised there. The entity is not inserted into the scene.
//
// Threads: the thread of the GL context only.
#pragma once

#include <memory>

class BlockPlan;
class Entity;
class Scene;

std::shared_ptr<Entity> makeBackgroundCraftEntity(BlockPlan&& plan, Scene* scene);
