/*
 * Routes interface sounds and impact sounds into a SoundManager by installing an environment and
 * an impact sink. The constructor remembers what each install replaced, and the destructor puts it
 * back; in between, environment calls other than sounds are forwarded to the earlier environment.
 */
#include "SoundLinks.h"

#include "Ildermoor/UI/UIEnvironment.h"
#include "SoundCollection.h"
#include "SoundGroups.h"
#include "SoundManager.h"

#include <string>
#include <utility>
#include <vector>

// Interface sounds through the sound system; the rest from the environment
// installed before, or the default one.
struct SoundLinks::Environment final : public UIEnvironment
{
    explicit Environment(SoundManager& manager) : manager(manager) {}

    bool isMouseVisible() const override { return before().isMouseVisible(); }
    bool isCursorShown() const override { return before().isCursorShown(); }
    void drawTooltip(const std::vector<UITooltipLine>& lines, int x, int y) override
    {
        before().drawTooltip(lines, x, y);
    }
    void playSound(const std::string& name, float volume) override { manager.play(name, volume); }

    UIEnvironment& before() const { return previous != nullptr ? *previous : defaultAnswers; }

    SoundManager& manager;
    // Null for the default.
    UIEnvironment* previous = nullptr;
    // The default answers of the base class.
    mutable UIEnvironment defaultAnswers;
};

namespace
{

void playImpactThroughCollection(const ImpactSoundGroup& group, const glm::vec3& position, int entityIndex)
{
    const SoundCollection& collection = impactSoundCollection(group);
    // The overload with an index plays nothing unless the scene has that entity, so a hit without
    // one takes the plain overload.
    if (entityIndex == -1)
        collection.playRandom(position, 0.0f, 0.0f);
    else
        collection.playRandom(position, entityIndex, 0.0f, 0.0f);
}

} // namespace

SoundLinks::SoundLinks(SoundManager& manager) : environment(std::make_unique<Environment>(manager))
{
    previousEnvironment = UIEnvironment::install(environment.get());
    environment->previous = previousEnvironment;
    previousImpactSink = setImpactSoundSink(&playImpactThroughCollection);
}

SoundLinks::~SoundLinks()
{
    // The hooks are put back while the environment still exists; it is destroyed only after this
    // body. An environment installed on top must be gone by then, or this would replace it.
    setImpactSoundSink(std::move(previousImpactSink));
    UIEnvironment::install(previousEnvironment);
}
